import { defaultEntries, seedKnowledge } from "../seed/knowledge";
import type { Doc, Store } from "../store";
import { id, list, number, object, optional, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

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

/** One note of a vault as the sync sends it; deduplicated per user by its path in the vault. */
const obsidianEntry = object({ externalId: text, title: text, content: text, sourceUrl: text, tags: list(text) });
const OBSIDIAN_BATCH_LIMIT = 50;

// Each user's synced notes by their path in the vault, so that a sync costs
// the same per note however large the knowledge base is. Only this function
// writes such entries; an entry removed since is simply made again.
const syncedNoteIndex = new WeakMap<Store, Map<string, string>>();
function syncedNotes(db: Store): Map<string, string> {
  let index = syncedNoteIndex.get(db);
  if (!index) syncedNoteIndex.set(db, (index = new Map()));
  return index;
}

/** The organisation's entries the caller may read: shared ones and the caller's own synced notes. */
export function visibleEntries(ctx: Ctx): Doc[] {
  const userId = currentUser(ctx)?._id;
  return orgRows(ctx, "knowledgeEntries").filter((e) => e.ownerId === undefined || e.ownerId === userId);
}

export const knowledge = defineModule(
  "knowledge",
  {
    list: query({
      args: { type: optional(text), limit: optional(number) },
      handler: (ctx, args) =>
        visibleEntries(ctx)
          .filter((e) => args.type === undefined || e.type === args.type)
          .sort(newestFirst)
          .slice(0, args.limit ?? 50),
    }),
    search: query({
      args: { query: text, limit: optional(number) },
      handler: (ctx, args) => searchEntries(visibleEntries(ctx), args.query).slice(0, args.limit ?? 10),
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
          organizationId,
          type,
          title,
          content,
          summary,
          tags,
          domain,
          sourceUrl,
          createdBy,
          updatedAt: Date.now(),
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
    // The settings page's Obsidian sync: one batch of the user's vault notes
    syncObsidianBatch: mutation({
      args: { entries: list(obsidianEntry) },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const userId = currentUser(ctx)!._id;
        if (args.entries.length > OBSIDIAN_BATCH_LIMIT) throw new Error(`At most ${OBSIDIAN_BATCH_LIMIT} notes per batch`);
        let created = 0;
        let updated = 0;
        const index = syncedNotes(ctx.db);
        for (const { externalId, title, content, sourceUrl, tags } of args.entries) {
          const fields = { title, content, sourceUrl, tags, updatedAt: Date.now() };
          const key = `${organizationId}\u0000${userId}\u0000${externalId}`;
          const known = index.get(key);
          if (known !== undefined && ctx.db.get("knowledgeEntries", known)) {
            ctx.db.patch("knowledgeEntries", known, fields);
            updated += 1;
          } else {
            index.set(
              key,
              ctx.db.insert("knowledgeEntries", {
                organizationId,
                ownerId: userId,
                source: "obsidian",
                externalId,
                type: "obsidian",
                createdBy: "obsidian",
                ...fields,
              }),
            );
            created += 1;
          }
        }
        return { created, updated };
      },
    }),
  },
  seedKnowledge,
);
