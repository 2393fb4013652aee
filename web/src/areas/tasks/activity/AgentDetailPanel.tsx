import { useEffect, useRef, useState } from "react";
import { api, type Agent, skip, useMutation, useQuery, runCall } from "../../../frame/backend";
import { Button, Checkbox, Dialog, Empty, Loading, Menu, relativeAge, TextField } from "../../../frame/design";
import { filterLogs, isRunning, logFilters, logLabel, logStats, reassignTargets, statsParts, type LogFilter } from "./model";
import { AgentStatusDot } from "./AgentStatusDot";
import "./agents.css";

/** The modal of one agent: pause or resume it, reassign its task, decide its approvals, read its log. */
export function AgentDetailPanel({ agent, onClose }: { agent: Agent; onClose: () => void }) {
  const task = useQuery(api.tasks.get, agent.currentTaskId ? { id: agent.currentTaskId } : skip);
  const logs = useQuery(api.agentLogs.getByAgent, { agentId: agent.agentId, limit: 200 });
  const approvals = useQuery(api.approvals.listPending, { agentId: agent.agentId }) ?? [];
  const allAgents = useQuery(api.agents.list, {}) ?? [];
  const updateStatus = useMutation(api.agents.updateStatus);
  const assign = useMutation(api.tasks.assign);
  const approve = useMutation(api.approvals.approve);
  const reject = useMutation(api.approvals.reject);

  const [autoScroll, setAutoScroll] = useState(true);
  const [filter, setFilter] = useState<LogFilter>("all");
  const [search, setSearch] = useState("");
  const endRef = useRef<HTMLDivElement>(null);

  const shown = logs ? filterLogs(logs, filter, search) : [];
  useEffect(() => {
    if (autoScroll) endRef.current?.scrollIntoView?.({ behavior: "smooth" });
  }, [autoScroll, logs]);

  // Sent without a waiting state; a failure names itself and the pushed data stays as it was.
  const send = (call: () => Promise<unknown>) => void runCall(call, { fallback: "Something went wrong" });
  const running = isRunning(agent.status);
  const heartbeat = agent.lastHeartbeat !== undefined && Number.isFinite(agent.lastHeartbeat) ? relativeAge(agent.lastHeartbeat) : "";

  return (
    <Dialog title="Agent details" bare width={896} testId="agent-detail" className="act-agent-dialog" onClose={onClose}>
      <div data-testid="agent-detail-panel" data-agent-id={agent.agentId} className="act-agent-panel">
        <header className="act-agent-head">
          <AgentStatusDot status={agent.status} size={10} />
          <div className="act-agent-name">
            <h2>{agent.name ?? agent.agentId}</h2>
            {agent.persona && <div className="act-agent-persona">{agent.persona}</div>}
          </div>
          <Button className="act-agent-close" aria-label="Close" onClick={onClose}>
            ×
          </Button>
        </header>

        <div className="act-agent-body">
          <div className="act-agent-actions">
            <Button className="act-agent-action" onClick={() => send(() => updateStatus({ agentId: agent.agentId, status: running ? "offline" : "online" }))}>
              {running ? "Pause Agent" : "Resume Agent"}
            </Button>
            {agent.currentTaskId && (
              <div className="act-agent-anchor">
                <Menu
                  buttonProps={{ className: "act-agent-action" }}
                  button="Reassign Task"
                  menuClassName="act-agent-menu"
                  items={reassignTargets(allAgents, agent.agentId).map((a) => ({
                    key: a._id,
                    label: `@${a.agentId}`,
                    onSelect: () => send(() => assign({ id: agent.currentTaskId!, assignedTo: a.agentId, assignedBy: "human" })),
                  }))}
                />
              </div>
            )}
          </div>
          {agent.currentTaskId && task && (
            <div data-testid="agent-task" className="act-agent-task">
              Task: {task.title}
            </div>
          )}
          {approvals.map((a) => (
            <div key={a._id} data-testid="agent-approval" className="act-agent-approval">
              <span className="act-agent-approval-title">{a.title}</span>
              <Button className="act-agent-action" data-hue="green" onClick={() => send(() => approve({ id: a._id, approvedBy: "human" }))}>
                Approve
              </Button>
              <Button
                className="act-agent-action"
                data-hue="red"
                onClick={() => send(() => reject({ id: a._id, rejectedBy: "human", reason: "Rejected by user" }))}
              >
                Reject
              </Button>
            </div>
          ))}
          {logs && logs.length > 0 && (
            <div data-testid="agent-log-stats" className="act-agent-stats">
              {statsParts(logStats(logs)).map((p) => (
                <span key={p} data-errors={p.endsWith("errors") || undefined}>
                  {p}
                </span>
              ))}
            </div>
          )}
          <div className="act-agent-filters">
            <TextField
              label="Search logs"
              hideLabel
              type="search"
              placeholder="Search logs..."
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              fieldClassName="act-agent-search"
              className="act-agent-search-input"
            />
            {logFilters.map((f) => (
              <Button key={f.value} className="act-agent-filter" aria-pressed={filter === f.value} onClick={() => setFilter(f.value)}>
                {f.label}
              </Button>
            ))}
          </div>
        </div>

        <div data-testid="agent-log" className="act-agent-log">
          {logs === undefined ? (
            <Loading label="Loading logs..." className="act-agent-loading" />
          ) : shown.length === 0 ? (
            <Empty className="act-agent-empty">
              <span>{logs.length > 0 ? "No matching logs" : "No logs yet"}</span>
              <span className="act-agent-empty-hint">{logs.length > 0 ? "Try adjusting your filters" : "Logs appear when the agent runs"}</span>
            </Empty>
          ) : (
            shown.map((l) => {
              const label = logLabel(l);
              return (
                <div key={l._id} data-testid="agent-log-row" data-error={label.text === "ERR" || undefined} className="act-agent-log-row">
                  <span className="act-agent-log-label" data-hue={label.hue}>
                    {label.text}
                  </span>
                  <span className="act-agent-log-text">{l.content ?? ""}</span>
                </div>
              );
            })
          )}
          <div ref={endRef} />
        </div>

        <footer className="act-agent-foot">
          <Checkbox className="act-agent-autoscroll" checked={autoScroll} onChange={setAutoScroll} label="Auto-scroll" />
          <span data-testid="agent-log-foot" className="act-agent-count">
            {logs?.length ?? 0} entries{heartbeat !== "" ? ` • Last seen ${heartbeat} ago` : ""}
          </span>
        </footer>
      </div>
    </Dialog>
  );
}
