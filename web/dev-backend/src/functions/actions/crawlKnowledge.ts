import { setTimeout as sleep } from "node:timers/promises";
import { id } from "../args";
import { action, defineModule, orgDoc } from "../registry";

// The crawl of one website source. Nothing is fetched here: the stand-in
// marks the source "crawling", lets a moment pass and marks it "completed"
// with a page count within the source's limit.

export const CRAWL_STAND_IN_MS = 600;
const STAND_IN_PAGES = 37;

export const crawlKnowledge = defineModule("actions/crawlKnowledge", {
  crawlSource: action({
    args: { sourceId: id("knowledgeSources") },
    async handler(ctx, args) {
      const source = orgDoc(ctx, "knowledgeSources", args.sourceId);
      ctx.db.patch("knowledgeSources", args.sourceId, { status: "crawling" });
      ctx.written?.();
      await sleep(CRAWL_STAND_IN_MS);
      // Removed while crawling: nothing left to update.
      if (!ctx.db.get("knowledgeSources", args.sourceId)) return null;
      const limit = typeof source.maxPages === "number" ? source.maxPages : 50;
      ctx.db.patch("knowledgeSources", args.sourceId, {
        status: "completed",
        pagesIndexed: Math.min(limit, STAND_IN_PAGES),
        lastCrawledAt: Date.now(),
      });
      return null;
    },
  }),
});
