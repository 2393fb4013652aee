import { query, type NoArgs } from "./reference";

/** The organisation's usage in the current period; a missing figure counts as 0. */
export interface OrgPeriodSummary {
  period?: string;
  taskCount?: number;
  tokensIn?: number;
  tokensOut?: number;
  sandboxMinutes?: number;
  totalCostUSD?: number;
  inferenceCostUSD?: number;
  sandboxCostUSD?: number;
}

export const usage = {
  getOrgPeriodSummary: query<NoArgs, OrgPeriodSummary | null>("usage:getOrgPeriodSummary"),
};
