import { query, type NoArgs } from "./reference";

export type CostSummary = Record<string, unknown> & {
  /** Spend of the current day, US dollars. */
  daily?: number;
  /** Spend of the current month, US dollars. */
  monthly?: number;
};

export const costs = {
  getSummary: query<NoArgs, CostSummary | null>("costs:getSummary"),
};
