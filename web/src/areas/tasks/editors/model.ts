// The property editors' rules: the status menu's refusal, the type and
// device choices, labels, projects, schedule units and the CI and review
// rows. No React here.
import type { Device, Task, TaskSchedule, TaskUpdateArgs } from "../../../frame/backend";
import { canMove, statusWords, type TaskStatus } from "../common/model";
import { parseTags, typeOptions, type EveryUnit, type Option } from "../create/model";

export const statusMenu: readonly TaskStatus[] = ["backlog", "todo", "in_progress", "testing", "review", "done"];

export type StatusChoice = { kind: "send" } | { kind: "refuse"; message: string };

/** A status menu choice: the current state or an allowed move is sent; any other is refused. */
export function statusChoice(current: string | undefined, target: string): StatusChoice {
  if (target === current || canMove(current, target)) return { kind: "send" };
  return { kind: "refuse", message: `Cannot move from "${statusWords(current ?? "")}" to "${statusWords(target)}"` };
}

/** The creation dialog's types without the two modes, which the drawer does not offer. */
export const editorTypeOptions: readonly Option[] = typeOptions.filter((o) => o.value !== "mission" && o.value !== "continuous");

/** The type the select shows: the task's when offered, else "other". */
export function shownType(taskType: string | undefined): string {
  return editorTypeOptions.some((o) => o.value === taskType) ? taskType! : "other";
}

/** A device's entry in "Run on device". */
export function deviceLabel(d: Device): string {
  const label = d.label ?? d.clientId ?? "";
  let state = "";
  if (d.connected === false) state = " · offline";
  else if (d.status === "free") state = " · free";
  else if (d.status === "busy") state = " · executing";
  return `${label}${state}${d.isPreferred ? " ★" : ""}`;
}

/** The label of the device that holds the task's lock, the raw id when none has it. */
export function executingOn(lockedBy: string, devices: readonly Device[] | undefined): string {
  return (devices ?? []).find((d) => d.clientId === lockedBy)?.label ?? lockedBy;
}

export const deviceToast = (value: string) => (value === "any" ? "Will run on any free Mac" : "Pinned to device");

/** The labels typed, or null when leaving the input changes nothing. */
export function labelsOnBlur(text: string, tags: readonly string[]): string[] | null {
  const next = parseTags(text);
  const same = next.length === tags.length && next.every((t, i) => t === tags[i]);
  return same ? null : next;
}

/** The task's project selection: `projectIds`, else the one `projectId`, else none. */
export function projectSelection(task: Pick<Task, "projectId" | "projectIds">): string[] {
  if (task.projectIds && task.projectIds.length > 0) return [...task.projectIds];
  return task.projectId ? [task.projectId] : [];
}

/** The update after a project box was clicked: removed when selected, else appended; an empty selection clears both fields. */
export function projectUpdate(selection: readonly string[], clicked: string): Pick<TaskUpdateArgs, "projectId" | "projectIds"> {
  const next = selection.includes(clicked) ? selection.filter((p) => p !== clicked) : [...selection, clicked];
  return next.length === 0 ? { projectId: null, projectIds: null } : { projectId: next[0]!, projectIds: next };
}

const unitMinutes: Record<EveryUnit, number> = { minutes: 1, hours: 60, days: 1440 };

/** The number and unit "Every" shows for an interval (60 minutes when absent). */
export function scheduleUnit(intervalMinutes: number | undefined): { every: number; unit: EveryUnit } {
  const minutes = intervalMinutes ?? 60;
  if (minutes >= 1440) return { every: Math.round(minutes / 1440), unit: "days" };
  if (minutes >= 60) return { every: Math.round(minutes / 60), unit: "hours" };
  return { every: minutes, unit: "minutes" };
}

/** "Every" typed: a whole number of at least 1 (1 when not a number) times the shown unit. */
export function withEvery(schedule: TaskSchedule, typed: string): TaskSchedule {
  const n = Number.parseInt(typed, 10);
  const every = Number.isNaN(n) || n < 1 ? 1 : n;
  return { ...schedule, intervalMinutes: every * unitMinutes[scheduleUnit(schedule.intervalMinutes).unit] };
}

/** Another unit chosen: the shown number kept, times the new unit. */
export function withUnit(schedule: TaskSchedule, unit: EveryUnit): TaskSchedule {
  return { ...schedule, intervalMinutes: scheduleUnit(schedule.intervalMinutes).every * unitMinutes[unit] };
}

/** "Max runs" typed: the whole number, or no maximum when blank or not a number of at least 1. */
export function withMaxRuns(schedule: TaskSchedule, typed: string): TaskSchedule {
  const { maxRuns: _dropped, ...rest } = schedule;
  const n = Number.parseInt(typed, 10);
  return typed.trim() === "" || Number.isNaN(n) || n < 1 ? rest : { ...rest, maxRuns: n };
}

/** The schedule "Recurring" stores: the current interval and run count kept. */
export function recurringSchedule(current: TaskSchedule | undefined, now: number): TaskSchedule {
  return { type: "recurring", intervalMinutes: current?.intervalMinutes ?? 60, nextRunAt: now, runCount: current?.runCount ?? 0, enabled: true };
}

export type FactTone = "green" | "red" | "yellow" | "orange" | "blue";

export interface FactRow {
  text: string;
  tone: FactTone;
}

const retry = (n: number | undefined) => (n !== undefined && n > 0 ? ` (retry ${n})` : "");

/** The CI row, none for no status or "unknown". */
export function ciRow(task: Pick<Task, "ciStatus" | "ciRetryCount">): FactRow | undefined {
  const s = task.ciStatus;
  if (!s || s === "unknown") return undefined;
  const [text, tone]: [string, FactTone] = s === "success" ? ["Passing", "green"] : s === "failure" ? ["Failing", "red"] : ["Running", "yellow"];
  return { text: text + retry(task.ciRetryCount), tone };
}

/** The review row, none for no status, "unknown" or "pending". */
export function reviewRow(task: Pick<Task, "reviewStatus" | "reviewRetryCount">): FactRow | undefined {
  const s = task.reviewStatus;
  if (!s || s === "unknown" || s === "pending") return undefined;
  const [text, tone]: [string, FactTone] =
    s === "approved" ? ["Approved", "green"] : s === "changes_requested" ? ["Changes Requested", "orange"] : ["Commented", "blue"];
  return { text: text + retry(task.reviewRetryCount), tone };
}

/** The pull request link's text. */
export function prText(prNumber: number | undefined): string {
  return `#${prNumber ?? "PR"}`;
}
