// The creation dialogs' rules: fields and defaults, option tables, the
// arguments of `tasks.create` and `tasks.breakdownAndExecute`, the computer
// suggestion, the schedule's default time, the number fields and the run
// mode's mapping and suggestion. No React here.
import type { Device, TaskBreakdownArgs, TaskCreateArgs, TaskSchedule } from "../../../frame/backend";
import type { RunMode, RunModeChoice } from "../run/runModes";

export type TaskType = "mission" | "continuous" | "feature" | "bugfix" | "refactor" | "docs" | "research" | "other";
export type EveryUnit = "minutes" | "hours" | "days";

export interface CreateFields {
  type: TaskType;
  title: string;
  description: string;
  priority: string;
  /** Ticked project ids in the order of ticking; the first is the primary. */
  projects: string[];
  tags: string;
  /** An agent id, or "" for none. */
  assignee: string;
  /** "any", "cloud" or a device's `clientId`. */
  computer: string;
  provider: string;
  model: string;
  backend: string;
  scheduleLater: boolean;
  /** A local date-and-time field's text, "" when unset. */
  scheduledAt: string;
  scheduleType: "once" | "recurring";
  every: number;
  everyUnit: EveryUnit;
  /** As typed; blank means unlimited. */
  maxRuns: string;
  persistent: boolean;
  autoIterate: boolean;
  autoIterateMax: number;
  superpowers: boolean;
  gstack: boolean;
  interactive: boolean;
  runMode: RunModeChoice;
  /** The computer was chosen by hand: no more suggestions until the dialog closes. */
  computerByHand: boolean;
  /** The run mode was picked by hand: no more "Suggested" link until a creation succeeds. */
  runModeByHand: boolean;
}

export const defaultCreateFields: Readonly<CreateFields> = Object.freeze({
  type: "feature",
  title: "",
  description: "",
  priority: "medium",
  projects: [],
  tags: "",
  assignee: "",
  computer: "any",
  provider: "",
  model: "",
  backend: "",
  scheduleLater: false,
  scheduledAt: "",
  scheduleType: "once",
  every: 30,
  everyUnit: "minutes",
  maxRuns: "",
  persistent: false,
  autoIterate: false,
  autoIterateMax: 3,
  superpowers: false,
  gstack: false,
  interactive: false,
  runMode: "auto",
  computerByHand: false,
  runModeByHand: false,
});

export interface AgenticFields {
  prompt: string;
  projects: string[];
  superpowers: boolean;
  gstack: boolean;
  interactive: boolean;
  runMode: RunMode;
}

export const defaultAgenticFields: Readonly<AgenticFields> = Object.freeze({
  prompt: "",
  projects: [],
  superpowers: false,
  gstack: false,
  interactive: false,
  runMode: "auto",
});

export interface Option<V extends string = string> {
  value: V;
  label: string;
}

export const priorityOptions: readonly Option[] = [
  { value: "low", label: "Low" },
  { value: "medium", label: "Medium" },
  { value: "high", label: "High" },
  { value: "urgent", label: "Urgent" },
];

export const typeOptions: readonly Option<TaskType>[] = [
  { value: "mission", label: "⚡ Mission (plan → fan-out → review → iterate)" },
  { value: "continuous", label: "🔁 Continuous (long-running, up to 50 iterations)" },
  { value: "feature", label: "Feature" },
  { value: "bugfix", label: "Bug Fix" },
  { value: "refactor", label: "Refactor" },
  { value: "docs", label: "Docs" },
  { value: "research", label: "Research" },
  { value: "other", label: "Other" },
];

/** The AI provider select; "" is "Auto (routing rules)". */
export const providerOptions: readonly Option[] = [
  { value: "", label: "Auto (routing rules)" },
  { value: "claude-api", label: "Claude API" },
  { value: "openai", label: "OpenAI" },
  { value: "kimi-cli", label: "Kimi Code" },
  { value: "minimax", label: "Minimax" },
];

