import type { SupportCustomer, SupportQueueStats, SupportTicket, TicketMessage } from "../../../frame/backend";
import { palette, relativeAge } from "../../../frame/design";

// The support queue's rules: filters, counters, labels, ages, which buttons
// a ticket offers, and what an e-mail reply is sent with. No React here.

export type StatusFilter = "active" | "all" | "new" | "open" | "waiting_reply" | "resolved";

export const statusFilters: ReadonlyArray<{ id: StatusFilter; label: string }> = [
  { id: "active", label: "Active" },
  { id: "all", label: "All" },
  { id: "new", label: "New" },
  { id: "open", label: "Open" },
  { id: "waiting_reply", label: "Waiting" },
  { id: "resolved", label: "Resolved" },
];

const statusLabels: Record<string, string> = { new: "New", open: "Open", waiting_reply: "Waiting", resolved: "Resolved", closed: "Closed" };

/** The status's label; a value outside the table as it comes. */
export const statusLabel = (status: string | undefined): string => (status === undefined ? "" : (statusLabels[status] ?? status));

/** The list's arguments: no status for Active and All, the filter's value for the others. */
export const queueArgs = (filter: StatusFilter): { status?: string } => (filter === "active" || filter === "all" ? {} : { status: filter });

/** The tickets a filter shows, in the back end's order; Active leaves resolved and closed ones out. */
export function visibleTickets(list: SupportTicket[], filter: StatusFilter): SupportTicket[] {
  return filter === "active" ? list.filter((t) => t.status !== "resolved" && t.status !== "closed") : list;
}

const count = (n: unknown): number => (typeof n === "number" && Number.isFinite(n) ? n : 0);

/** The three counters; a missing count (or no statistics yet) reads as 0. */
export function queueCounters(stats: SupportQueueStats | null | undefined): { open: number; negative: number; escalated: number } {
  const by = stats?.byStatus ?? {};
  return {
    open: count(by.new) + count(by.open) + count(by.waiting_reply),
    negative: count(stats?.bySentiment?.negative),
    escalated: count(stats?.escalatedCount),
  };
}

// Greys that read on the light and the dark theme alike.
const grey = `color-mix(in srgb, ${palette.ink} 40%, ${palette.cream})`;
const darkGrey = `color-mix(in srgb, ${palette.ink} 70%, ${palette.cream})`;

/** The colour of a priority's dot: urgent red, high orange, medium grey, anything else dark grey. */
export function priorityColor(priority: string | undefined): string {
  switch (priority) {
    case "urgent":
      return palette.coral;
    case "high":
      return palette.amber;
    case "medium":
      return grey;
    default:
      return darkGrey;
  }
}

const sentiments: Record<string, { label: string; color: string }> = {
  positive: { label: "Positive", color: palette.emerald },
  neutral: { label: "Neutral", color: palette.yellow },
  negative: { label: "Negative", color: palette.coral },
};

/** A sentiment's label and colour; missing or any other value is unknown (grey). */
export const sentimentOf = (sentiment: string | undefined): { label: string; color: string } =>
  (sentiment !== undefined ? sentiments[sentiment] : undefined) ?? { label: "Unknown", color: grey };

/** "<m>m ago" under an hour, "<h>h ago" under a day, else "<d>d ago", each rounded down; "" without a time. */
export function ticketAge(time: number | undefined, now: number): string {
  return relativeAge(time, { compact: { now } });
}

/** "1 msg", "0 msgs", "3 msgs". */
export const messageCount = (messages: unknown[] | undefined): string => {
  const n = messages?.length ?? 0;
  return `${n} msg${n === 1 ? "" : "s"}`;
};

/** The customer's name, then " · " and the company when there is one. */
export function customerLine(customer: SupportCustomer | undefined): string {
  const name = customer?.name ?? "";
  return customer?.company ? `${name} · ${customer.company}` : name;
}

export type TicketButton = "escalate" | "resolve" | "close";

/** Escalate and Resolve until resolved or closed; Close once resolved; nothing once closed. */
export function ticketButtons(status: string): TicketButton[] {
  if (status === "closed") return [];
  if (status === "resolved") return ["close"];
  return ["escalate", "resolve"];
}

/** The warning line of an escalated ticket, or null while it is not escalated. */
export function escalationLine(ticket: Pick<SupportTicket, "escalation" | "escalationReason">): string | null {
  if (ticket.escalation === undefined || ticket.escalation === "none") return null;
  return ticket.escalationReason ? `Escalated to Human — ${ticket.escalationReason}` : "Escalated to Human";
}

/** Who wrote a message, "(AI)" added for a generated one; system messages carry none. */
export function senderLine(message: TicketMessage): string | null {
  if (message.sender === "system") return null;
  const who = message.senderName ?? message.sender;
  return message.isAiGenerated ? `${who} (AI)` : who;
}

/** Send is possible while the reply holds more than blanks and nothing is being sent. */
export const canSend = (reply: string, busy: boolean): boolean => reply.trim() !== "" && !busy;

/** Whether the ticket can be answered by e-mail: it came from the mailbox and the customer has an address. */
export const answersByEmail = (ticket: SupportTicket): boolean => ticket.source === "email" && Boolean(ticket.customer?.email);

/** The thread id of the customer's mail: the external id with its first "email:" removed; none without one. */
export const inReplyToOf = (externalId: string | undefined): string | undefined => (externalId === undefined ? undefined : externalId.replace("email:", ""));

/** What the e-mail reply goes with, or null when the ticket cannot be answered by e-mail. */
export function emailReply(ticket: SupportTicket, content: string) {
  if (!answersByEmail(ticket)) return null;
  return { ticketId: ticket._id, content, toEmail: ticket.customer!.email!, subject: ticket.subject, inReplyTo: inReplyToOf(ticket.externalId) };
}

/** "Article 1", "Article 2", … for the related knowledge. */
export const articleLabels = (ids: string[] | undefined): string[] => (ids ?? []).map((_, i) => `Article ${i + 1}`);

/** Index is possible while both fields are filled and no indexing runs. */
export const canIndex = (url: string, title: string, busy: boolean): boolean => url.trim() !== "" && title.trim() !== "" && !busy;

/** The line an indexing answer leaves. */
export function indexResultText(answer: { success?: boolean; contentLength?: number; error?: string } | null | undefined): string {
  if (answer?.success === true) return `Indexed ${answer.contentLength ?? 0} chars`;
  return answer?.error || "Failed";
}
