import type { Agent } from "../../frame/backend/api";
import { useThemeTokens } from "../../frame/design";
import { usePageNav } from "../../frame/nav/pageNav";
import { hues, tint } from "../hues";
import { stripOrder } from "./model";
import { StatusDot } from "./StatusDot";

/** The row of agent chips above the board; a chip opens that agent's panel. */
export function AgentStrip({ agents }: { agents: readonly Agent[] }) {
  const t = useThemeTokens();
  const { openAgent } = usePageNav();
  return (
    <div data-testid="agent-strip" style={{ display: "flex", alignItems: "center", gap: 8, padding: "0.75rem 1.5rem", borderBottom: `1px solid ${t.line}`, overflowX: "auto" }}>
      <span style={{ fontSize: 12, fontWeight: 600, color: t.fgSoft, marginRight: 4, whiteSpace: "nowrap" }}>
        Agents <span data-testid="agent-count">{agents.length}</span>
      </span>
      {stripOrder(agents).map((a) => {
        const offline = a.status !== "online" && a.status !== "busy";
        return (
          <button
            key={a._id}
            type="button"
            data-testid="agent-chip"
            data-agent-id={a.agentId}
            onClick={() => openAgent(a.agentId)}
            style={{
              display: "inline-flex",
              alignItems: "center",
              gap: 6,
              padding: "4px 10px",
              borderRadius: 999,
              border: `1px solid ${t.line}`,
              background: t.bgSoft,
              color: offline ? t.fgMuted : t.fg,
              opacity: offline ? 0.5 : 1,
              cursor: "pointer",
              fontSize: 12,
              whiteSpace: "nowrap",
            }}
          >
            <StatusDot status={a.status} />
            <span>{a.name ?? a.agentId}</span>
            {a.level === "lead" && (
              <span style={{ fontSize: 10, fontWeight: 700, padding: "1px 6px", borderRadius: 999, background: tint(hues.amber, 25), color: hues.amber }}>Lead</span>
            )}
          </button>
        );
      })}
    </div>
  );
}
