import { seedAgentMemories } from "../../seed/agentMemories";
import type { Doc } from "../../store";
import { list, number, text } from "../args";
import { entryMatch, searchEntries, visibleEntries } from "../knowledge";
import { action, defineModule, orgRows, requireOrg, type Ctx } from "../registry";

// One query over the organisation's sources. The knowledge base, the agents'
// memories and the Obsidian vault's notes (entries whose source is an
// obsidian: address) are searched here; the outside services cannot be
// connected to this back end and are reported as not configured. A test makes
// one source fail by inserting {source, message} into "standInSearchFailures".

const OUTSIDE = new Set(["notion", "hubspot", "linear", "gmail", "drive"]);
const SCORES = [0, 0.58, 0.74, 0.91];

interface Hit {
  source: string;
  title: string;
  url?: string;
  snippet?: string;
  score: number;
}
interface Report {
  source: string;
  hits: number;
  latencyMs: number;
  skipped: boolean;
  error?: string;
}

const snippet = (s: unknown) => (typeof s === "string" ? s.replace(/\s+/g, " ").slice(0, 160) : undefined);

function entryHits(source: string, entries: Doc[], query: string, limit: number): Hit[] {
  return searchEntries(entries, query)
    .slice(0, limit)
    .map((e) => ({
      source,
      title: String(e.title),
      url: typeof e.sourceUrl === "string" ? e.sourceUrl : undefined,
      snippet: snippet(e.summary ?? e.content),
      score: SCORES[entryMatch(e, query)] ?? 0,
    }));
}

function memoryHits(ctx: Ctx, query: string, limit: number): Hit[] {
  const q = query.trim().toLowerCase();
  return orgRows(ctx, "agentMemories")
    .filter((m) => String(m.content).toLowerCase().includes(q))
    .slice(0, limit)
    .map((m) => ({ source: "memory", title: `Memory of ${String(m.agentId)}`, snippet: snippet(m.content), score: 0.66 }));
}

function searchOne(ctx: Ctx, source: string, query: string, limit: number): Hit[] {
  const entries = visibleEntries(ctx);
  const fromVault = (e: Doc) => typeof e.sourceUrl === "string" && e.sourceUrl.startsWith("obsidian:");
  switch (source) {
    case "knowledge":
      return entryHits(
        "knowledge",
        entries.filter((e) => !fromVault(e)),
        query,
        limit,
      );
    case "obsidian":
      return entryHits("obsidian", entries.filter(fromVault), query, limit);
    case "memory":
      return memoryHits(ctx, query, limit);
    default:
      throw new Error(`Unknown source "${source}"`);
  }
}

export const unifiedSearch = defineModule(
  "actions/unifiedSearch",
  {
    search: action({
      args: { query: text, limit: number, sources: list(text) },
      handler(ctx, args) {
        requireOrg(ctx);
        const failures = ctx.db.all("standInSearchFailures");
        const hits: Hit[] = [];
        const reports: Report[] = [];
        for (const source of args.sources) {
          if (OUTSIDE.has(source)) {
            reports.push({ source, hits: 0, latencyMs: 0, skipped: true });
            continue;
          }
          const started = performance.now();
          const failure = failures.find((f) => f.source === source);
          try {
            if (failure) throw new Error(String(failure.message));
            const found = searchOne(ctx, source, args.query, args.limit);
            hits.push(...found);
            reports.push({ source, hits: found.length, latencyMs: Math.round(performance.now() - started), skipped: false });
          } catch (e) {
            reports.push({
              source,
              hits: 0,
              latencyMs: Math.round(performance.now() - started),
              skipped: false,
              error: e instanceof Error ? e.message : String(e),
            });
          }
        }
        hits.sort((a, b) => b.score - a.score);
        return { hits, reports };
      },
    }),
  },
  seedAgentMemories,
);
