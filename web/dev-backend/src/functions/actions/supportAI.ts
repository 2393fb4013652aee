import { setTimeout as sleep } from "node:timers/promises";
import { seedSupportAI } from "../../seed/supportAI";
import { addressRefusal, sentimentOf, SENTIMENT_STAND_IN_MS, SUGGEST_STAND_IN_MS, suggestedReply } from "../../standins/supportAI";
import { id, text } from "../args";
import { action, defineModule, orgRows, requireOrg, type Ctx } from "../registry";
import type { Doc } from "../../store";
import { ticketDoc } from "../support";

// The support page's AI help. Suggestions and sentiment readings are written
// onto the ticket, where the page's live record brings them; documentation
// is indexed into the knowledge base from the stand-in's pages.

/**
 * Lets the stand-in model take its time, then writes what it made of the
 * ticket as it is by then; a ticket removed meanwhile is left alone.
 */
async function afterThinking(ctx: Ctx, ticketId: string, ms: number, fields: (ticket: Doc) => Record<string, unknown>): Promise<null> {
  ticketDoc(ctx, ticketId);
  await sleep(ms);
  const ticket = ctx.db.get("supportTickets", ticketId);
  if (ticket) ctx.db.patch("supportTickets", ticketId, fields(ticket));
  return null;
}

export const supportAI = defineModule(
  "actions/supportAI",
  {
    suggestReply: action({
      args: { ticketId: id("supportTickets") },
      handler: (ctx, args) =>
        afterThinking(ctx, args.ticketId, SUGGEST_STAND_IN_MS, (ticket) => {
          const linked = Array.isArray(ticket.linkedKnowledgeIds) ? (ticket.linkedKnowledgeIds as string[]) : [];
          const titles = linked.map((k) => ctx.db.get("knowledgeEntries", k)?.title).filter((t): t is string => typeof t === "string");
          return { suggestedReply: suggestedReply(ticket, titles) };
        }),
    }),
    analyzeSentiment: action({
      args: { ticketId: id("supportTickets") },
      handler: (ctx, args) => afterThinking(ctx, args.ticketId, SENTIMENT_STAND_IN_MS, (ticket) => ({ sentiment: sentimentOf(ticket) })),
    }),
    // Only the stand-in's own pages are read; an address it does not hold is not found.
    indexDocumentation: action({
      args: { url: text, title: text },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const refusal = addressRefusal(args.url);
        if (refusal) return { success: false, error: refusal };
        const url = new URL(args.url.trim()).href;
        const page = orgRows(ctx, "documentationPages").find((p) => p.url === url);
        if (!page) return { success: false, error: `Could not fetch ${url}: 404 Not Found` };
        const content = String(page.content);
        const fields = {
          type: "doc",
          title: args.title,
          content,
          tags: ["support", "documentation"],
          domain: "support",
          sourceUrl: url,
          createdBy: "support",
          updatedAt: Date.now(),
        };
        const known = orgRows(ctx, "knowledgeEntries").find((e) => e.sourceUrl === url && e.createdBy === "support");
        if (known) ctx.db.patch("knowledgeEntries", known._id, fields);
        else ctx.db.insert("knowledgeEntries", { organizationId, ...fields });
        return { success: true, contentLength: content.length };
      },
    }),
  },
  seedSupportAI,
);
