import type { Doc } from "../store";
import { number, oneOf } from "./args";
import { defineModule, orgRows, query, type Ctx } from "./registry";

const day = 86_400_000;
/** Human time a completed task saves, and what an hour of it is worth. */
const HOURS_PER_TASK = 0.5;
const USD_PER_HOUR = 75;

const periodArg = oneOf("week", "month", "all");
const sinceOf = (period: "week" | "month" | "all"): number => (period === "week" ? Date.now() - 7 * day : period === "month" ? Date.now() - 30 * day : 0);
const at = (t: Doc): number => Number(t.completedAt ?? t.updatedAt ?? t._creationTime ?? 0);
const round = (v: number, places: number): number => Math.round(v * 10 ** places) / 10 ** places;

function periodTasks(ctx: Ctx, since: number): Doc[] {
  return orgRows(ctx, "tasks").filter((t) => at(t) >= since);
}
function periodCost(ctx: Ctx, since: number, agentId?: string): number {
  return orgRows(ctx, "costEntries")
    .filter((e) => Number(e.timestamp) >= since && (agentId === undefined || e.agentId === agentId))
    .reduce((s, e) => s + Number(e.costUsd ?? 0), 0);
}

// What the agents delivered: 30 minutes of human time per completed task, valued at $75 an hour.
export const roi = defineModule("roi", {
  getMetrics: query({
    args: { period: periodArg },
    handler(ctx, { period }) {
      const since = sinceOf(period);
      const tasks = periodTasks(ctx, since);
      const completed = tasks.filter((t) => t.status === "done").length;
      const failed = tasks.filter((t) => t.status === "failed").length;
      const hours = completed * HOURS_PER_TASK;
      const value = hours * USD_PER_HOUR;
      const cost = periodCost(ctx, since);
      return {
        estimatedHoursSaved: hours,
        estimatedValueUsd: value,
        tasksCompleted: completed,
        tasksTotal: tasks.length,
        tasksFailed: failed,
        successRate: completed + failed > 0 ? round((completed / (completed + failed)) * 100, 1) : 0,
        avgCostPerTask: completed > 0 ? round(cost / completed, 4) : 0,
        totalCostUsd: round(cost, 4),
        roiMultiple: cost > 0 ? round(value / cost, 1) : 0,
        agentUtilization: tasks.length > 0 ? round((tasks.filter((t) => t.assignedTo).length / tasks.length) * 100, 1) : 0,
      };
    },
  }),
  getAgentPerformance: query({
    args: { period: periodArg },
    handler(ctx, { period }) {
      const since = sinceOf(period);
      const tasks = periodTasks(ctx, since);
      return orgRows(ctx, "agents")
        .map((a) => {
          const agentId = String(a.agentId);
          const mine = tasks.filter((t) => t.assignedTo === agentId);
          const completed = mine.filter((t) => t.status === "done").length;
          const failed = mine.filter((t) => t.status === "failed").length;
          const cost = periodCost(ctx, since, agentId);
          return {
            agentId,
            name: a.name ?? agentId,
            avatar: a.avatar,
            color: a.color,
            status: a.status,
            tasksCompleted: completed,
            tasksTotal: mine.length,
            successRate: completed + failed > 0 ? round((completed / (completed + failed)) * 100, 1) : 0,
            avgCostPerTask: completed > 0 ? round(cost / completed, 4) : 0,
            totalCostUsd: round(cost, 4),
          };
        })
        .filter((p) => p.tasksTotal > 0 || p.totalCostUsd > 0)
        .sort((x, y) => y.tasksCompleted - x.tasksCompleted || y.tasksTotal - x.tasksTotal || x.agentId.localeCompare(y.agentId));
    },
  }),
  getTrends: query({
    args: { days: number },
    handler(ctx, { days }) {
      const n = Math.max(1, Math.min(366, Math.floor(days)));
      const now = Date.now();
      const points = Array.from({ length: n }, (_, i) => ({ date: new Date(now - (n - 1 - i) * day).toISOString().slice(0, 10), completed: 0, costUsd: 0 }));
      const byDate = new Map(points.map((p) => [p.date, p]));
      for (const t of orgRows(ctx, "tasks").filter((t) => t.status === "done")) {
        const p = byDate.get(new Date(at(t)).toISOString().slice(0, 10));
        if (p) p.completed++;
      }
      for (const e of orgRows(ctx, "costEntries")) {
        const p = byDate.get(new Date(Number(e.timestamp)).toISOString().slice(0, 10));
        if (p) p.costUsd = round(p.costUsd + Number(e.costUsd ?? 0), 4);
      }
      return points;
    },
  }),
});
