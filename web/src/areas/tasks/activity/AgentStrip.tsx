import type { Agent } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import { stripOrder } from "./model";
import { AgentStatusDot } from "./AgentStatusDot";
import "./agents.css";

/** The row of agent chips above the board; a chip opens that agent's panel. */
export function AgentStrip({ agents }: { agents: readonly Agent[] }) {
  const { openAgent } = usePageNav();
  return (
    <div data-testid="agent-strip" className="act-strip">
      <span className="act-strip-title">
        Agents <span data-testid="agent-count">{agents.length}</span>
      </span>
      {stripOrder(agents).map((a) => (
        <Button
          key={a._id}
          data-testid="agent-chip"
          data-agent-id={a.agentId}
          data-offline={a.status !== "online" && a.status !== "busy"}
          className="act-strip-chip"
          onClick={() => openAgent(a.agentId)}
        >
          <AgentStatusDot status={a.status} />
          <span>{a.name ?? a.agentId}</span>
          {a.level === "lead" && <span className="act-strip-lead">Lead</span>}
        </Button>
      ))}
    </div>
  );
}
