// The drawer's rules: which tab opens, how wide the panel is, the header's
// chips, the output card's choice, the fallback plan, the order of Quick
// Assign, the schedule lines and the Implement Fixes preview. No React here.
import type { AgentLog, Task, TaskMessage } from "../../../frame/backend";

export type DrawerTab = "preview" | "details" | "deliverable" | "code" | "chat";

export const drawerTabs: ReadonlyArray<{ id: DrawerTab; label: string }> = [
  { id: "preview", label: "Preview" },
  { id: "details", label: "Details" },
  { id: "deliverable", label: "Deliverable" },
  { id: "code", label: "Code" },
  { id: "chat", label: "Chat" },
];

export const isCompletion = (l: Pick<AgentLog, "type">) => l.type === "completion";

export function hasCompletion(logs: readonly Pick<AgentLog, "type">[] | undefined): boolean {
  return (logs ?? []).some(isCompletion);
}

/** The tabs the row shows: Preview only while a completion exists. */
export function shownTabs(completion: boolean): typeof drawerTabs {
  return completion ? drawerTabs : drawerTabs.filter((t) => t.id !== "preview");
}

export interface TabFacts {
  taskId: string;
  status?: string;
  completion: boolean;
}

/**
 * The tab after a render, from what was seen before: reaching review or
 * done (or another task in that state) opens Deliverable; another task or a
 * change in whether a completion exists opens Preview or Details, and wins.
 */
export function nextTab(current: DrawerTab, before: TabFacts | undefined, now: TabFacts): DrawerTab {
  const taskChanged = before?.taskId !== now.taskId;
  let tab = current;
  if ((taskChanged || before?.status !== now.status) && (now.status === "review" || now.status === "done")) tab = "deliverable";
  if (taskChanged || before?.completion !== now.completion) tab = now.completion ? "preview" : "details";
  return tab;
}

/** The panel's width: Preview and expanded 95vw, Code 64rem, a running task min(52rem, 96vw), else 48rem. */
export function drawerWidthRule(tab: DrawerTab, expanded: boolean, status: string | undefined): string {
  if (tab === "preview" || expanded) return "95vw";
  if (tab === "code") return "64rem";
  if (status === "in_progress" || status === "testing") return "min(52rem, 96vw)";
  return "48rem";
}

/** "<i>/<n>" of the navigation, "?" for a task outside the order. */
export function positionText(order: readonly Pick<Task, "_id">[], id: string): string {
  const at = order.findIndex((t) => t._id === id);
  return `${at < 0 ? "?" : at + 1}/${order.length}`;
}

/** The task the previous or next button selects; from outside the order, next is the first. */
export function neighbour(order: readonly Pick<Task, "_id">[], id: string, direction: -1 | 1): string | undefined {
  const at = order.findIndex((t) => t._id === id);
  if (at < 0) return direction === 1 ? order[0]?._id : undefined;
  return order[at + direction]?._id;
}

export interface HeaderChip {
  key: string;
  icon?: string;
  text: string;
  tooltip: string;
  tone?: "red" | "amber";
  href?: string;
}

/** The header's chips after the title, left to right. */
export function headerChips(task: Task): HeaderChip[] {
  const chips: HeaderChip[] = [];
  if (task.runMode && task.runMode !== "auto") {
    chips.push(
      task.runMode === "plan"
        ? { key: "run", text: "📋 Plan", tooltip: "Plan-first: agent drafted a plan you reviewed before execution started" }
        : { key: "run", text: "🔁 Agentic", tooltip: "Fully agentic: agent plans + executes + retries on its own" },
    );
  }
  if (task.riskLevel && task.riskLevel !== "safe") {
    const dangerous = task.riskLevel === "dangerous";
    chips.push({ key: "risk", text: dangerous ? "⚠ Dangerous" : "⚡ Review", tooltip: task.riskReason ?? "", tone: dangerous ? "red" : "amber" });
  }
  if (task.llmConfig?.executionBackend === "cloud-api") {
    chips.push({
      key: "cloud",
      icon: "☁",
      text: "Running on Druvo cloud",
      tooltip: "This task is running on Druvo's hosted infrastructure because your desktop executor was offline.",
    });
  }
  const routing = task.metadata?.routing;
  if (routing?.complexity) {
    const simple = routing.complexity === "simple";
    const reason = routing.reason || "no reason recorded";
    chips.push({
      key: "routing",
      icon: simple ? "⚡" : "🖥",
      text: simple ? "Simple → cloud" : "Complex → desktop",
      tooltip: `${simple ? "Routed to cloud (simple)" : "Routed to desktop (complex)"} — ${reason}`,
    });
  }
  const source = task.sourceChannel;
  if (source?.kind === "slack") {
    const plan = task.metadata?.source === "slack-plan";
    let tooltip = plan ? "From Slack thread plan" : "From Slack";
    if (source.channelId) tooltip += ` · channel ${source.channelId}`;
    if (plan && source.threadTs) tooltip += ` · thread ${source.threadTs}`;
    chips.push({ key: "slack", icon: "💬", text: plan ? "From Slack plan" : "From Slack", tooltip, href: slackLink(source.channelId, source.threadTs) });
  }
  return chips;
}

/** The Slack address of a thread or a channel, values percent-encoded; none without a channel. */
export function slackLink(channelId: string | undefined, threadTs: string | undefined): string | undefined {
  if (!channelId) return undefined;
  const channel = `slack://channel?id=${encodeURIComponent(channelId)}`;
  return threadTs ? `${channel}&message=${encodeURIComponent(threadTs)}` : channel;
}

