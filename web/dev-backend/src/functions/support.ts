import { seedSupport } from "../seed/support";
import type { Doc } from "../store";
import { id, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, type Ctx } from "./registry";

// The support queue: tickets from the mailbox and other channels, listed
// newest first, their counts, and what the support page does to one.

/** Newest first; tickets of the same moment in the order they were filed. */
const newestFirst = (a: Doc, b: Doc) => Number(b.createdAt ?? 0) - Number(a.createdAt ?? 0) || a._creationTime - b._creationTime || (a._id < b._id ? -1 : 1);

const tally = (values: unknown[]) => {
  const counts: Record<string, number> = {};
  for (const v of values) if (typeof v === "string") counts[v] = (counts[v] ?? 0) + 1;
  return counts;
};

const messagesOf = (ticket: Doc) => (Array.isArray(ticket.messages) ? (ticket.messages as Record<string, unknown>[]) : []);

/** One ticket of the caller's organisation. */
export function ticketDoc(ctx: Ctx, ticketId: string): Doc {
  return orgDoc(ctx, "supportTickets", ticketId);
}

export const support = defineModule(
  "support",
  {
    listQueue: query({
      args: { status: optional(text) },
      handler: (ctx, args) =>
        orgRows(ctx, "supportTickets")
          .filter((t) => args.status === undefined || t.status === args.status)
          .sort(newestFirst),
    }),
    getQueueStats: query((ctx) => {
      const tickets = orgRows(ctx, "supportTickets");
      return {
        byStatus: tally(tickets.map((t) => t.status)),
        bySentiment: tally(tickets.map((t) => t.sentiment)),
        escalatedCount: tickets.filter((t) => typeof t.escalation === "string" && t.escalation !== "none").length,
      };
    }),
    // A ticket removed, or of another organisation, reads as none.
    getTicket: query({
      args: { id: id("supportTickets") },
      handler(ctx, args) {
        const ticket = orgRows(ctx, "supportTickets").find((t) => t._id === args.id);
        return ticket ?? null;
      },
    }),
    escalateToHuman: mutation({
      args: { ticketId: id("supportTickets"), reason: optional(text) },
      handler(ctx, args) {
        ticketDoc(ctx, args.ticketId);
        ctx.db.patch("supportTickets", args.ticketId, { escalation: "human", escalationReason: args.reason, escalatedAt: Date.now() });
        return null;
      },
    }),
    resolveTicket: mutation({
      args: { ticketId: id("supportTickets"), resolution: optional(text) },
      handler(ctx, args) {
        const ticket = ticketDoc(ctx, args.ticketId);
        if (ticket.status === "closed") throw new Error("A closed ticket cannot be resolved");
        ctx.db.patch("supportTickets", args.ticketId, { status: "resolved", resolution: args.resolution, resolvedAt: Date.now() });
        return null;
      },
    }),
    closeTicket: mutation({
      args: { ticketId: id("supportTickets") },
      handler(ctx, args) {
        const ticket = ticketDoc(ctx, args.ticketId);
        if (ticket.status !== "resolved") throw new Error("Only a resolved ticket can be closed");
        ctx.db.patch("supportTickets", args.ticketId, { status: "closed", closedAt: Date.now() });
        return null;
      },
    }),
    // The reply is stored as typed; the first agent reply sets the first-response time.
    addReply: mutation({
      args: { ticketId: id("supportTickets"), content: text, sender: oneOf("agent", "customer", "system"), senderName: optional(text) },
      handler(ctx, args) {
        const ticket = ticketDoc(ctx, args.ticketId);
        if (args.content.trim() === "") throw new Error("A reply needs some text");
        const now = Date.now();
        const messages = messagesOf(ticket);
        const message = {
          id: `msg-${now}-${messages.length + 1}`,
          sender: args.sender,
          ...(args.senderName !== undefined ? { senderName: args.senderName } : {}),
          content: args.content,
          timestamp: now,
          isAiGenerated: false,
        };
        const firstResponse = args.sender === "agent" && typeof ticket.firstResponseAt !== "number" ? now : undefined;
        ctx.db.patch("supportTickets", args.ticketId, { messages: [...messages, message], firstResponseAt: firstResponse });
        return null;
      },
    }),
  },
  seedSupport,
);
