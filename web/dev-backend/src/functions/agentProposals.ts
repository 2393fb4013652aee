import { seedAgentProposals } from "../seed/agentProposals";
import { id, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, type Ctx } from "./registry";

// The improvements queue: skills and persona refinements the agents propose;
// a person accepts (appended to the agent's persona) or rejects each.
const pending = (ctx: Ctx) => orgRows(ctx, "agentProposals").filter((p) => p.status === "pending");

function pendingProposal(ctx: Ctx, proposalId: string) {
  const p = orgDoc(ctx, "agentProposals", proposalId);
  if (p.status !== "pending") throw new Error("This proposal has already been decided");
  return p;
}

export const agentProposals = defineModule(
  "agentProposals",
  {
    countPending: query((ctx) => orgRows(ctx, "agentProposals").filter((p) => p.status === "pending").length),
    // The improvements queue.
    listPending: query((ctx) => pending(ctx).sort((a, b) => (Number(b.createdAt) || 0) - (Number(a.createdAt) || 0))),
    accept: mutation({
      args: { id: id("agentProposals") },
      handler(ctx, args) {
        const p = pendingProposal(ctx, args.id);
        const agent = orgRows(ctx, "agents").find((a) => a.agentId === p.agentId);
        if (agent && typeof p.body === "string") {
          const persona = typeof agent.persona === "string" && agent.persona !== "" ? `${agent.persona}\n\n` : "";
          ctx.db.patch("agents", agent._id, { persona: `${persona}${p.body}` });
        }
        ctx.db.patch("agentProposals", args.id, { status: "accepted" });
        return null;
      },
    }),
    reject: mutation({
      args: { id: id("agentProposals"), note: optional(text) },
      handler(ctx, args) {
        pendingProposal(ctx, args.id);
        ctx.db.patch("agentProposals", args.id, { status: "rejected", note: args.note });
        return null;
      },
    }),
  },
  seedAgentProposals,
);
