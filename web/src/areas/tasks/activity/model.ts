// The pure rules of the agent strip, the agent panel, the activity feed and
// the approvals banner.
import type { Agent, AgentLog, Approval } from "../../../frame/backend";

/** A table's own entry for a key, else the fallback (never an inherited property). */
function pick<T>(table: Readonly<Record<string, T>>, key: string | undefined, fallback: T): T {
  return key !== undefined && Object.hasOwn(table, key) ? table[key]! : fallback;
}

export type ActivityIconName = "play" | "check" | "plus" | "person" | "bubble" | "cog" | "warning" | "arrowRight" | "cycle" | "undo";
export type Hue = "blue" | "green" | "grey" | "violet" | "cyan" | "amber" | "red" | "indigo" | "orange" | "deepRed";

export const activityIcons: Readonly<Record<string, { icon: ActivityIconName; hue: Hue }>> = {
  task_started: { icon: "play", hue: "blue" },
  task_completed: { icon: "check", hue: "green" },
  task_created: { icon: "plus", hue: "grey" },
  task_assigned: { icon: "person", hue: "violet" },
  message_sent: { icon: "bubble", hue: "cyan" },
  tool_used: { icon: "cog", hue: "amber" },
  error: { icon: "warning", hue: "red" },
  handoff: { icon: "arrowRight", hue: "indigo" },
  status_change: { icon: "cycle", hue: "grey" },
  retry: { icon: "cycle", hue: "orange" },
  stuck_detected: { icon: "warning", hue: "deepRed" },
  undo: { icon: "undo", hue: "blue" },
};

/** The icon of an activity type; an unknown type takes the status-change icon. */
export function activityIcon(type: string | undefined) {
  return pick(activityIcons, type, activityIcons.status_change!);
}

export const ApprovalPriority: Readonly<Record<string, number>> = { urgent: 0, high: 1, normal: 2, low: 3 };

export function priorityRank(priority: string | undefined): number {
  return pick(ApprovalPriority, priority, 3);
}

export interface PriorityStyle {
  hue: "red" | "orange" | "blue";
  halo: boolean;
}

export const approvalPriorityStyles: Readonly<Record<string, PriorityStyle>> = {
  urgent: { hue: "red", halo: true },
  high: { hue: "orange", halo: false },
  normal: { hue: "blue", halo: false },
  low: { hue: "blue", halo: false },
};

export function priorityStyle(priority: string | undefined): PriorityStyle {
  return pick(approvalPriorityStyles, priority, approvalPriorityStyles.normal!);
}

export const approvalTypeLabels: Readonly<Record<string, string>> = {
  plan: "Plan",
  pr: "PR",
  deploy: "Deploy",
  expense: "Expense",
  access: "Access",
  decision: "Decision",
  other: "Other",
};

/** A type's label; an unlabelled type as it comes. */
export function approvalTypeLabel(type: string | undefined): string {
  return pick(approvalTypeLabels, type, type ?? "");
}

type BannerApproval = Pick<Approval, "_id" | "title" | "type" | "priority" | "createdAt">;

/** The banner's two picks: the most urgent (stable by priority) and the oldest. */
export function bannerChoice<A extends BannerApproval>(approvals: readonly A[]): { urgent: A; oldest: A } | null {
  if (approvals.length === 0) return null;
  const urgent = [...approvals].sort((a, b) => priorityRank(a.priority) - priorityRank(b.priority))[0]!;
  const oldest = [...approvals].sort((a, b) => (a.createdAt ?? 0) - (b.createdAt ?? 0))[0]!;
  return { urgent, oldest };
}

const statusRanks: Readonly<Record<string, number>> = { online: 0, busy: 1, offline: 2 };

// A status outside the three known ones sorts with the offline agents.
const statusRank = (status: string | undefined) => pick(statusRanks, status, 2);

/** The strip's order: leads first, then online, busy, offline; ties keep the list's order. */
export function stripOrder<A extends Pick<Agent, "level" | "status">>(agents: readonly A[]): A[] {
  const rank = (a: A) => (a.level === "lead" ? -1 : statusRank(a.status));
  return [...agents].sort((a, b) => rank(a) - rank(b));
}

