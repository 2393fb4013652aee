import { seedCostEntries } from "../seed/costs";
import type { Doc } from "../store";
import { any, list, number, oneOf, optional } from "./args";
import { currentUser, defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";

const hour = 3_600_000;
const day = 24 * hour;

const num = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);
const round = (v: number): number => Math.round(v * 10_000) / 10_000;

function entriesSince(ctx: Ctx, since: number): Doc[] {
  return orgRows(ctx, "costEntries").filter((e) => num(e.timestamp) >= since);
}

/** Spend, calls and tokens of the entries, grouped by one of their fields. */
function groupBy(rows: Doc[], key: (e: Doc) => string): Array<{ key: string; calls: number; total: number; inputTokens: number; outputTokens: number }> {
  const groups = new Map<string, { key: string; calls: number; total: number; inputTokens: number; outputTokens: number }>();
  for (const e of rows) {
    const k = key(e);
    const g = groups.get(k) ?? { key: k, calls: 0, total: 0, inputTokens: 0, outputTokens: 0 };
    g.calls += 1;
    g.total += num(e.costUsd);
    g.inputTokens += num(e.inputTokens);
    g.outputTokens += num(e.outputTokens);
    groups.set(k, g);
  }
  return [...groups.values()].map((g) => ({ ...g, total: round(g.total) })).sort((a, b) => b.total - a.total);
}

const sum = (rows: Doc[]): number => round(rows.reduce((s, e) => s + num(e.costUsd), 0));
const dateOf = (ms: number): string => new Date(ms).toISOString().slice(0, 10);
const periodMs = { daily: day, weekly: 7 * day, monthly: 30 * day } as const;

/** The calendar dates of the last `days` days, oldest first. */
function lastDates(days: number): string[] {
  const today = Date.now();
  return Array.from({ length: days }, (_, i) => dateOf(today - (days - 1 - i) * day));
}

/** A cost record of the local coding tools, as the helper endpoint hands it over. */
function cliEntry(value: unknown): Record<string, unknown> | null {
  if (!value || typeof value !== "object") return null;
  const e = value as Record<string, unknown>;
  const text = (v: unknown) => typeof v === "string" && v.length > 0 && v.length <= 200;
  const count = (v: unknown) => typeof v === "number" && Number.isFinite(v) && v >= 0;
  if (!text(e.id) || !text(e.model) || !count(e.costUsd) || !count(e.inputTokens) || !count(e.outputTokens) || !count(e.timestamp)) return null;
  const source = e.source === "codex-cli" ? "codex-cli" : "claude-code-cli";
  return {
    externalId: e.id,
    agentId: text(e.agentId) ? e.agentId : source,
    model: e.model,
    source,
    inputTokens: e.inputTokens,
    outputTokens: e.outputTokens,
    costUsd: e.costUsd,
    timestamp: e.timestamp,
  };
}

