// The devices page's rules: a computer's state and version floor, the
// composer's run-on choice, the in-flight list and the ages it shows.
import type { Device, Task, TaskCreateArgs } from "../../../frame/backend";
import type { CodingToolId } from "../../../frame/desktop";
import { relativeAge } from "../../../frame/design";

export type CardState = "free" | "busy" | "paused" | "offline";

/** The id every desktop shared before each computer got its own. */
export const LEGACY_CLIENT_ID = "druvo-desktop";
export const VERSION_FLOOR = "0.7.43";

export const cardStateLabels: Record<CardState, string> = { free: "Free", busy: "Executing", paused: "Paused", offline: "Offline" };

const knownStates: readonly string[] = ["free", "busy", "paused", "offline"];

/** A card's state: the device's own status, else what its flags say. */
export function cardState(d: Pick<Device, "status" | "connected" | "paused" | "busy">): CardState {
  if (d.status && knownStates.includes(d.status)) return d.status as CardState;
  if (d.connected) return d.paused ? "paused" : d.busy ? "busy" : "free";
  return "offline";
}

/** Below the version floor, or no version at all; a text that is no version number (e.g. "dev") is not. */
export function isDesktopOutdated(version: string | null | undefined): boolean {
  const v = (version ?? "").trim();
  if (v === "" || v === "unknown") return true;
  const m = /^(\d+)\.(\d+)\.(\d+)/.exec(v);
  if (!m) return false;
  const [major, minor, patch] = [Number(m[1]), Number(m[2]), Number(m[3])];
  return major === 0 && (minor < 7 || (minor === 7 && patch < 43));
}

export const isLegacyDevice = (d: Pick<Device, "clientId">) => d.clientId === LEGACY_CLIENT_ID;

export const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

// ---- the composer

export interface RunOnOption {
  value: string;
  label: string;
}

function rank(d: Device): number {
  if (!d.connected) return 3;
  return d.status === "free" ? 0 : d.status === "busy" ? 1 : 2;
}

function runOnSuffix(d: Device): string {
  if (d.status === "free" && d.connected) return " · free · live";
  if (d.status === "busy" && d.connected) return " · busy · live";
  if (d.status === "paused") return " · paused";
  return d.connected ? " · live" : " · offline";
}

/** "Anywhere", then the computers best first (stable within a rank), then the cloud when it is on. */
export function runOnOptions(devices: readonly Device[], cloudSandboxEnabled: boolean): RunOnOption[] {
  const ranked = devices.map((d, i) => ({ d, i })).sort((a, b) => rank(a.d) - rank(b.d) || a.i - b.i);
  return [
    { value: "any", label: "Anywhere (first free online)" },
    ...ranked.map(({ d }) => ({ value: d.clientId ?? "", label: `${d.label ?? d.clientId ?? ""}${runOnSuffix(d)}${d.isPreferred ? " ★" : ""}` })),
    ...(cloudSandboxEnabled ? [{ value: "cloud", label: "Cloud Sandbox (fallback)" }] : []),
  ];
}

/** Where a task goes until the user picks: the live default computer, else the first live one, else as it was. */
export function defaultRunOn(devices: readonly Device[], current: string): string {
  const usable = (d: Device) => d.connected === true && d.status !== "paused" && !!d.clientId;
  const chosen = devices.find((d) => d.isPreferred && usable(d)) ?? devices.find(usable);
  return chosen?.clientId ?? current;
}

export type MissionType = "quick" | "mission" | "continuous";

export const missionTypes: ReadonlyArray<{ type: MissionType; label: string; taskType: string; done: string }> = [
  { type: "quick", label: "⚡ Quick", taskType: "feature", done: "Task created" },
  { type: "mission", label: "🎯 Mission", taskType: "mission", done: "Mission queued" },
  { type: "continuous", label: "🔁 Continuous", taskType: "continuous", done: "Continuous task started" },
];

export type ComposerCreateArgs = Pick<TaskCreateArgs, "title" | "description" | "priority" | "createdBy" | "assignedTo" | "taskType" | "targetDeviceId">;

/** What a send creates; null while there is nothing to send. */
export function composerTask(text: string, type: MissionType, agent: string, runOn: string): ComposerCreateArgs | null {
  const body = text.trim();
  if (body === "") return null;
  const taskType = missionTypes.find((m) => m.type === type)!.taskType;
  return {
    title: body.slice(0, 200),
    description: body,
    priority: "medium",
    createdBy: "human",
    ...(agent ? { assignedTo: agent } : {}),
    taskType,
    ...(runOn && runOn !== "any" ? { targetDeviceId: runOn } : {}),
  };
}

