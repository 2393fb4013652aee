// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, q, useDevBackend } from "./client";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = Record<string, unknown> & { _id: string };
const day = 86_400_000;

describe("costs, budgets and ROI", () => {
  it("sums the seeded entries into the summary, the daily rows and the split", async () => {
    const c = client();
    await signIn(c);
    const summary = await nextValue<Record<string, number> & { bySource: Record<string, number> }>(c, "costs:getSummary", {}, (v) => v !== null);
    expect(summary.daily).toBeGreaterThan(0);
    expect(summary.weekly).toBeGreaterThan(summary.daily);
    expect(summary.monthly).toBeGreaterThan(summary.weekly);
    expect(Object.keys(summary.bySource).sort()).toEqual(["api", "claude-code-cli", "codex-cli"]);
    const daily = await nextValue<Row[]>(c, "costs:getDailyBreakdown", { days: 7 }, (v) => v.length > 0);
    const week = daily.reduce((s, r) => s + (r.totalCost as number), 0);
    expect(week).toBeCloseTo(summary.weekly, 2);
    const split = await nextValue<Row[]>(c, "costs:getDailyByTaskSource", { sinceDays: 7 }, (v) => v.length > 0);
    expect(split).toHaveLength(7);
    expect(split.some((r) => (r.scheduled as number) > 0)).toBe(true);
  });

  it("syncFromBrowser keeps well-formed unknown entries only", async () => {
    const c = client();
    await signIn(c);
    const good = { id: "cli-1", model: "claude-sonnet-4", source: "claude-code-cli", inputTokens: 10, outputTokens: 5, costUsd: 0.01, timestamp: Date.now() };
    const entries = [good, { ...good, id: "cli-2", costUsd: -1 }, { id: "cli-3" }, "junk", { ...good, id: "cli-4", source: "rm -rf" }];
    expect(await c.mutation(m("costs:syncFromBrowser"), { entries })).toEqual({ inserted: 2 });
    expect(await c.mutation(m("costs:syncFromBrowser"), { entries })).toEqual({ inserted: 0 });
    const bySource = await nextValue<Row[]>(c, "costs:getBySource", { since: Date.now() - day }, (v) => v.length > 0);
    expect(bySource.map((r) => r.source).sort()).toEqual(["api", "claude-code-cli", "codex-cli"]);
  });

  it("flags budgets from spend and threshold; upsert, reset, remove and seed", async () => {
    const c = client();
    await signIn(c);
    const id = await c.mutation(m("budgets:upsert"), { type: "per_agent", scope: "vudezu", limitUsd: 0.01, alertThreshold: 0.8, pauseOnExceed: true });
    const over = (await nextValue<Row[]>(c, "budgets:getCurrent", {}, (v) => v.some((b) => b._id === id))).find((b) => b._id === id)!;
    expect([over.isOverBudget, over.isNearLimit, over.pauseOnExceed]).toEqual([true, false, true]);
    expect(over.percentUsed as number).toBeGreaterThan(100);
    await expect(c.mutation(m("budgets:upsert"), { type: "daily", limitUsd: 0, alertThreshold: 0.8, pauseOnExceed: false })).rejects.toThrow(/above 0/);
    await c.mutation(m("budgets:reset"), { budgetId: id });
    const reset = (await nextValue<Row[]>(c, "budgets:getCurrent", {}, (v) => v.find((b) => b._id === id)?.currentSpend === 0)).find((b) => b._id === id)!;
    expect(reset.isOverBudget).toBe(false);
    for (const b of (await c.query(q("budgets:getCurrent"), {})) as Row[]) await c.mutation(m("budgets:remove"), { budgetId: b._id });
    await c.mutation(m("budgets:seed"), {});
    const seeded = await nextValue<Row[]>(c, "budgets:getCurrent", {}, (v) => v.length > 0);
    expect(seeded.map((b) => b.type)).toEqual(["daily", "weekly", "monthly"]);
  });

  it("a member may not change budgets", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    await expect(c.mutation(m("budgets:seed"), {})).rejects.toThrow(/owner or admin/);
  });

  it("values ROI at 30 minutes per completed task and $75 an hour", async () => {
    const c = client();
    await signIn(c);
    const metrics = await nextValue<Record<string, number>>(c, "roi:getMetrics", { period: "all" }, (v) => v !== null);
    expect(metrics.estimatedHoursSaved).toBe(metrics.tasksCompleted * 0.5);
    expect(metrics.estimatedValueUsd).toBe(metrics.tasksCompleted * 37.5);
    expect(metrics.roiMultiple).toBeCloseTo(metrics.estimatedValueUsd / metrics.totalCostUsd, 1);
    const trends = await nextValue<Row[]>(c, "roi:getTrends", { days: 7 }, (v) => v.length > 0);
    expect(trends).toHaveLength(7);
  });
});