export type DotTone = "green" | "amber" | "grey";

/** The status dot: its colour and whether it pulses. */
export function statusDot(status: string | undefined): { tone: DotTone; pulse: boolean } {
  if (status === "online") return { tone: "green", pulse: true };
  if (status === "busy") return { tone: "amber", pulse: true };
  // Offline and anything unknown: grey and still.
  return { tone: "grey", pulse: false };
}

export const isRunning = (status: string | undefined) => status === "online" || status === "busy";

export type LogFilter = "all" | "tool_call" | "status" | "error" | "message";

export const logFilters: ReadonlyArray<{ value: LogFilter; label: string }> = [
  { value: "all", label: "All" },
  { value: "tool_call", label: "tool call" },
  { value: "status", label: "status" },
  { value: "error", label: "error" },
  { value: "message", label: "message" },
];

type PanelLog = Pick<AgentLog, "type" | "logType" | "content">;

/** An entry's kind for the filter: its type, else its older type, else "message". */
export function logKind(entry: PanelLog): string {
  return entry.type || entry.logType || "message";
}

/** The entries the filter and the search leave; content missing reads as empty. */
export function filterLogs<L extends PanelLog>(logs: readonly L[], filter: LogFilter, search: string): L[] {
  const needle = search.toLowerCase();
  return logs.filter((l) => (filter === "all" || logKind(l) === filter) && (needle === "" || (l.content ?? "").toLowerCase().includes(needle)));
}

export type LogLabel = { text: "TOOL" | "DONE" | "ERR" | "INFO" | "MSG"; hue: "violet" | "blue" | "red" | "green" | "grey" };

/** The label column: by `type` only. */
export function logLabel(entry: PanelLog): LogLabel {
  switch (entry.type) {
    case "tool_call":
      return { text: "TOOL", hue: "violet" };
    case "tool_result":
      return { text: "DONE", hue: "blue" };
    case "error":
      return { text: "ERR", hue: "red" };
    case "status":
      return { text: "INFO", hue: "green" };
    default:
      return { text: "MSG", hue: "grey" };
  }
}

export interface LogStats {
  tools: number;
  read: number;
  written: number;
  errors: number;
}

export function logStats(logs: readonly PanelLog[]): LogStats {
  const has = (l: PanelLog, ...words: string[]) => words.some((w) => (l.content ?? "").includes(w));
  return {
    tools: logs.filter((l) => l.type === "tool_call").length,
    read: logs.filter((l) => has(l, "Reading:")).length,
    written: logs.filter((l) => has(l, "Writing:", "Editing:")).length,
    errors: logs.filter((l) => l.type === "error").length,
  };
}

/** The statistics row's parts; the error count only when above zero. */
export function statsParts(stats: LogStats): string[] {
  const parts = [`${stats.tools} tools`, `${stats.read} read`, `${stats.written} written`];
  if (stats.errors > 0) parts.push(`${stats.errors} errors`);
  return parts;
}

/** The agents the current task may go to: every other agent. */
export function reassignTargets<A extends Pick<Agent, "agentId">>(agents: readonly A[], self: string): A[] {
  return agents.filter((a) => a.agentId !== self);
}

/** The line count of an execution block, split at line breaks. */
export function lineCount(content: string): number {
  return content.split(/\r?\n/).length;
}

/** The last eight characters of an id. */
export const shortId = (id: string | undefined) => (id ?? "").slice(-8);

/** The name an activity shows: its agent's name, else its agent id. */
export function activityAgentName(agentId: string | undefined, agents: readonly Pick<Agent, "agentId" | "name">[]): string {
  const agent = agents.find((a) => a.agentId === agentId);
  return agent?.name ?? agentId ?? "";
}

/** The details box of an activity: the execution block, else other metadata as JSON, else nothing. */
export function activityDetail(metadata: Record<string, unknown> | undefined): { kind: "block"; content: string } | { kind: "json"; text: string } | null {
  if (!metadata) return null;
  if (typeof metadata.executionBlock === "string") return { kind: "block", content: metadata.executionBlock };
  if ("executionBlock" in metadata || Object.keys(metadata).length === 0) return null;
  return { kind: "json", text: JSON.stringify(metadata, null, 2) };
}