/** The device a template launch runs on: the live default, else any live one (paused included). */
export function templateTarget(devices: readonly Device[]): string | undefined {
  const d = devices.find((x) => x.isPreferred && x.connected) ?? devices.find((x) => x.connected);
  return d?.clientId;
}

// ---- in flight

export const inFlightStatuses = ["in_progress", "bidding", "todo", "testing", "review"] as const;
export const IN_FLIGHT_LIMIT = 25;

export function inFlightTasks(tasks: readonly Task[]): Task[] {
  return tasks
    .filter((t) => (inFlightStatuses as readonly string[]).includes(t.status ?? ""))
    .map((t, i) => ({ t, i }))
    .sort((a, b) => (b.t.updatedAt ?? 0) - (a.t.updatedAt ?? 0) || a.i - b.i)
    .slice(0, IN_FLIGHT_LIMIT)
    .map(({ t }) => t);
}

const deviceName = (id: string, devices: readonly Device[]) => devices.find((d) => d.clientId === id)?.label || id;

export function targetLabel(task: Pick<Task, "targetDeviceId">, devices: readonly Device[]): string {
  const target = task.targetDeviceId;
  if (!target) return "Anywhere";
  if (target === "cloud") return "Cloud";
  return deviceName(target, devices);
}

export function executingLabel(task: Pick<Task, "executionLockedBy">, devices: readonly Device[]): string | null {
  return task.executionLockedBy ? deviceName(task.executionLockedBy, devices) : null;
}

/** Whether the row shows the waiting banner: pinned to one computer that is missing, offline or paused, and not yet claimed. */
export function waitsForDevice(task: Pick<Task, "targetDeviceId" | "executionLockedBy">, devices: readonly Device[]): boolean {
  const target = task.targetDeviceId;
  if (!target || target === "cloud" || target === "any" || task.executionLockedBy) return false;
  const d = devices.find((x) => x.clientId === target);
  return !d || !d.connected || d.paused === true;
}

export function taskIcon(task: Pick<Task, "taskType" | "priority" | "status">): string {
  if (task.taskType === "continuous") return "🔁";
  if (task.taskType === "mission") return "🎯";
  if (task.priority === "urgent") return "🔥";
  if (task.status === "review") return "👀";
  if (task.status === "testing") return "🧪";
  if (task.status === "bidding") return "🪙";
  return "⚡";
}

/** "Round 2/5" for a continuous task, or a mission that counts its rounds; null otherwise. */
export function roundLabel(task: Pick<Task, "taskType" | "autoIterateCount" | "autoIterateMax">): string | null {
  const counts = task.taskType === "continuous" || (task.taskType === "mission" && task.autoIterateCount !== undefined);
  if (!counts) return null;
  return `Round ${task.autoIterateCount ?? 0}${task.autoIterateMax !== undefined ? `/${task.autoIterateMax}` : ""}`;
}

// ---- ages

const recentPoll = { under: 5_000, text: "just now" };

/** An in-flight row's age: "just now", "42s", "3m", "2h", "5d". */
export function shortAge(time: number, now: number): string {
  return relativeAge(time, { compact: { now, smallest: "s", suffix: "", recent: recentPoll } });
}

/** A card's last poll: "just now", "42s ago" … "5d ago". */
export function pollAge(time: number, now: number): string {
  return relativeAge(time, { compact: { now, smallest: "s", recent: recentPoll } });
}

// ---- the fleet checklist

export interface FleetCheck {
  online: { connected: number; total: number; met: boolean };
  preferred: boolean;
  upToDate: boolean;
  noLegacy: boolean;
}

export function fleetCheck(devices: readonly Device[]): FleetCheck {
  const connected = devices.filter((d) => d.connected).length;
  return {
    online: { connected, total: devices.length, met: connected > 0 },
    preferred: devices.some((d) => d.isPreferred),
    upToDate: !devices.some((d) => isDesktopOutdated(d.version)),
    noLegacy: !devices.some(isLegacyDevice),
  };
}

export function wakeMessage(sent: number): { kind: "info" | "success"; text: string } {
  if (sent <= 0) return { kind: "info", text: "Connect Druvo iOS to wake your Mac remotely." };
  return { kind: "success", text: `Wake push sent to ${sent} iOS device${sent === 1 ? "" : "s"}` };
}

/** The CLI sign-ins a card shows, in order, each only when reported. */
// The coding tools whose sign-in a computer reports, by their ids in the coding tools' record.
const CLI_AUTH_TOOLS: readonly CodingToolId[] = ["claude", "codex", "gemini"];

export function cliAuthBadges(status: Device["cliAuthStatus"]): Array<{ tool: string; ok: boolean }> {
  if (!status) return [];
  return CLI_AUTH_TOOLS.filter((tool) => status[tool] !== undefined && status[tool] !== null).map((tool) => ({ tool, ok: status[tool] === true }));
}
