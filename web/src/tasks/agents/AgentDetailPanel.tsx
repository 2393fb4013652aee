import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { api, type Agent } from "../../frame/backend/api";
import { skip, useMutation, useQuery } from "../../frame/backend/hooks";
import { palette, relativeAge, useThemeTokens } from "../../frame/design";
import { callMessage } from "../../frame/backend/callMessage";
import { hues, tint } from "../hues";
import { filterLogs, isRunning, logFilters, logLabel, logStats, reassignTargets, statsParts, type LogFilter } from "./model";
import { StatusDot } from "./StatusDot";

/** The modal of one agent: pause or resume it, reassign its task, decide its approvals, read its log. */
export function AgentDetailPanel({ agent, onClose }: { agent: Agent; onClose: () => void }) {
  const t = useThemeTokens();
  const task = useQuery(api.tasks.get, agent.currentTaskId ? { id: agent.currentTaskId } : skip);
  const logs = useQuery(api.agentLogs.getByAgent, { agentId: agent.agentId, limit: 200 });
  const approvals = useQuery(api.approvals.listPending, { agentId: agent.agentId }) ?? [];
  const allAgents = useQuery(api.agents.list, {}) ?? [];
  const updateStatus = useMutation(api.agents.updateStatus);
  const assign = useMutation(api.tasks.assign);
  const approve = useMutation(api.approvals.approve);
  const reject = useMutation(api.approvals.reject);

  const [autoScroll, setAutoScroll] = useState(true);
  const [menuOpen, setMenuOpen] = useState(false);
  const [filter, setFilter] = useState<LogFilter>("all");
  const [search, setSearch] = useState("");
  const endRef = useRef<HTMLDivElement>(null);

  const shown = logs ? filterLogs(logs, filter, search) : [];
  useEffect(() => {
    if (autoScroll) endRef.current?.scrollIntoView?.({ behavior: "smooth" });
  }, [autoScroll, logs]);

  // Sent without a waiting state; a failure names itself and the pushed data stays as it was.
  const send = (call: Promise<unknown>) => void call.catch((e: unknown) => toast.error(callMessage(e)));
  const running = isRunning(agent.status);
  const heartbeat = agent.lastHeartbeat !== undefined && Number.isFinite(agent.lastHeartbeat) ? relativeAge(agent.lastHeartbeat) : "";

  return (
    <div data-testid="agent-detail-backdrop" onClick={onClose} style={{ position: "fixed", inset: 0, zIndex: 55, background: `color-mix(in srgb, ${palette.inkBgDeep} 70%, transparent)`, display: "flex", alignItems: "center", justifyContent: "center", padding: 16 }}>
      <div
        role="dialog"
        aria-label="Agent details"
        data-testid="agent-detail-panel"
        data-agent-id={agent.agentId}
        onClick={(e) => e.stopPropagation()}
        style={{ width: "100%", maxWidth: "56rem", maxHeight: "80vh", display: "flex", flexDirection: "column", background: t.bg, color: t.fg, borderRadius: 12, border: `1px solid ${t.line}`, fontFamily: palette.sans, overflow: "hidden" }}
      >
        <header style={{ display: "flex", alignItems: "center", gap: 10, padding: "14px 18px", borderBottom: `1px solid ${t.line}` }}>
          <StatusDot status={agent.status} size={10} />
          <div style={{ minWidth: 0 }}>
            <h2 style={{ margin: 0, fontSize: 17 }}>{agent.name ?? agent.agentId}</h2>
            {agent.persona && <div style={{ fontSize: 12, color: t.fgSoft }}>{agent.persona}</div>}
          </div>
          <button type="button" aria-label="Close" onClick={onClose} style={{ marginLeft: "auto", background: "transparent", border: "none", color: t.fg, fontSize: 20, cursor: "pointer" }}>
            ×
          </button>
        </header>

        <div style={{ padding: "12px 18px", display: "flex", flexDirection: "column", gap: 10 }}>
          <div style={{ display: "flex", gap: 8, position: "relative" }}>
            <button type="button" className="druvo-agent-action" onClick={() => send(updateStatus({ agentId: agent.agentId, status: running ? "offline" : "online" }))} style={actionStyle(t.line, t.fg)}>
              {running ? "Pause Agent" : "Resume Agent"}
            </button>
            {agent.currentTaskId && (
              <div style={{ position: "relative" }}>
                <button type="button" aria-expanded={menuOpen} onClick={() => setMenuOpen((o) => !o)} style={actionStyle(t.line, t.fg)}>
                  Reassign Task
                </button>
                {menuOpen && (
                  <ul role="menu" style={{ position: "absolute", top: "110%", left: 0, width: "10rem", margin: 0, padding: 4, listStyle: "none", background: t.bgSoft, border: `1px solid ${t.line}`, borderRadius: 6, zIndex: 2 }}>
                    {reassignTargets(allAgents, agent.agentId).map((a) => (
                      <li key={a._id}>
                        <button
                          type="button"
                          role="menuitem"
                          onClick={() => {
                            setMenuOpen(false);
                            send(assign({ id: agent.currentTaskId!, assignedTo: a.agentId, assignedBy: "human" }));
                          }}
                          style={{ width: "100%", textAlign: "left", background: "transparent", border: "none", color: t.fg, padding: "4px 6px", cursor: "pointer", fontSize: 12 }}
                        >
                          @{a.agentId}
                        </button>
                      </li>
                    ))}
                  </ul>
                )}
              </div>
            )}
          </div>
          {agent.currentTaskId && task && (
            <div data-testid="agent-task" style={{ fontSize: 13 }}>
              Task: {task.title}
            </div>
          )}
          {approvals.map((a) => (
            <div key={a._id} data-testid="agent-approval" style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 13, padding: "6px 8px", border: `1px solid ${t.line}`, borderRadius: 6 }}>
              <span style={{ flex: 1, minWidth: 0 }}>{a.title}</span>
              <button type="button" onClick={() => send(approve({ id: a._id, approvedBy: "human" }))} style={{ ...actionStyle(hues.green, hues.green), background: tint(hues.green, 15) }}>
                Approve
              </button>
              <button type="button" onClick={() => send(reject({ id: a._id, rejectedBy: "human", reason: "Rejected by user" }))} style={{ ...actionStyle(hues.red, hues.red), background: tint(hues.red, 12) }}>
                Reject
              </button>
            </div>
          ))}
          {logs && logs.length > 0 && (
            <div data-testid="agent-log-stats" style={{ display: "flex", gap: 12, fontSize: 12, color: t.fgSoft }}>
              {statsParts(logStats(logs)).map((p) => (
                <span key={p} style={p.endsWith("errors") ? { color: hues.red } : undefined}>
                  {p}
                </span>
              ))}
            </div>
          )}
          <div style={{ display: "flex", gap: 6, flexWrap: "wrap", alignItems: "center" }}>
            <input
              type="search"
              placeholder="Search logs..."
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              style={{ flex: 1, minWidth: 160, padding: "4px 8px", borderRadius: 6, border: `1px solid ${t.line}`, background: t.bgSoft, color: t.fg }}
            />
            {logFilters.map((f) => (
              <button
                key={f.value}
                type="button"
                aria-pressed={filter === f.value}
                onClick={() => setFilter(f.value)}
                style={{ fontSize: 11, padding: "3px 8px", borderRadius: 6, cursor: "pointer", border: `1px solid ${filter === f.value ? hues.blue : t.line}`, background: filter === f.value ? hues.blue : "transparent", color: filter === f.value ? t.bg : t.fg }}
              >
                {f.label}
              </button>
            ))}
          </div>
        </div>

        <div data-testid="agent-log" style={{ flex: 1, minHeight: 120, overflowY: "auto", margin: "0 18px", borderRadius: 8, background: t.bgDeep, fontFamily: palette.mono, fontSize: 12 }}>
          {logs === undefined ? (
            <p style={{ padding: 12, color: t.fgSoft }}>Loading logs...</p>
          ) : shown.length === 0 ? (
            <div style={{ padding: 16, textAlign: "center", color: t.fgSoft }}>
              <div>{logs.length > 0 ? "No matching logs" : "No logs yet"}</div>
              <div style={{ fontSize: 11, color: t.fgMuted }}>{logs.length > 0 ? "Try adjusting your filters" : "Logs appear when the agent runs"}</div>
            </div>
          ) : (
            shown.map((l) => {
              const label = logLabel(l);
              const err = label.text === "ERR";
              return (
                <div key={l._id} data-testid="agent-log-row" style={{ display: "flex", gap: 8, padding: "3px 8px", background: err ? tint(hues.red, 12) : undefined, color: err ? hues.red : undefined }}>
                  <span style={{ width: "3rem", flexShrink: 0, fontWeight: 700, color: hues[label.hue] }}>{label.text}</span>
                  <span style={{ whiteSpace: "pre-wrap", wordBreak: "break-word", minWidth: 0 }}>{l.content ?? ""}</span>
                </div>
              );
            })
          )}
          <div ref={endRef} />
        </div>

        <footer style={{ display: "flex", alignItems: "center", gap: 12, padding: "10px 18px", fontSize: 12, color: t.fgSoft }}>
          <label style={{ display: "inline-flex", alignItems: "center", gap: 4 }}>
            <input type="checkbox" checked={autoScroll} onChange={(e) => setAutoScroll(e.target.checked)} /> Auto-scroll
          </label>
          <span data-testid="agent-log-foot" style={{ marginLeft: "auto" }}>
            {logs?.length ?? 0} entries{heartbeat !== "" ? ` • Last seen ${heartbeat} ago` : ""}
          </span>
        </footer>
      </div>
    </div>
  );
}

function actionStyle(border: string, color: string) {
  return { fontSize: 12, padding: "4px 12px", borderRadius: 6, border: `1px solid ${border}`, background: "transparent", color, cursor: "pointer" } as const;
}
