import { useEffect, useState } from "react";
import { api, type Approval, useQuery } from "../../../frame/backend";
import { accentVar, Button, relativeAge, WindowedList, type WindowedRowProps } from "../../../frame/design";
import { ApprovalDetail, Pill } from "./ApprovalDetail";
import { keyAction, kindStyle, priorityStyle, requesterDisplayName, respondedViaBadge, showsPriority, statusStyle } from "./model";
import { useApprovalDecisions } from "./useApprovalDecisions";
import { useApprovalNotifications } from "./useApprovalNotifications";
import "./approvals.css";
import "./diffView.css";

const LIST_LIMIT = 50;
// A request without a description: its title line and its badges.
const ROW_HEIGHT = 72;
const ROW_GAP = 6;

function fromEditable(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName);
}

/** The inbox of requests that wait for a person's decision. */
export default function ApprovalPanel() {
  const [filter, setFilter] = useState<"pending" | "all">("pending");
  const pending = useQuery(api.approvals.listPending, {});
  const all = useQuery(api.approvals.list, filter === "all" ? { limit: LIST_LIMIT } : "skip");
  const agents = useQuery(api.agents.list, {}) ?? [];
  const tasks = useQuery(api.tasks.list, {}) ?? [];
  const decisions = useApprovalDecisions();
  const { sel, patch, select, decide } = decisions;
  const notifications = useApprovalNotifications(pending);
  const rows = (filter === "pending" ? pending : all) ?? [];
  const pendingCount = pending?.length ?? 0;
  const selectedIndex = rows.findIndex((a) => a._id === sel.approval?._id);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const action = keyAction(
        { key: e.key, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey, fromEditable: fromEditable(e.target) },
        { pendingSelected: sel.approval?.status === "pending", fullscreen: sel.fullscreen },
      );
      if (!action) return;
      e.preventDefault();
      if (action === "exitFullscreen") patch({ fullscreen: false });
      else if (action === "fullscreen") patch({ fullscreen: !sel.fullscreen });
      else if (action === "edit") patch({ editing: true, editedText: sel.approval?.content ?? "" });
      else void decide(action === "approve" ? "approved" : "rejected", sel.note);
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [sel, patch, decide]);

  return (
    <div data-testid="page-approvals" className="ap-page">
      <header className="ap-head">
        <div className="ap-grow">
          <h1>Approvals</h1>
          <div className="ap-soft">Review and respond to agent requests</div>
        </div>
        {pendingCount > 0 && <Pill c={accentVar("amber")}>{pendingCount} pending</Pill>}
        <div role="group" aria-label="Filter" className="ap-group">
          {(["pending", "all"] as const).map((f) => (
            <Button key={f} emphasis="soft" kind={filter === f ? "primary" : "plain"} onClick={() => setFilter(f)}>
              {f === "pending" ? "Pending" : "All"}
            </Button>
          ))}
        </div>
        {notifications.canAsk && (
          <Button emphasis="soft" kind="quiet" title="Enable browser notifications for new approvals" onClick={() => void notifications.ask()}>
            Enable Notifications
          </Button>
        )}
      </header>
      <div className="ap-columns">
        {rows.length === 0 ? (
          <ul aria-label="Requests" className="ap-list ap-list-empty">
            <li className="ap-nothing">
              <div aria-hidden="true" className="ap-nothing-icon">
                ✨
              </div>
              {filter === "pending" ? "No pending approvals" : "No approvals yet"}
            </li>
          </ul>
        ) : (
          <WindowedList
            as="ul"
            scroll="parent"
            aria-label="Requests"
            className="ap-list"
            count={rows.length}
            rowKey={(i) => rows[i]!._id}
            estimateHeight={ROW_HEIGHT}
            gap={ROW_GAP}
            keep={selectedIndex >= 0 ? [selectedIndex] : undefined}
            renderRow={(i, row) => {
              const a = rows[i]!;
              return (
                <ApprovalRow
                  row={row}
                  approval={a}
                  selected={sel.approval?._id === a._id}
                  onSelect={() => select(a)}
                  agents={agents}
                  taskTitle={a.taskId ? tasks.find((x) => x._id === a.taskId)?.title : undefined}
                />
              );
            }}
          />
        )}
        {sel.approval ? (
          <ApprovalDetail decisions={decisions} agents={agents} tasks={tasks} />
        ) : (
          rows.length > 0 && (
            <div className="ap-choose">
              <div aria-hidden="true" className="ap-choose-icon">
                📋
              </div>
              <div className="ap-choose-title">Select an Approval</div>
              <div>Choose a request from the list to review</div>
            </div>
          )
        )}
      </div>
    </div>
  );
}

function ApprovalRow({
  row,
  approval: a,
  selected,
  onSelect,
  agents,
  taskTitle,
}: {
  row: WindowedRowProps;
  approval: Approval;
  selected: boolean;
  onSelect: () => void;
  agents: Parameters<typeof requesterDisplayName>[1];
  taskTitle?: string;
}) {
  const kind = kindStyle(a.type);
  const status = statusStyle(a.status);
  const via = respondedViaBadge(a);
  const priority = a.status === "pending" && showsPriority(a.priority) ? priorityStyle(a.priority) : null;
  return (
    <li {...row}>
      <Button className="ap-row" data-testid="approval-row" aria-pressed={selected} onClick={onSelect}>
        <div className="ap-row-top">
          <span aria-hidden="true">{kind.icon}</span>
          <span className="ap-row-title">
            {taskTitle && <span className="ap-row-task">Task: {taskTitle}</span>}
            <span className="ap-row-name">{a.title}</span>
          </span>
          {priority && (
            <Pill c={priority.color} solid={priority.solid} pulse={priority.pulse}>
              {priority.label}
            </Pill>
          )}
        </div>
        {a.description && <div className="ap-row-description">{a.description}</div>}
        <div className="ap-row-badges">
          <Pill c={kind.color}>{kind.label}</Pill>
          <Pill c={status.color}>
            {status.icon} {status.label}
          </Pill>
          {a.estimatedCostUsd !== undefined && <span>~${a.estimatedCostUsd.toFixed(2)}</span>}
          {(a.retryCount ?? 0) > 0 && <span>Retry #{a.retryCount}</span>}
          {via && (
            <span>
              {via.icon} {via.label}
            </span>
          )}
          <span className="ap-muted">
            by {requesterDisplayName(a.requestedBy, agents)}
            {a.createdAt !== undefined && ` · ${relativeAge(a.createdAt, { addSuffix: true })}`}
          </span>
        </div>
      </Button>
    </li>
  );
}
