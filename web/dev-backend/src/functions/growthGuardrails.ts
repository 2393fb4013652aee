import { number, optional, text, boolean } from "./args";
import { currentUser, defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";

// The growth agent's guardrails: the organisation-wide kill switch and each
// publishing account's health with its recorded karma and age.

function account(ctx: Ctx, accountId: string) {
  const row = orgRows(ctx, "growthAccountHealth").find((a) => a.accountId === accountId);
  if (!row) throw new Error(`Account ${accountId} not found`);
  return row;
}

function wholeNonNegative(value: number | undefined, name: string): void {
  if (value !== undefined && (!Number.isInteger(value) || value < 0)) throw new Error(`${name} must be a whole number of at least 0`);
}

export const growthGuardrails = defineModule("growthGuardrails", {
  getKillSwitch: query((ctx) => {
    const user = currentUser(ctx);
    return { on: user ? ctx.db.get("organizations", user.organizationId as string)?.growthKillSwitch === true : false };
  }),
  setKillSwitch: mutation({
    args: { on: boolean },
    handler(ctx, args) {
      ctx.db.patch("organizations", requireOrg(ctx), { growthKillSwitch: args.on });
      return null;
    },
  }),
  listAccountHealth: query((ctx) =>
    orgRows(ctx, "growthAccountHealth")
      .sort((a, b) => a._creationTime - b._creationTime)
      .map(({ accountId, label, platform, status, actionsLast24h, karma, accountAgeDays }) => ({
        accountId,
        label,
        platform,
        status,
        actionsLast24h,
        karma,
        accountAgeDays,
      })),
  ),
  clearAccountFlag: mutation({
    args: { accountId: text },
    handler(ctx, args) {
      ctx.db.patch("growthAccountHealth", account(ctx, args.accountId)._id, { status: "healthy" });
      return null;
    },
  }),
  setAccountWarmup: mutation({
    args: { accountId: text, karma: optional(number), accountAgeDays: optional(number) },
    handler(ctx, args) {
      const row = account(ctx, args.accountId);
      wholeNonNegative(args.karma, "karma");
      wholeNonNegative(args.accountAgeDays, "accountAgeDays");
      ctx.db.patch("growthAccountHealth", row._id, { karma: args.karma, accountAgeDays: args.accountAgeDays });
      return null;
    },
  }),
});
