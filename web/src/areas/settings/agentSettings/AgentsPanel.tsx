import { api, useQuery } from "../../../frame/backend";
import { SuperagentPanel } from "../superagent/SuperagentPanel";
import { McpToolsSection } from "./McpToolsSection";
import "./agents.css";

// The "Agents & Skills" tab: the agents' MCP launch entries, then Duvoviride.
export default function AgentsPanel() {
  const me = useQuery(api.users.me, {});
  const isAdmin = me?.role === "owner" || me?.role === "admin";
  return (
    <>
      <McpToolsSection />
      <SuperagentPanel isAdmin={isAdmin} />
    </>
  );
}
