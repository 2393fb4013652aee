// The remote-control chat's rules: the board moves offered under an answer,
// the quick commands and the side column's figures.
import type { Agent, ChatFeedMessage, KnowledgeSource, NotificationChannel, Task } from "../../../frame/backend";

export const WEB_SENDER = "human-web";
export const ROUTER_AGENT_ID = "vudezu";
export const FEED_LIMIT = 50;

export interface Transition {
  label: string;
  to: string;
}

export const chatTaskTransitions: Readonly<Record<string, readonly Transition[]>> = {
  todo: [{ label: "Start", to: "in_progress" }],
  in_progress: [
    { label: "Submit for Review", to: "review" },
    { label: "Complete", to: "done" },
  ],
  testing: [
    { label: "Submit for Review", to: "review" },
    { label: "Back to Dev", to: "in_progress" },
  ],
  review: [
    { label: "Approve", to: "done" },
    { label: "Request Changes", to: "in_progress" },
  ],
  done: [{ label: "Reopen", to: "todo" }],
};

export const remoteQuickCommands: ReadonlyArray<{ label: string; text: string }> = [
  { label: "Active tasks", text: "what tasks are running?" },
  { label: "Agents online", text: "which agents are online?" },
  { label: "Pending approvals", text: "any pending approvals?" },
  { label: "Crawl progress", text: "how's the crawl going?" },
  { label: "Help", text: "help" },
];

/** The task row under an answer: the task's status and its moves; null when there is nothing to offer. */
export function answerTaskRow(
  taskId: string | undefined,
  tasks: readonly Pick<Task, "_id" | "status">[],
): { taskId: string; status: string; transitions: readonly Transition[] } | null {
  if (!taskId) return null;
  const task = tasks.find((t) => t._id === taskId);
  const status = task?.status;
  const transitions = status !== undefined && Object.hasOwn(chatTaskTransitions, status) ? chatTaskTransitions[status]! : undefined;
  return status !== undefined && transitions ? { taskId, status, transitions } : null;
}

/** A status as the row shows it: its first "_" as a space. */
export const statusText = (status: string) => status.replace("_", " ");

/** The feed arrives newest first and is shown oldest first. */
export const conversation = (feed: readonly ChatFeedMessage[]) => [...feed].reverse();

export const agentsOnline = (agents: readonly Pick<Agent, "status">[]) => agents.filter((a) => a.status !== "offline").length;

export const activeJobs = (sources: readonly KnowledgeSource[]) => sources.filter((s) => s.status === "crawling" || s.status === "pending");

export const recentJobs = (sources: readonly KnowledgeSource[]) => sources.filter((s) => s.status === "completed" || s.status === "failed").slice(0, 3);

/** A crawl's progress in percent, capped at 100; null while nothing was found. */
export function crawlProgress(s: Pick<KnowledgeSource, "pagesIndexed" | "pagesFound">): number | null {
  if (!s.pagesFound || s.pagesFound <= 0) return null;
  return Math.min(100, ((s.pagesIndexed ?? 0) / s.pagesFound) * 100);
}

export interface ChannelCard {
  connected: boolean;
  lastDeliveredAt?: number;
  errors: number;
}

export function channelCard(channels: readonly NotificationChannel[], channel: string): ChannelCard {
  const c = channels.find((x) => x.channel === channel);
  const connected = c?.enabled === true;
  return { connected, ...(connected && c?.lastDeliveredAt ? { lastDeliveredAt: c.lastDeliveredAt } : {}), errors: c?.deliveryErrors ?? 0 };
}
