// The Duvoviride panel's pure rules: the panel's state and how commands,
// events and clicks change it; the install phases read from the installer's
// output; the install clock's notes; sizes in bytes.

import type { SuperagentStatus } from "../../../frame/desktop";

export type { SuperagentStatus };

export type InstallPhase = "idle" | "installing" | "done" | "error";
export type BusyAction = "install" | "reset" | "uninstall";

export interface PanelState {
  status: SuperagentStatus | null;
  lastMessage: string;
  busy: BusyAction | null;
  logLines: string[];
  phase: InstallPhase;
  error: string | null;
  confirmUninstall: boolean;
  acknowledged: boolean;
}

export const initialPanelState: PanelState = {
  status: null,
  lastMessage: "",
  busy: null,
  logLines: [],
  phase: "idle",
  error: null,
  confirmUninstall: false,
  acknowledged: false,
};

export const LOG_CAP = 500;

export type PanelAction =
  | { type: "status"; status: SuperagentStatus }
  | { type: "error"; error: string | null }
  | { type: "statusEvent"; status: string; message?: string }
  | { type: "progress"; line: string }
  | { type: "installStart" }
  | { type: "installReturned" }
  | { type: "installFailed"; error: string }
  | { type: "resetStart" }
  | { type: "resetFailed"; error: string }
  | { type: "resetDone" }
  | { type: "uninstallStart" }
  | { type: "uninstalled" }
  | { type: "uninstallFailed"; error: string }
  | { type: "actionEnd" }
  | { type: "dismiss" }
  | { type: "acknowledge"; on: boolean }
  | { type: "confirmUninstall"; on: boolean };

/** The newest `LOG_CAP` lines after `line` is appended. */
export function appendLogLine(lines: string[], line: string): string[] {
  const next = [...lines, line];
  return next.length > LOG_CAP ? next.slice(next.length - LOG_CAP) : next;
}

/**
 * Every change of the panel's state. Events and command answers arrive in any
 * order: a phase moves on from "installing" only, so an "error" event that
 * came before the install call returned is kept.
 */
export function panelReducer(state: PanelState, action: PanelAction): PanelState {
  switch (action.type) {
    case "status":
      return { ...state, status: action.status };
    case "error":
      return { ...state, error: action.error };
    case "statusEvent": {
      const next = { ...state, lastMessage: action.message ?? "" };
      if (action.status === "error") {
        return { ...next, error: action.message || "Install failed", phase: state.phase === "installing" ? "error" : state.phase };
      }
      if ((action.status === "installed" || action.status === "done") && state.phase === "installing") return { ...next, phase: "done" };
      return next;
    }
    case "progress":
      return { ...state, logLines: appendLogLine(state.logLines, action.line) };
    case "installStart":
      return { ...state, error: null, busy: "install", logLines: [], phase: "installing", confirmUninstall: false };
    case "installReturned":
      return state.phase === "installing" ? { ...state, phase: "done" } : state;
    case "installFailed":
      return { ...state, error: action.error, phase: "error" };
    case "resetStart":
      return { ...state, error: null, busy: "reset", logLines: [] };
    case "resetFailed":
      return { ...state, error: `Reset failed: ${action.error}`, busy: null };
    case "resetDone":
      return { ...state, busy: "install", phase: "installing" };
    case "uninstallStart":
      return { ...state, error: null, busy: "uninstall" };
    case "uninstalled":
      return { ...state, logLines: [], phase: "idle" };
    case "uninstallFailed":
      return { ...state, error: action.error };
    case "actionEnd":
      return { ...state, busy: null, confirmUninstall: state.busy === "uninstall" ? false : state.confirmUninstall };
    case "dismiss":
      return { ...state, error: null, phase: "idle" };
    case "acknowledge":
      return { ...state, acknowledged: action.on };
    case "confirmUninstall":
      return { ...state, confirmUninstall: action.on };
  }
}

/** Whether this computer can run the runtime: yes until a status says otherwise. */
export const osSupported = (status: SuperagentStatus | null) => status?.supported_os !== false;

// The install's output, read as four phases.

export type PhaseId = "clone" | "patches" | "python" | "finalize";

