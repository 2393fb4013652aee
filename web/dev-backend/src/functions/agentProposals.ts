import { seedAgentProposals } from "../seed/agentProposals";
import { defineModule, orgRows, query } from "./registry";

export const agentProposals = defineModule(
  "agentProposals",
  { countPending: query((ctx) => orgRows(ctx, "agentProposals").filter((p) => p.status === "pending").length) },
  seedAgentProposals,
);
