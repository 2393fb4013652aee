import { seedApprovals } from "../seed/approvals";
import { defineModule, orgRows, query } from "./registry";

export const approvals = defineModule(
  "approvals",
  { listPending: query((ctx) => orgRows(ctx, "approvals").filter((a) => a.status === "pending")) },
  seedApprovals,
);
