import { seedCredits } from "../seed/costs";
import { number, optional } from "./args";
import { defineModule, orgRows, query } from "./registry";

// The organisation's credits (one credit per US cent): the balance and its ledger.
export const credits = defineModule(
  "credits",
  {
    getMyBalance: query((ctx) => {
      const row = orgRows(ctx, "creditBalances")[0];
      return row ? { balance: row.balance, monthlyGrant: row.monthlyGrant, resetAt: row.resetAt } : null;
    }),
    getLedger: query({
      args: { limit: optional(number) },
      handler: (ctx, { limit }) =>
        orgRows(ctx, "creditLedger")
          .sort((a, b) => Number(b.createdAt) - Number(a.createdAt))
          .slice(0, Math.max(0, Math.min(500, limit ?? 100)))
          .map((e) => ({ _id: e._id, kind: e.kind, delta: e.delta, source: e.source, note: e.note, createdAt: e.createdAt })),
    }),
  },
  seedCredits,
);
