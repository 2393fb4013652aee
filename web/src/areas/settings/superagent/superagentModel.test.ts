import { describe, expect, it } from "vitest";
import {
  appendLogLine,
  cleanInstallLine,
  elapsedLabel,
  formatBytes,
  initialPanelState,
  installNote,
  installPhaseViews,
  panelReducer,
  updateVerdict,
  type PanelAction,
} from "./superagentModel";

const states = (lines: string[], phase: "installing" | "done" | "error") => installPhaseViews(lines, phase).map((p) => p.state);

describe("formatBytes", () => {
  it.each([
    [null, "—"],
    [undefined, "—"],
    [0, "0 B"],
    [1023, "1023 B"],
    [1536, "1.5 KB"],
    [5 * 1024 ** 2, "5.0 MB"],
    [3 * 1024 ** 3, "3.00 GB"],
  ])("%s → %s", (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });
});

describe("install phases", () => {
  it.each([
    ["a check mark and Applied", "\x1b[32m✓ Applied 3 patches\x1b[0m", "Applied 3 patches", "patches"],
    ["a coloured cloning line", "\x1b[1;34m▶ Cloning hermes into ~/.druvo-superagent\x1b[0m", "Cloning hermes into ~/.druvo-superagent", "clone"],
    ["pip", "⚠ Running uv pip sync", "Running uv pip sync", "python"],
    ["finalize", "Symlinked hermes to ~/.local/bin", "Symlinked hermes to ~/.local/bin", "finalize"],
  ])("%s", (_t, raw, clean, marked) => {
    expect(cleanInstallLine(raw)).toBe(clean);
    const views = installPhaseViews([raw], "installing");
    expect(views.find((v) => v.state === "active")).toMatchObject({ id: marked, lastLine: clean });
  });

  it.each([
    ["no lines", [], "installing", ["pending", "pending", "pending", "pending"]],
    ["lines marking nothing", ["hello", "\x1b[0m"], "installing", ["active", "pending", "pending", "pending"]],
    ["up to the Python step", ["git clone x", "No patches to apply", "Collecting rich"], "installing", ["done", "done", "active", "pending"]],
    ["an error in the patches", ["Fetched upstream v1", "Applying 2 patches"], "error", ["done", "error", "pending", "pending"]],
    ["done", ["hello"], "done", ["done", "done", "done", "done"]],
  ] as const)("%s", (_t, lines, phase, expected) => {
    expect(states([...lines], phase)).toEqual(expected);
  });
});

describe("install clock", () => {
  it.each([
    [0, "0:00", "plain"],
    [187_000, "3:07", "plain"],
    [5 * 60_000, "5:00", "warn"],
    [9 * 60_000 + 5_000, "9:05", "bad"],
  ] as const)("%i ms reads %s with a %s note", (ms, label, tone) => {
    expect(elapsedLabel(ms)).toBe(label);
    expect(installNote(ms).tone).toBe(tone);
  });
  it("names the elapsed time in the late note", () => {
    expect(installNote(9 * 60_000 + 5_000).text).toMatch(/^9:05 and counting — this is well past typical\./);
  });
});

describe("the panel's state", () => {
  const run = (...actions: PanelAction[]) => actions.reduce(panelReducer, initialPanelState);

  it("keeps the newest 500 log lines", () => {
    let lines: string[] = [];
    for (let i = 1; i <= 501; i++) lines = appendLogLine(lines, `line ${i}`);
    expect(lines).toHaveLength(500);
    expect([lines[0], lines[499]]).toEqual(["line 2", "line 501"]);
  });

  it.each([
    [
      "an error event before the install returns stays an error",
      [{ type: "installStart" }, { type: "statusEvent", status: "error", message: "pip failed" }, { type: "installReturned" }],
      "error",
      "pip failed",
    ],
    ["an error event without a message", [{ type: "installStart" }, { type: "statusEvent", status: "error" }], "error", "Install failed"],
    ["a done event ends the install", [{ type: "installStart" }, { type: "statusEvent", status: "done", message: "ok" }], "done", null],
    ["a done event while idle changes no phase", [{ type: "statusEvent", status: "installed" }], "idle", null],
    ["the install returning ends it", [{ type: "installStart" }, { type: "installReturned" }], "done", null],
    ["a rejected install", [{ type: "installStart" }, { type: "installFailed", error: "nope" }], "error", "nope"],
    ["a failed reset keeps the phase", [{ type: "resetStart" }, { type: "resetFailed", error: "x" }], "idle", "Reset failed: x"],
    ["dismiss", [{ type: "installStart" }, { type: "installFailed", error: "nope" }, { type: "dismiss" }], "idle", null],
  ] as Array<[string, PanelAction[], string, string | null]>)("%s", (_t, actions, phase, error) => {
    const state = run(...actions);
    expect([state.phase, state.error]).toEqual([phase, error]);
  });

  it("an install empties the log and closes the uninstall confirmation; an uninstall's end closes it", () => {
    const state = run({ type: "progress", line: "old" }, { type: "confirmUninstall", on: true }, { type: "installStart" });
    expect([state.logLines, state.confirmUninstall, state.busy]).toEqual([[], false, "install"]);
    expect(run({ type: "confirmUninstall", on: true }, { type: "uninstallStart" }, { type: "actionEnd" }).confirmUninstall).toBe(false);
  });
});

describe("update verdict", () => {
  it.each([
    [{ upToDate: true, currentVersion: "0.10.0", latestVersion: null }, "✓ Up to date (0.10.0)"],
    [{ upToDate: false, currentVersion: "0.9.1", latestVersion: "0.10.0" }, "⚠ Update available: 0.9.1 → 0.10.0"],
    [{ upToDate: false, currentVersion: null, latestVersion: "0.10.0" }, "⚠ Update available"],
    [{ upToDate: null, currentVersion: null, latestVersion: null }, "Status unknown — see raw output below."],
  ])("%j", (check, text) => {
    expect(updateVerdict(check)).toBe(text);
  });
});
