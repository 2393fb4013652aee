import { query, type NoArgs } from "./reference";

export type CostSummary = Record<string, unknown>;

export const costs = {
  getSummary: query<NoArgs, CostSummary | null>("costs:getSummary"),
};