export const costs = defineModule(
  "costs",
  {
    getSummary: query((ctx) => {
      if (!currentUser(ctx)) return null;
      const now = Date.now();
      const rows = orgRows(ctx, "costEntries");
      const bySource: Record<string, number> = {};
      for (const e of rows.filter((e) => num(e.timestamp) >= now - day)) {
        const s = typeof e.source === "string" ? e.source : "api";
        bySource[s] = round((bySource[s] ?? 0) + num(e.costUsd));
      }
      return {
        daily: sum(rows.filter((e) => num(e.timestamp) >= now - day)),
        weekly: sum(rows.filter((e) => num(e.timestamp) >= now - 7 * day)),
        monthly: sum(rows.filter((e) => num(e.timestamp) >= now - 30 * day)),
        bySource,
      };
    }),
    getAllTimeTotal: query((ctx) => ({ allTime: sum(orgRows(ctx, "costEntries")) })),
    getByPeriod: query({
      args: { period: oneOf("daily", "weekly", "monthly") },
      handler(ctx, { period }) {
        const rows = entriesSince(ctx, Date.now() - periodMs[period]).sort((a, b) => num(b.timestamp) - num(a.timestamp));
        return {
          total: sum(rows),
          totalInputTokens: rows.reduce((s, e) => s + num(e.inputTokens), 0),
          totalOutputTokens: rows.reduce((s, e) => s + num(e.outputTokens), 0),
          entryCount: rows.length,
          costs: rows.slice(0, 50).map((e) => ({
            _id: e._id,
            agentId: e.agentId,
            model: e.model,
            source: e.source,
            inputTokens: e.inputTokens,
            outputTokens: e.outputTokens,
            costUsd: e.costUsd,
            timestamp: e.timestamp,
          })),
        };
      },
    }),
    getByAgent: query({
      args: { since: number },
      handler: (ctx, { since }) => groupBy(entriesSince(ctx, since), (e) => String(e.agentId ?? "unknown")).map(({ key, ...g }) => ({ agentId: key, ...g })),
    }),
    getByModel: query({
      args: { since: number },
      handler: (ctx, { since }) => groupBy(entriesSince(ctx, since), (e) => String(e.model ?? "unknown")).map(({ key, ...g }) => ({ model: key, ...g })),
    }),
    getBySource: query({
      args: { since: number },
      handler: (ctx, { since }) =>
        groupBy(entriesSince(ctx, since), (e) => String(e.source ?? "api")).map(({ key, calls, ...g }) => ({ source: key, entries: calls, ...g })),
    }),
    getDailyBreakdown: query({
      args: { days: number },
      handler(ctx, { days }) {
        const n = Math.max(1, Math.min(366, Math.floor(days)));
        const rows = entriesSince(ctx, Date.now() - n * day);
        const byDate = new Map<string, { date: string; calls: number; totalTokens: number; totalCost: number }>();
        for (const e of rows) {
          const date = dateOf(num(e.timestamp));
          const r = byDate.get(date) ?? { date, calls: 0, totalTokens: 0, totalCost: 0 };
          r.calls += 1;
          r.totalTokens += num(e.inputTokens) + num(e.outputTokens);
          r.totalCost = round(r.totalCost + num(e.costUsd));
          byDate.set(date, r);
        }
        return [...byDate.values()].sort((a, b) => a.date.localeCompare(b.date));
      },
    }),
    getDailyByTaskSource: query({
      args: { sinceDays: number },
      handler(ctx, { sinceDays }) {
        const n = Math.max(1, Math.min(366, Math.floor(sinceDays)));
        const rows = entriesSince(ctx, Date.now() - n * day);
        const byDate = new Map(lastDates(n).map((date) => [date, { date, threads: 0, scheduled: 0 }]));
        for (const e of rows) {
          const r = byDate.get(dateOf(num(e.timestamp)));
          if (!r) continue;
          if (e.taskId) r.scheduled = round(r.scheduled + num(e.costUsd));
          else r.threads = round(r.threads + num(e.costUsd));
        }
        return [...byDate.values()];
      },
    }),
    getTopUsersBySpend: query({
      args: { sinceDays: number, limit: optional(number) },
      handler(ctx, { sinceDays, limit }) {
        const agents = new Map(orgRows(ctx, "agents").map((a) => [String(a.agentId), a]));
        return groupBy(entriesSince(ctx, Date.now() - sinceDays * day), (e) => String(e.userId ?? e.agentId ?? "unknown"))
          .slice(0, Math.max(0, limit ?? 5))
          .map((g) => {
            const agent = agents.get(g.key);
            return { key: g.key, label: String(agent?.name ?? g.key), kind: agent ? "agent" : "member", calls: g.calls, total: g.total };
          });
      },
    }),
    getTopAutomationsBySpend: query({
      args: { sinceDays: number, limit: optional(number) },
      handler(ctx, { sinceDays, limit }) {
        const names = new Map(orgRows(ctx, "automations").map((a) => [String(a.key ?? a._id), String(a.name)]));
        return groupBy(
          entriesSince(ctx, Date.now() - sinceDays * day).filter((e) => e.taskId),
          (e) => String(e.taskId),
        )
          .slice(0, Math.max(0, limit ?? 5))
          .map((g) => ({ taskId: g.key, title: names.get(g.key) ?? g.key, calls: g.calls, total: g.total }));
      },
    }),
    // Copies the local coding tools' cost records in; records seen before (by their id) are skipped.
    syncFromBrowser: mutation({
      args: { entries: list(any) },
      handler(ctx, { entries }) {
        const organizationId = requireOrg(ctx);
        if (entries.length > 5000) throw new Error("Too many entries in one sync");
        const known = new Set(
          orgRows(ctx, "costEntries")
            .map((e) => e.externalId)
            .filter(Boolean),
        );
        let inserted = 0;
        for (const raw of entries) {
          const entry = cliEntry(raw);
          if (!entry || known.has(entry.externalId)) continue;
          known.add(entry.externalId);
          ctx.db.insert("costEntries", { organizationId, ...entry });
          inserted++;
        }
        return { inserted };
      },
    }),
  },
  seedCostEntries,
);
