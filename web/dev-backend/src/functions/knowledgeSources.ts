import { seedCrawlProgress, seedKnowledgeSources } from "../seed/knowledgeSources";
import { boolean, id, number, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// Website sources the service crawls into the knowledge base.

export const knowledgeSources = defineModule(
  "knowledgeSources",
  {
    list: query((ctx) => orgRows(ctx, "knowledgeSources").sort((a, b) => a._creationTime - b._creationTime)),
    create: mutation({
      args: {
        url: text,
        name: text,
        sourceType: text,
        maxPages: number,
        crawlPattern: optional(text),
        autoRefresh: boolean,
        refreshIntervalDays: optional(number),
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const { url, name, sourceType, maxPages, crawlPattern, autoRefresh, refreshIntervalDays } = args;
        return ctx.db.insert("knowledgeSources", {
          organizationId,
          url,
          name,
          sourceType,
          maxPages,
          crawlPattern,
          autoRefresh,
          refreshIntervalDays,
          status: "pending",
        });
      },
    }),
    triggerRecrawl: mutation({
      args: { id: id("knowledgeSources") },
      handler(ctx, args) {
        orgDoc(ctx, "knowledgeSources", args.id);
        ctx.db.patch("knowledgeSources", args.id, { status: "pending" });
        return null;
      },
    }),
    remove: mutation({
      args: { id: id("knowledgeSources") },
      handler(ctx, args) {
        orgDoc(ctx, "knowledgeSources", args.id);
        ctx.db.delete("knowledgeSources", args.id);
        return null;
      },
    }),
  },
  (ctx) => {
    seedKnowledgeSources(ctx);
    seedCrawlProgress(ctx);
  },
);