export const modelGroups: ReadonlyArray<{ provider: string; models: readonly Option[] }> = [
  {
    provider: "claude-api",
    models: [
      { value: "claude-sonnet-5", label: "Claude Sonnet 5.0" },
      { value: "claude-opus-4-8", label: "Claude Opus 4.8" },
      { value: "claude-haiku-4-5", label: "Claude Haiku 4.5" },
    ],
  },
  {
    provider: "openai",
    models: [
      { value: "gpt-5.6-sol", label: "GPT-5.6 Sol" },
      { value: "gpt-5.6-terra", label: "GPT-5.6 Terra" },
      { value: "gpt-5.6-luna", label: "GPT-5.6 Luna" },
      { value: "gpt-4o", label: "GPT-4o (older)" },
    ],
  },
  {
    provider: "kimi-cli",
    models: [
      { value: "k3", label: "Kimi K3" },
      { value: "kimi-for-coding", label: "Kimi K2.7 Code" },
      { value: "kimi-for-coding-highspeed", label: "Kimi K2.7 HighSpeed" },
    ],
  },
  { provider: "minimax", models: [{ value: "MiniMax-Text-01", label: "MiniMax-Text-01" }] },
];

/** The model groups offered: every group with no provider chosen, else only the provider's. */
export function offeredModelGroups(provider: string): typeof modelGroups {
  return provider === "" ? modelGroups : modelGroups.filter((g) => g.provider === provider);
}

/** The execution backend select; "" is "Auto". */
export const backendOptions: readonly Option[] = [
  { value: "", label: "Auto" },
  { value: "cloud-api", label: "Cloud API" },
  { value: "claude-code", label: "Claude Code (local)" },
  { value: "kimi", label: "Kimi Code (local)" },
  { value: "grok", label: "Grok CLI (local)" },
  { value: "opencode", label: "OpenCode" },
  { value: "codex", label: "Codex (OpenAI)" },
];

/** The fields after the provider changed: the model is cleared with it. */
export function withProvider(fields: CreateFields, provider: string): CreateFields {
  return { ...fields, provider, model: "" };
}

/** The type after one of the two mode switches was flipped. */
export function switchedType(on: boolean, mode: "mission" | "continuous"): TaskType {
  return on ? mode : "feature";
}

/** The projects after a tick box changed: ticking appends, unticking removes. */
export function toggledProject(projects: readonly string[], id: string, ticked: boolean): string[] {
  const without = projects.filter((p) => p !== id);
  return ticked ? [...without, id] : without;
}

/** The tag text split at commas, each part trimmed, empty parts dropped. */
export function parseTags(text: string): string[] {
  return text
    .split(",")
    .map((t) => t.trim())
    .filter((t) => t !== "");
}

/** "Every": the whole number the text begins with; none, or below 1, gives 1. */
export function parseEvery(text: string): number {
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) || n < 1 ? 1 : n;
}

/** The auto-iterate number: the whole number the text begins with; none, or below 1, gives 3. */
export function parseAutoIterate(text: string): number {
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) || n < 1 ? 3 : n;
}

/** "Max runs" as sent: a whole number of at least 1, else none (unlimited). */
export function parseMaxRuns(text: string): number | undefined {
  if (text.trim() === "") return undefined;
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) || n < 1 ? undefined : n;
}

const unitMinutes: Record<EveryUnit, number> = { minutes: 1, hours: 60, days: 1440 };

const pad = (n: number) => String(n).padStart(2, "0");

