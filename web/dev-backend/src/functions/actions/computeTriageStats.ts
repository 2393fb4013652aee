import { action, defineModule, orgRows, requireOrg } from "../registry";

// Recomputing the triage statistics: the stand-in only stamps the time.
export const actionsComputeTriageStats = defineModule("actions/computeTriageStats", {
  triggerRecompute: action((ctx) => {
    const organizationId = requireOrg(ctx);
    const row = orgRows(ctx, "triageConfigs")[0];
    const lastComputedAt = Date.now();
    if (row) ctx.db.patch("triageConfigs", row._id, { lastComputedAt });
    else ctx.db.insert("triageConfigs", { organizationId, enabled: false, bias: 0.5, overrides: [], lastComputedAt });
    return null;
  }),
});
