import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** A skill or persona refinement an agent proposes for itself. */
export interface AgentProposal {
  _id: Id;
  /** "skill"; any other value is a persona refinement. */
  kind: string;
  title: string;
  rationale: string;
  body: string;
  agentId: string;
  createdAt: number;
}

export const agentProposals = {
  countPending: query<NoArgs, number>("agentProposals:countPending"),
  // The improvements queue.
  listPending: query<NoArgs, AgentProposal[]>("agentProposals:listPending"),
  accept: mutation<{ id: Id }, null>("agentProposals:accept"),
  reject: mutation<{ id: Id; note?: string }, null>("agentProposals:reject"),
};