export const superagentInstallPhases: ReadonlyArray<{ id: PhaseId; label: string; marks: RegExp[] }> = [
  { id: "clone", label: "Downloading runtime", marks: [/cloning\s+hermes/i, /git\s+clone/i, /^fetched upstream/i] },
  { id: "patches", label: "Applying patches", marks: [/^applying\b/i, /no\s+patches/i, /^applied\b/i] },
  { id: "python", label: "Installing Python deps", marks: [/pip\s+install/i, /uv\s+pip/i, /^(installing|collecting|downloading|building)\b/i] },
  { id: "finalize", label: "Finalizing", marks: [/symlinked/i, /installed\s+at/i, /superagent\s+installed/i] },
];

/** A line without terminal colours and without its leading status marker. */
export function cleanInstallLine(line: string): string {
  return (
    line
      // eslint-disable-next-line no-control-regex -- a terminal colour sequence starts with ESC
      .replace(/\x1b\[[0-9;]*m/g, "")
      .replace(/^[▶✓⚠✗]\s*/u, "")
      .trim()
  );
}

export type PhaseState = "done" | "active" | "error" | "pending";

export interface PhaseView {
  id: PhaseId;
  label: string;
  state: PhaseState;
  /** The last line that marked the phase, shown while it is active or failed. */
  lastLine: string | null;
}

export function installPhaseViews(logLines: readonly string[], phase: "installing" | "done" | "error"): PhaseView[] {
  const lastLines: Array<string | null> = superagentInstallPhases.map(() => null);
  for (const raw of logLines) {
    const line = cleanInstallLine(raw);
    if (line === "") continue;
    superagentInstallPhases.forEach((p, i) => {
      if (p.marks.some((m) => m.test(line))) lastLines[i] = line;
    });
  }
  const marked = lastLines.map((l) => l !== null);
  const current = Math.max(0, marked.lastIndexOf(true));
  return superagentInstallPhases.map((p, i) => {
    let state: PhaseState;
    if (phase === "done") state = "done";
    else if (phase === "error") state = i < current ? "done" : i === current ? "error" : "pending";
    else if (i < current) state = "done";
    else if (i === current && (marked[i] || (i === 0 && logLines.length > 0))) state = "active";
    else state = "pending";
    return { id: p.id, label: p.label, state, lastLine: lastLines[i] ?? null };
  });
}

// The install clock.

const minute = 60_000;

/** Elapsed time as minutes and two-digit seconds: 3:07. */
export function elapsedLabel(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
}

export function installNote(ms: number): { tone: "plain" | "warn" | "bad"; text: string } {
  if (ms > 8 * minute) {
    return {
      tone: "bad",
      text: `${elapsedLabel(ms)} and counting — this is well past typical. Open the log to check for stuck output, or cancel and retry on a faster network.`,
    };
  }
  if (ms > 4 * minute) {
    return {
      tone: "warn",
      text: "Taking longer than usual — slow network or a heavy package compile. Still in flight; expand the log if you want a closer look.",
    };
  }
  return {
    tone: "plain",
    text: "First install takes 3–5 min: downloading a ~300 MB runtime + Python deps. Subsequent reinstalls are faster. Safe to leave this open.",
  };
}

export const clockLate = (ms: number) => ms > 8 * minute;

export function formatBytes(bytes: number | null | undefined): string {
  if (bytes === null || bytes === undefined) return "—";
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 ** 2) return `${(bytes / 1024).toFixed(1)} KB`;
  if (bytes < 1024 ** 3) return `${(bytes / 1024 ** 2).toFixed(1)} MB`;
  return `${(bytes / 1024 ** 3).toFixed(2)} GB`;
}

/** The update tab's verdict. */
export function updateVerdict(check: { upToDate: boolean | null; currentVersion: string | null; latestVersion: string | null }): string {
  if (check.upToDate === true) return `✓ Up to date${check.currentVersion ? ` (${check.currentVersion})` : ""}`;
  if (check.upToDate === false) {
    return `⚠ Update available${check.currentVersion && check.latestVersion ? `: ${check.currentVersion} → ${check.latestVersion}` : ""}`;
  }
  return "Status unknown — see raw output below.";
}
