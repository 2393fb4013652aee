import { seedUsage } from "../seed/settingsExecution";
import { defineModule, orgRows, query } from "./registry";

// The organisation's usage in the current period, as the cloud sandbox panel reads it.
export const usage = defineModule(
  "usage",
  {
    getOrgPeriodSummary: query((ctx) => {
      const row = orgRows(ctx, "usagePeriods")[0];
      if (!row) return null;
      return {
        period: row.period,
        taskCount: row.taskCount,
        tokensIn: row.tokensIn,
        tokensOut: row.tokensOut,
        sandboxMinutes: row.sandboxMinutes,
        totalCostUSD: row.totalCostUSD,
        // The cost dashboard's hosted usage
        inferenceCostUSD: row.inferenceCostUSD,
        sandboxCostUSD: row.sandboxCostUSD,
      };
    }),
  },
  seedUsage,
);
