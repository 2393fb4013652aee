import { api } from "../frame/backend/api";
import { useQuery } from "../frame/backend/hooks";

// The agent strip above the board. Not built yet.
export function AgentStrip() {
  const agents = useQuery(api.agents.list, {}) ?? [];
  return <div style={{ padding: "0.75rem 1.5rem", fontSize: 12, opacity: 0.7 }}>{agents.length} agents · agent strip not built yet</div>;
}
