import { query, type NoArgs } from "./reference";

export const agentProposals = {
  countPending: query<NoArgs, number>("agentProposals:countPending"),
};
