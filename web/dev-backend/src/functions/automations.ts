import { seedAutomations } from "../seed/costs";
import { defineModule, orgRows, query } from "./registry";

// The organisation's automations.
export const automations = defineModule("automations", {
  list: query((ctx) =>
    orgRows(ctx, "automations").map((a) => ({
      _id: a._id, name: a.name, description: a.description, enabled: a.enabled === true,
      runCount: a.runCount, lastRunAt: a.lastRunAt, trigger: a.trigger,
    })),
  ),
}, seedAutomations);
