import { seedTriage } from "../seed/triage";
import { currentUser, defineModule, orgRows, query } from "./registry";

// Data-driven model choice: the organisation's settings and the statistics per task type and model.
export const triage = defineModule(
  "triage",
  {
    getConfig: query((ctx) => {
      if (!currentUser(ctx)) return null;
      const row = orgRows(ctx, "triageConfigs")[0];
      if (!row) return null;
      const { enabled, bias, overrides, lastComputedAt } = row;
      return { enabled: enabled === true, bias, overrides: overrides ?? [], ...(typeof lastComputedAt === "number" ? { lastComputedAt } : {}) };
    }),
    getRecommendations: query((ctx) =>
      orgRows(ctx, "triageRecommendations")
        .map(({ taskType, model, recommended, successRate, avgCostUsd, score, totalTasks }) => ({
          taskType,
          model,
          recommended,
          successRate,
          avgCostUsd,
          score,
          totalTasks,
        }))
        .sort((a, b) => String(a.taskType).localeCompare(String(b.taskType)) || Number(b.score) - Number(a.score)),
    ),
  },
  seedTriage,
);