/** A time as a local date-and-time field writes it: "2026-03-14T09:05". */
export function localDateTimeText(d: Date): string {
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}T${pad(d.getHours())}:${pad(d.getMinutes())}`;
}

/** The time "Schedule for later" proposes: an hour from now, the minutes moved up to the next quarter. */
export function defaultScheduleTime(now: Date): string {
  const d = new Date(now.getTime() + 3_600_000);
  d.setSeconds(0, 0);
  d.setMinutes(Math.ceil(d.getMinutes() / 15) * 15);
  return localDateTimeText(d);
}

/** The earliest time the schedule field offers: now, to the minute. */
export function earliestScheduleTime(now: Date): string {
  return localDateTimeText(now);
}

/** A local date-and-time text in milliseconds since the epoch, or none when it is not a time. */
export function parseLocalDateTime(text: string): number | undefined {
  if (!/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}/.test(text)) return undefined;
  const ms = new Date(text).getTime();
  return Number.isNaN(ms) ? undefined : ms;
}

/** How a picked run mode is sent. */
export function runModeArgs(choice: RunModeChoice): Pick<TaskCreateArgs, "runMode" | "iterativePlan" | "maxAutonomy"> {
  if (choice === "iterative") return { runMode: "plan", iterativePlan: true };
  if (choice === "max") return { runMode: "plan", maxAutonomy: true };
  return { runMode: choice };
}

const planPatterns: readonly RegExp[] = [
  /\brefactor(?:ing|ed)?\b/i,
  /\bmigrat(?:e|ing|ion)\b/i,
  /\bredesign(?:ing|ed)?\b/i,
  /\baudit(?:ing|ed)?\b/i,
  /\barchitect(?:ure|ing)?\b/i,
  /\bbuild (?:a |the )?(?:feature|system|integration|pipeline|service)\b/i,
  /\b(?:implement|design|build) .*(?:end-?to-?end|e2e)\b/i,
  /\bplan (?:and|&) (?:implement|build|ship)\b/i,
  /\bmulti-step\b/i,
  /\bphase[ds]?\b/i,
  /\bover (?:multiple|several) (?:steps|files|services)\b/i,
];

/** "plan" for a long or multi-step description, else "auto". */
export function suggestRunMode(text: string): "plan" | "auto" {
  const trimmed = text.trim();
  if (trimmed === "") return "auto";
  if (trimmed.split(/\s+/).length > 25) return "plan";
  return planPatterns.some((p) => p.test(text)) ? "plan" : "auto";
}

/** Whether "Suggested: Plan first" shows. */
export function showsPlanSuggestion(fields: Pick<CreateFields, "runMode" | "runModeByHand" | "description">): boolean {
  return !fields.runModeByHand && fields.runMode === "auto" && suggestRunMode(fields.description) === "plan";
}

/** Whether "Create Task" may be pressed. */
export function canCreate(fields: Pick<CreateFields, "title">, creating: boolean): boolean {
  return fields.title.trim() !== "" && !creating;
}

/** The recurring schedule of the fields at `now`, or none for "once". */
export function scheduleOf(fields: CreateFields, now: number): TaskSchedule | undefined {
  if (fields.scheduleType !== "recurring") return undefined;
  const maxRuns = parseMaxRuns(fields.maxRuns);
  return {
    type: "recurring",
    intervalMinutes: fields.every * unitMinutes[fields.everyUnit],
    nextRunAt: now,
    runCount: 0,
    ...(maxRuns !== undefined ? { maxRuns } : {}),
    enabled: true,
  };
}

/** The arguments of `tasks.create`, each optional one only under its condition; none for a blank title. */
export function createTaskArgs(fields: CreateFields, now: number): TaskCreateArgs | undefined {
  const title = fields.title.trim();
  if (title === "") return undefined;
  // Built in the order the arguments are sent.
  const args: Omit<TaskCreateArgs, "runMode"> & Partial<TaskCreateArgs> = {
    title,
    description: fields.description.trim(),
    priority: fields.priority,
    taskType: fields.type,
    createdBy: "human",
    tags: parseTags(fields.tags),
  };
  if (fields.assignee !== "") args.assignedTo = fields.assignee;
  if (fields.computer !== "any") args.targetDeviceId = fields.computer;
  if (fields.projects.length > 0) args.projectId = fields.projects[0];
  if (fields.projects.length > 1) args.projectIds = [...fields.projects];
  if (fields.provider !== "") args.llmProvider = fields.provider;
  if (fields.model !== "") args.llmModel = fields.model;
  if (fields.backend !== "") args.llmBackend = fields.backend;
  const schedule = scheduleOf(fields, now);
  if (schedule) args.schedule = schedule;
  const scheduledAt = fields.scheduleLater ? parseLocalDateTime(fields.scheduledAt) : undefined;
  if (scheduledAt !== undefined) args.scheduledAt = scheduledAt;
  if (fields.persistent) args.persistent = true;
  if (fields.autoIterate) {
    args.autoIterate = true;
    args.autoIterateMax = fields.autoIterateMax;
  }
  if (fields.superpowers) args.superpowersEnabled = true;
  if (fields.gstack) args.gstackEnabled = true;
  if (fields.interactive) args.interactiveMode = true;
  return Object.assign(args, runModeArgs(fields.runMode));
}

/** The arguments of `tasks.breakdownAndExecute`; none for a blank description. */
export function breakdownArgs(fields: AgenticFields): TaskBreakdownArgs | undefined {
  if (fields.prompt.trim() === "") return undefined;
  const args: Partial<TaskBreakdownArgs> = { prompt: fields.prompt };
  if (fields.projects.length > 0) args.projectId = fields.projects[0];
  if (fields.superpowers) args.superpowersEnabled = true;
  if (fields.gstack) args.gstackEnabled = true;
  if (fields.runMode === "plan" || fields.interactive) args.interactiveMode = true;
  if (fields.runMode === "plan" || fields.runMode === "agentic") args.planMode = true;
  args.runMode = fields.runMode;
  return args as TaskBreakdownArgs;
}

function isPaused(d: Device): boolean {
  return d.paused === true || d.status === "paused";
}

function isBusy(d: Device): boolean {
  return d.status === "busy" || d.busy === true;
}

/**
 * The computer the dialog proposes: the first preferred, connected device
 * that is not paused, else the first connected one neither paused nor
 * offline; none when there is no such device (the choice then stays).
 */
export function suggestedComputer(devices: readonly Device[]): string | undefined {
  const usable = (d: Device) => d.connected === true && d.clientId !== undefined && !isPaused(d);
  const preferred = devices.find((d) => d.isPreferred === true && usable(d));
  const live = preferred ?? devices.find((d) => usable(d) && d.status !== "offline");
  return live?.clientId;
}

export interface ComputerChip {
  value: string;
  label: string;
  /** "busy" or "free" for a device chip. */
  load?: "busy" | "free";
  tooltip?: string;
}

/** "Anywhere", one chip per connected device that is not paused, then "Cloud". */
export function computerChips(devices: readonly Device[]): ComputerChip[] {
  const chips: ComputerChip[] = [{ value: "any", label: "Anywhere" }];
  for (const d of devices) {
    if (d.connected !== true || d.clientId === undefined || isPaused(d)) continue;
    const busy = isBusy(d);
    chips.push({
      value: d.clientId,
      label: `${d.isPreferred ? "★ " : ""}${d.label ?? d.clientId}${busy ? " · busy" : " · free"}`,
      load: busy ? "busy" : "free",
      tooltip: busy ? d.currentTaskTitle || "Busy" : "Free · live",
    });
  }
  chips.push({ value: "cloud", label: "Cloud" });
  return chips;
}

function deviceState(d: Device): string {
  if (isPaused(d)) return " · paused";
  if (d.connected !== true) return " · offline";
  if (d.status === "free") return " · free · live";
  if (d.status === "busy") return " · busy · live";
  return " · live";
}

/** The computer select: "Anywhere", every device of the list, then "Cloud Sandbox". */
export function computerOptions(devices: readonly Device[]): Option[] {
  const listed = devices
    .filter((d) => d.clientId !== undefined)
    .map((d) => ({ value: d.clientId!, label: `${d.isPreferred ? "★ " : ""}${d.label ?? d.clientId}${deviceState(d)}` }));
  return [{ value: "any", label: "Anywhere (first free online)" }, ...listed, { value: "cloud", label: "Cloud Sandbox" }];
}

/** The hint under the computer choice. */
export function computerHint(devices: readonly Device[]): string {
  return devices.some((d) => d.connected === true)
    ? "Green chips = free live machines. ★ = preferred (auto-selected when live)."
    : "No live computers — open Druvo desktop on a machine, or pick Cloud / Anywhere.";
}
