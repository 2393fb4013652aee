import { defaultEntries, seedKnowledge } from "../seed/knowledge";
import type { Doc } from "../store";
import { id, list, number, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// The organisation's knowledge base: entries listed newest first, a plain
// text search, entries made by people or agents, and the defaults.

const newestFirst = (a: Doc, b: Doc) => Number(b.updatedAt) - Number(a.updatedAt) || b._creationTime - a._creationTime;

/** Where `query` occurs in an entry: 3 in the title, 2 in the summary or a tag, 1 in the content, 0 nowhere. */
export function entryMatch(entry: Doc, query: string): number {
  const q = query.trim().toLowerCase();
  if (q === "") return 0;
  const has = (v: unknown) => typeof v === "string" && v.toLowerCase().includes(q);
  if (has(entry.title)) return 3;
  if (has(entry.summary) || (Array.isArray(entry.tags) && entry.tags.some(has))) return 2;
  return has(entry.content) ? 1 : 0;
}

/** Entries matching `query`, best match first, then newest. */
export function searchEntries(entries: Doc[], query: string): Doc[] {
  return entries
    .map((e) => ({ e, score: entryMatch(e, query) }))
    .filter((x) => x.score > 0)
    .sort((a, b) => b.score - a.score || newestFirst(a.e, b.e))
    .map((x) => x.e);
}

export const knowledge = defineModule(
  "knowledge",
  {
    list: query({
      args: { type: optional(text), limit: optional(number) },
      handler: (ctx, args) =>
        orgRows(ctx, "knowledgeEntries")
          .filter((e) => args.type === undefined || e.type === args.type)
          .sort(newestFirst)
          .slice(0, args.limit ?? 50),
    }),
    search: query({
      args: { query: text, limit: optional(number) },
      handler: (ctx, args) => searchEntries(orgRows(ctx, "knowledgeEntries"), args.query).slice(0, args.limit ?? 10),
    }),
    create: mutation({
      args: {
        type: text,
        title: text,
        content: text,
        summary: optional(text),
        tags: list(text),
        domain: optional(text),
        sourceUrl: optional(text),
        createdBy: text,
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const { type, title, content, summary, tags, domain, sourceUrl, createdBy } = args;
        return ctx.db.insert("knowledgeEntries", {
          organizationId, type, title, content, summary, tags, domain, sourceUrl, createdBy, updatedAt: Date.now(),
        });
      },
    }),
    remove: mutation({
      args: { id: id("knowledgeEntries") },
      handler(ctx, args) {
        orgDoc(ctx, "knowledgeEntries", args.id);
        ctx.db.delete("knowledgeEntries", args.id);
        return null;
      },
    }),
    // Adds the defaults that are not there yet; seeding twice adds nothing.
    seed: mutation((ctx) => {
      const organizationId = requireOrg(ctx);
      const titles = new Set(orgRows(ctx, "knowledgeEntries").map((e) => e.title));
      for (const d of defaultEntries) {
        if (titles.has(d.title)) continue;
        ctx.db.insert("knowledgeEntries", { organizationId, ...d, createdBy: "system", updatedAt: Date.now() });
      }
      return null;
    }),
  },
  seedKnowledge,
);
