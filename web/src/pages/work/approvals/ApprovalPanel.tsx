import { useEffect, useState } from "react";
import { api, type Approval } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { palette, relativeAge, useThemeTokens, WindowedList, type WindowedRowProps } from "../../../frame/design";
import { Button } from "../projects/ui";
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
const LIST_STYLE = { flex: "1 1 320px", minWidth: 0, listStyle: "none", margin: 0, padding: 0 } as const;

function fromEditable(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName);
}

/** The inbox of requests that wait for a person's decision. */
export default function ApprovalPanel() {
  const t = useThemeTokens();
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
    <div data-testid="page-approvals" style={{ display: "grid", gap: 14, color: t.fg, fontFamily: palette.sans }}>
      <header style={{ display: "flex", gap: 10, alignItems: "center", flexWrap: "wrap" }}>
        <div style={{ flex: 1 }}>
          <h1 style={{ margin: 0, fontSize: 22 }}>Approvals</h1>
          <div style={{ fontSize: 13, color: t.fgSoft }}>Review and respond to agent requests</div>
        </div>
        {pendingCount > 0 && <Pill c={palette.amber}>{pendingCount} pending</Pill>}
        <div role="group" aria-label="Filter" style={{ display: "inline-flex", gap: 4 }}>
          {(["pending", "all"] as const).map((f) => (
            <Button key={f} kind={filter === f ? "primary" : "plain"} onClick={() => setFilter(f)}>
              {f === "pending" ? "Pending" : "All"}
            </Button>
          ))}
        </div>
        {notifications.canAsk && (
          <Button kind="quiet" title="Enable browser notifications for new approvals" onClick={() => void notifications.ask()}>
            Enable Notifications
          </Button>
        )}
      </header>
      <div style={{ display: "flex", gap: 12, alignItems: "flex-start", flexWrap: "wrap" }}>
        {rows.length === 0 ? (
          <ul aria-label="Requests" style={{ ...LIST_STYLE, display: "grid", gap: ROW_GAP }}>
            <li style={{ textAlign: "center", padding: 24, color: t.fgMuted, border: `1px dashed ${t.line}`, borderRadius: 12 }}>
              <div aria-hidden="true" style={{ fontSize: 24 }}>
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
            style={LIST_STYLE}
            count={rows.length}
            rowKey={(i) => rows[i]!._id}
            estimateHeight={ROW_HEIGHT}
            gap={ROW_GAP}
            keep={selectedIndex >= 0 ? [selectedIndex] : undefined}
            renderRow={(i, row) => {
              const a = rows[i]!;
              return <ApprovalRow row={row} approval={a} selected={sel.approval?._id === a._id} onSelect={() => select(a)} agents={agents} taskTitle={a.taskId ? tasks.find((x) => x._id === a.taskId)?.title : undefined} />;
            }}
          />
        )}
        {sel.approval ? (
          <ApprovalDetail decisions={decisions} agents={agents} tasks={tasks} />
        ) : (
          rows.length > 0 && (
            <div style={{ flex: "2 1 420px", textAlign: "center", padding: 40, color: t.fgMuted, border: `1px dashed ${t.line}`, borderRadius: 12 }}>
              <div aria-hidden="true" style={{ fontSize: 28 }}>
                📋
              </div>
              <div style={{ fontWeight: 600, color: t.fg }}>Select an Approval</div>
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
  const t = useThemeTokens();
  const kind = kindStyle(a.type);
  const status = statusStyle(a.status);
  const via = respondedViaBadge(a);
  const priority = a.status === "pending" && showsPriority(a.priority) ? priorityStyle(a.priority) : null;
  return (
    <li {...row}>
      <button
        type="button"
        data-testid="approval-row"
        aria-pressed={selected}
        onClick={onSelect}
        style={{ width: "100%", textAlign: "left", font: "inherit", color: t.fg, padding: "10px 12px", borderRadius: 10, border: `1px solid ${selected ? palette.blue : t.line}`, background: selected ? t.bg : t.bgSoft, cursor: "pointer", display: "grid", gap: 4 }}
      >
        <div style={{ display: "flex", gap: 6, alignItems: "center" }}>
          <span aria-hidden="true">{kind.icon}</span>
          <span style={{ flex: 1, minWidth: 0 }}>
            {taskTitle && <span style={{ display: "block", fontSize: 11, color: t.fgMuted }}>Task: {taskTitle}</span>}
            <span style={{ fontWeight: 600, fontSize: 13 }}>{a.title}</span>
          </span>
          {priority && (
            <Pill c={priority.color} solid={priority.solid} pulse={priority.pulse}>
              {priority.label}
            </Pill>
          )}
        </div>
        {a.description && <div style={{ fontSize: 12, color: t.fgSoft, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>{a.description}</div>}
        <div style={{ display: "flex", gap: 6, flexWrap: "wrap", alignItems: "center", fontSize: 11 }}>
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
          <span style={{ color: t.fgMuted }}>
            by {requesterDisplayName(a.requestedBy, agents)}
            {a.createdAt !== undefined && ` · ${relativeAge(a.createdAt, { addSuffix: true })}`}
          </span>
        </div>
      </button>
    </li>
  );
}
