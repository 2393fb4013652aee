// The approvals inbox's rules: kinds, statuses and priorities, who asked and
// how it was answered, the waiting time, the decision keys and the
// notification of new requests.
import type { Agent, Approval } from "../../../frame/backend";
import { accentVar } from "../../../frame/design";

/** The palette's muted ink, the same in both themes (approvals.css). */
const INK_MUTED = "var(--ap-ink-muted)";

export const approvalKindStyles: Readonly<Record<string, { icon: string; label: string; color: string }>> = {
  plan: { icon: "📋", label: "Plan", color: accentVar("blue") },
  pr: { icon: "🔀", label: "Pull Request", color: accentVar("violet") },
  deploy: { icon: "🚀", label: "Deploy", color: accentVar("coral") },
  expense: { icon: "💰", label: "Expense", color: accentVar("emerald") },
  access: { icon: "🔑", label: "Access", color: accentVar("amber") },
  decision: { icon: "🤔", label: "Decision", color: accentVar("sky") },
  other: { icon: "📝", label: "Other", color: INK_MUTED },
};

export const approvalStatusStyles: Readonly<Record<string, { label: string; icon: string; color: string }>> = {
  pending: { label: "Pending", icon: "⏳", color: accentVar("amber") },
  approved: { label: "Approved", icon: "✅", color: accentVar("emerald") },
  rejected: { label: "Rejected", icon: "❌", color: accentVar("coral") },
  changes_requested: { label: "Changes Requested", icon: "🔄", color: accentVar("violet") },
  expired: { label: "Expired", icon: "⌛", color: INK_MUTED },
};

export const approvalPriorityStyles: Readonly<Record<string, { label: string; color: string; solid?: boolean; pulse?: boolean }>> = {
  urgent: { label: "Urgent", color: accentVar("coral"), solid: true, pulse: true },
  high: { label: "High", color: accentVar("amber") },
  normal: { label: "Normal", color: INK_MUTED },
  low: { label: "Low", color: accentVar("sky") },
};

// A value outside the tables is shown under its own name, in the neutral style.
export const kindStyle = (type?: string) => approvalKindStyles[type ?? ""] ?? { icon: "📝", label: type || "Other", color: INK_MUTED };
export const statusStyle = (status?: string) => approvalStatusStyles[status ?? ""] ?? { label: status || "Unknown", icon: "•", color: INK_MUTED };
export const priorityStyle = (priority: string) => approvalPriorityStyles[priority] ?? { label: priority, color: INK_MUTED };

/** Whether the priority gets a badge: any priority but "normal". */
export const showsPriority = (priority?: string): priority is string => !!priority && priority !== "normal";

export function requesterDisplayName(actor: string | undefined, agents: readonly Pick<Agent, "agentId" | "name">[]): string {
  const id = actor ?? "";
  if (id === "human" || id === "human-telegram" || id === "human-slack") return "You";
  if (id === "system") return "System";
  return agents.find((a) => a.agentId === id)?.name || id;
}

export function respondedViaBadge(a: Pick<Approval, "respondedVia" | "respondedBy" | "status">): { icon: string; label: string } | null {
  const by = a.respondedBy ?? "";
  if (a.respondedVia === "telegram" || by.includes("telegram")) return { icon: "💬", label: "via Telegram" };
  if (a.respondedVia === "slack" || by.includes("slack")) return { icon: "💼", label: "via Slack" };
  if (a.status !== "pending" && by !== "") return { icon: "🖥", label: "via App" };
  return null;
}

/** "45s" under a minute, else whole minutes and the seconds left: "1m 15s", "120m 0s". */
export function waitingTime(createdAt: number, now: number): string {
  const s = Math.max(0, Math.floor((now - createdAt) / 1000));
  return s < 60 ? `${s}s` : `${Math.floor(s / 60)}m ${s % 60}s`;
}

export type Decision = "approved" | "rejected" | "changes_requested";

export const processingText = (status: Decision) => `Processing ${status.replace("_", " ")}...`;

export const decidedText: Record<Decision, string> = { approved: "Approved!", rejected: "Rejected", changes_requested: "Changes requested" };

export const RESPONSE_TIMEOUT_MS = 15_000;
export const TIMEOUT_TEXT = "Request timed out — check your connection and try again";

/** The call's answer, or a failure with the time-out text once `ms` pass first. The call itself runs on. */
export function withTimeout<T>(call: Promise<T>, ms = RESPONSE_TIMEOUT_MS): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(TIMEOUT_TEXT)), ms);
  });
  return Promise.race([call, timeout]).finally(() => clearTimeout(timer));
}

export type KeyAction = "approve" | "reject" | "edit" | "fullscreen" | "exitFullscreen";

export interface KeyInput {
  key: string;
  ctrlKey: boolean;
  altKey: boolean;
  metaKey: boolean;
  /** The event comes from an input, a text area, a select or an editable element. */
  fromEditable: boolean;
}

/**
 * What a key does on the page. Escape leaves full screen whenever it is on;
 * the letters act only on a selected pending request, never from an editable
 * element and never with Ctrl, Alt or Meta held (Command-R reloads the window).
 */
export function keyAction(k: KeyInput, state: { pendingSelected: boolean; fullscreen: boolean }): KeyAction | null {
  if (k.key === "Escape") return state.fullscreen ? "exitFullscreen" : null;
  if (!state.pendingSelected || k.fromEditable || k.ctrlKey || k.altKey || k.metaKey) return null;
  switch (k.key.toLowerCase()) {
    case "a":
      return "approve";
    case "r":
      return "reject";
    case "e":
      return "edit";
    case "f":
      return "fullscreen";
    default:
      return null;
  }
}

/** Whether a pending count raises a notification: only when it grew. */
export const notifiesOnCount = (previous: number, next: number) => next > previous;

/** JSON content printed again with two-space indentation, or the raw text when it does not parse. */
export function prettyJson(content: string): string {
  try {
    return JSON.stringify(JSON.parse(content), null, 2);
  } catch {
    return content;
  }
}
