import { setTimeout as sleep } from "node:timers/promises";
import { seedSupportAI } from "../../seed/supportAI";
import { addressRefusal, sentimentOf, SENTIMENT_STAND_IN_MS, SUGGEST_STAND_IN_MS, suggestedReply } from "../../standins/supportAI";
import { id, text } from "../args";
import { action, defineModule, orgRows, requireOrg } from "../registry";
import { ticketDoc } from "../support";

// The support page's AI help. Suggestions and sentiment readings are written
// onto the ticket, where the page's live record brings them; documentation
// is indexed into the knowledge base from the stand-in's pages.

export const supportAI = defineModule(
  "actions/supportAI",
  {
    suggestReply: action({
      args: { ticketId: id("supportTickets") },
      async handler(ctx, args) {
        ticketDoc(ctx, args.ticketId);
        await sleep(SUGGEST_STAND_IN_MS);
        // Read again: the conversation may have moved on meanwhile.
        const ticket = ctx.db.get("supportTickets", args.ticketId);
        if (!ticket) return null;
        const linked = Array.isArray(ticket.linkedKnowledgeIds) ? (ticket.linkedKnowledgeIds as string[]) : [];
        const titles = linked.map((k) => ctx.db.get("knowledgeEntries", k)?.title).filter((t): t is string => typeof t === "string");
        ctx.db.patch("supportTickets", args.ticketId, { suggestedReply: suggestedReply(ticket, titles) });
        return null;
      },
    }),
    analyzeSentiment: action({
      args: { ticketId: id("supportTickets") },
      async handler(ctx, args) {
        ticketDoc(ctx, args.ticketId);
        await sleep(SENTIMENT_STAND_IN_MS);
        const ticket = ctx.db.get("supportTickets", args.ticketId);
        if (!ticket) return null;
        ctx.db.patch("supportTickets", args.ticketId, { sentiment: sentimentOf(ticket) });
        return null;
      },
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
        const fields = { type: "doc", title: args.title, content, tags: ["support", "documentation"], domain: "support", sourceUrl: url, createdBy: "support", updatedAt: Date.now() };
        const known = orgRows(ctx, "knowledgeEntries").find((e) => e.sourceUrl === url && e.createdBy === "support");
        if (known) ctx.db.patch("knowledgeEntries", known._id, fields);
        else ctx.db.insert("knowledgeEntries", { organizationId, ...fields });
        return { success: true, contentLength: content.length };
      },
    }),
  },
  seedSupportAI,
);
