import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { AgentStrip as Strip } from "../agents/AgentStrip";

/** The agent strip over the board, fed by the organisation's agent list (shared with the shell's subscription). */
export function AgentStrip() {
  const agents = useQuery(api.agents.list, {}) ?? [];
  return <Strip agents={agents} />;
}
