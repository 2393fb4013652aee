import type { Agent } from "../frame/backend/api";
import { palette } from "../frame/design/palette";

// The detail panel of one agent. Not built yet beyond its name and close.
export function AgentDetailPanel({ agent, onClose }: { agent: Agent; onClose: () => void }) {
  return (
    <div
      role="dialog"
      aria-label="Agent details"
      data-testid="agent-detail-panel"
      data-agent-id={agent.agentId}
      style={{ position: "fixed", top: 0, right: 0, bottom: 0, width: 380, zIndex: 55, background: palette.creamSoft, color: palette.ink, borderLeft: `1px solid ${palette.inkLine}`, padding: 20 }}
    >
      <button type="button" aria-label="Close" onClick={onClose} style={{ float: "right" }}>
        ✕
      </button>
      <h2 style={{ marginTop: 0 }}>{agent.name ?? agent.agentId}</h2>
      <p style={{ fontFamily: "monospace", fontSize: 12 }}>{agent.agentId}</p>
      <p style={{ opacity: 0.7 }}>The agent panel is not built yet.</p>
    </div>
  );
}
