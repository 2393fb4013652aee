import { currentUser, defineModule, query } from "./registry";

export const costs = defineModule("costs", {
  getSummary: query((ctx) => {
    if (!currentUser(ctx)) return null;
    return { todayUsd: 3.42, weekUsd: 18.9, monthUsd: 61.25, totalTokens: 1_240_000, daily: 3.42, monthly: 61.25 };
  }),
});
