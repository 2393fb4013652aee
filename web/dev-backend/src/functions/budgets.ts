import { seedBudgets } from "../seed/costs";
import type { Doc } from "../store";
import { recordAudit } from "./auditLogs";
import { boolean, id, number, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

const day = 86_400_000;
const windowMs: Record<string, number> = { daily: day, weekly: 7 * day, monthly: 30 * day };

/** What the budget's scope spent since its window began (and since its last reset). */
function spendOf(ctx: Ctx, b: Doc): number {
  const now = Date.now();
  const since = Math.max(Number(b.resetAt ?? 0), windowMs[String(b.type)] ? now - windowMs[String(b.type)]! : 0);
  const total = orgRows(ctx, "costEntries")
    .filter((e) => Number(e.timestamp) >= since)
    .filter((e) => (b.type === "per_agent" ? e.agentId === b.scope : b.type === "per_task" ? e.taskId === b.scope : true))
    .reduce((s, e) => s + Number(e.costUsd ?? 0), 0);
  return Math.round(total * 100) / 100;
}

export const budgets = defineModule(
  "budgets",
  {
    getCurrent: query((ctx) =>
      orgRows(ctx, "budgets").map((b) => {
        const limitUsd = Number(b.limitUsd);
        const currentSpend = spendOf(ctx, b);
        const percentUsed = limitUsd > 0 ? (currentSpend / limitUsd) * 100 : 0;
        return {
          _id: b._id,
          type: b.type,
          scope: b.scope,
          limitUsd,
          alertThreshold: b.alertThreshold,
          pauseOnExceed: b.pauseOnExceed === true,
          currentSpend,
          percentUsed,
          isOverBudget: percentUsed >= 100,
          isNearLimit: percentUsed < 100 && percentUsed >= Number(b.alertThreshold ?? 0.8) * 100,
        };
      }),
    ),
    // Creates the budget, or replaces the one of the same type and scope.
    upsert: mutation({
      args: {
        type: oneOf("daily", "weekly", "monthly", "per_agent", "per_task"),
        scope: optional(text),
        limitUsd: number,
        alertThreshold: number,
        pauseOnExceed: boolean,
      },
      role: "admin",
      handler(ctx, { type, scope, limitUsd, alertThreshold, pauseOnExceed }) {
        const organizationId = requireOrg(ctx);
        if (!(limitUsd > 0)) throw new Error("The limit must be above 0");
        if (!(alertThreshold >= 0 && alertThreshold <= 1)) throw new Error("The alert threshold must be between 0 and 1");
        const same = orgRows(ctx, "budgets").find((b) => b.type === type && (b.scope ?? null) === (scope ?? null));
        const fields = { type, scope, limitUsd, alertThreshold, pauseOnExceed };
        recordAudit(ctx, "budget_updated", `Set the ${scope ? `${type} budget of ${scope}` : `${type} budget`} to $${limitUsd.toFixed(2)}`);
        if (same) {
          ctx.db.patch("budgets", same._id, fields);
          return same._id;
        }
        return ctx.db.insert("budgets", { organizationId, ...fields, resetAt: 0 });
      },
    }),
    reset: mutation({
      args: { budgetId: id("budgets") },
      role: "admin",
      handler(ctx, { budgetId }) {
        orgDoc(ctx, "budgets", budgetId);
        ctx.db.patch("budgets", budgetId, { resetAt: Date.now() });
        return null;
      },
    }),
    remove: mutation({
      args: { budgetId: id("budgets") },
      role: "admin",
      handler(ctx, { budgetId }) {
        const budget = orgDoc(ctx, "budgets", budgetId);
        ctx.db.delete("budgets", budgetId);
        recordAudit(
          ctx,
          "budget_updated",
          `Removed the ${budget.scope ? `${String(budget.type)} budget of ${String(budget.scope)}` : `${String(budget.type)} budget`}`,
        );
        return null;
      },
    }),
    // A daily, a weekly and a monthly budget, for an organisation that has none.
    seed: mutation({
      role: "admin",
      handler(ctx) {
        const organizationId = requireOrg(ctx);
        if (orgRows(ctx, "budgets").length > 0) return null;
        for (const [type, limitUsd] of [
          ["daily", 25],
          ["weekly", 150],
          ["monthly", 500],
        ] as const) {
          ctx.db.insert("budgets", { organizationId, type, limitUsd, alertThreshold: 0.8, pauseOnExceed: false, resetAt: 0 });
        }
        return null;
      },
    }),
  },
  seedBudgets,
);