export const executorModeLabels: Readonly<Record<string, string>> = {
  cloud_api: "Cloud",
  local_executor: "Local",
  remote_executor: "Remote",
  none: "No executor",
};

export function executorLabel(mode: string | undefined): string | undefined {
  return mode !== undefined && Object.hasOwn(executorModeLabels, mode) ? executorModeLabels[mode] : undefined;
}

export interface ShownOutput {
  content: string;
  timestamp?: number;
}

const FALLBACK_MESSAGE = 200;
const LONG_OUTPUT = 500;

/** The longest of the items (the later on equal length). */
function longest<T extends { content?: string }>(items: readonly T[]): T | undefined {
  let best: T | undefined;
  for (const item of items) if (!best || (item.content ?? "").length >= (best.content ?? "").length) best = item;
  return best;
}

/**
 * The output card's text: the longest completion when it is over 1.5 times
 * the last one and over 500 characters, else the last; without completions
 * the longest agent message over 200 characters once the messages are known.
 */
export function bestOutput(logs: readonly AgentLog[], messages: readonly TaskMessage[] | undefined): ShownOutput | undefined {
  const completions = logs.filter(isCompletion);
  if (completions.length === 0) {
    if (!messages) return undefined;
    const agentMessages = messages.filter(
      (m) => m.fromAgentId && m.fromAgentId !== "human" && m.fromAgentId !== "system" && m.content.length > FALLBACK_MESSAGE,
    );
    const m = longest(agentMessages);
    return m ? { content: m.content, timestamp: m.timestamp } : undefined;
  }
  const last = completions[completions.length - 1]!;
  const long = longest(completions)!;
  const lastLength = (last.content ?? "").length;
  const longLength = (long.content ?? "").length;
  const chosen = longLength > 1.5 * lastLength && longLength > LONG_OUTPUT ? long : last;
  return { content: chosen.content ?? "", timestamp: chosen.timestamp };
}

export const OUTPUT_CUT = 3000;

/** How many completions name a file. */
export function fileCount(logs: readonly AgentLog[]): number {
  return logs.filter((l) => isCompletion(l) && l.metadata?.type === "file").length;
}

const PLAN_PATTERNS = [/##\s*plan\b/i, /plan ready/i, /📋 plan/i, /## Spec/];
const PLAN_TYPES = new Set(["thinking", "message", "status"]);

/** The newest thinking, message or status log that holds a plan, or null. */
export function fallbackPlan(logs: readonly AgentLog[]): string | null {
  let best: AgentLog | undefined;
  for (const l of logs) {
    if (!PLAN_TYPES.has(l.type ?? "")) continue;
    const text = l.content ?? "";
    if (!PLAN_PATTERNS.some((p) => p.test(text))) continue;
    if (!best || (l.timestamp ?? 0) >= (best.timestamp ?? 0)) best = l;
  }
  return best?.content ?? null;
}

/** The content of the completion with the greatest timestamp: Implement Fixes' findings. */
export function newestCompletion(logs: readonly AgentLog[]): string {
  let best: AgentLog | undefined;
  for (const l of logs) if (isCompletion(l) && (!best || (l.timestamp ?? 0) >= (best.timestamp ?? 0))) best = l;
  return best?.content ?? "";
}

const groupOf = (id: string) => (id.startsWith("coder-") ? 0 : id === "vudezu" ? 1 : 2);

/** Quick Assign's order: "coder-" ids, then "vudezu", then the rest, each group by id. */
export function quickAssignOrder<A extends { agentId: string }>(agents: readonly A[]): A[] {
  return [...agents].sort((a, b) => groupOf(a.agentId) - groupOf(b.agentId) || a.agentId.localeCompare(b.agentId));
}

/** "2h", "1d", "45m": the interval as the schedule line shows it (60 minutes when absent). */
export function recurringLabel(intervalMinutes: number | undefined): string {
  if (intervalMinutes === undefined) return "60m";
  const minutes = intervalMinutes;
  if (minutes >= 1440) return `${Math.round(minutes / 1440)}d`;
  if (minutes >= 60) return `${Math.round(minutes / 60)}h`;
  return `${minutes}m`;
}

export const FINDINGS_PREVIEW = 2000;

/** The findings as the dialog previews them: cut after 2,000 characters with a note. */
export function findingsPreview(findings: string): string {
  return findings.length > FINDINGS_PREVIEW ? `${findings.slice(0, FINDINGS_PREVIEW)}\n\n... (truncated)` : findings;
}

/** The feedback of an iteration row: cut after 200 characters with "...". */
export function shortFeedback(feedback: string): string {
  return feedback.length > 200 ? `${feedback.slice(0, 200)}...` : feedback;
}

/** Whether the Chat tab shows the iteration history. */
export function showsIterations(task: Pick<Task, "refinementMode" | "taskType">): boolean {
  return task.refinementMode === true || task.taskType === "mission" || task.taskType === "continuous";
}

/** The arguments of "Run Agentic" from the task. */
export function runAgenticArgs(task: Task) {
  return {
    prompt: `${task.title ?? ""}\n\n${task.description ?? ""}`,
    projectId: task.projectId,
    superpowersEnabled: task.superpowersEnabled ? (true as const) : undefined,
    gstackEnabled: task.gstackEnabled ? (true as const) : undefined,
    interactiveMode: task.interactiveMode ? (true as const) : undefined,
  };
}
