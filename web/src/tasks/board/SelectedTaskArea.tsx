import { Component, type ErrorInfo, type ReactNode } from "react";
import { api, type Task } from "../../frame/backend/api";
import { useQuery } from "../../frame/backend/hooks";
import { palette, useThemeTokens } from "../../frame/design";
import { snagText } from "../../frame/page/PageErrorBoundary";
import { AgentQuestionCard } from "../run/AgentQuestionCard";
import { DeviceWaitBanner } from "../../frame/page/shared/DeviceWaitBanner";
import { LiveActivityLog } from "../run/LiveActivityLog";
import { PlanApprovalCard } from "../run/PlanApprovalCard";
import { StatusBadge } from "./Badges";
import { shownTask, shownTitle } from "./model";

export interface SelectedTaskAreaProps {
  selectedId: string;
  tasks: readonly Task[];
  onClose: () => void;
}

/**
 * Where the drawer of the selected task goes. Until the drawer is built a
 * plain panel names the task and shows its run: the device wait, the
 * agent's question, the plan and the live log. Its subscription sits under a boundary of its
 * own: a failing fetch shows a snag card here and leaves the board alone;
 * another task or closing starts afresh.
 */
export function SelectedTaskArea({ selectedId, tasks, onClose }: SelectedTaskAreaProps) {
  return (
    <DrawerBoundary key={selectedId} onClose={onClose}>
      <SelectedTask selectedId={selectedId} tasks={tasks} onClose={onClose} />
    </DrawerBoundary>
  );
}

function SelectedTask({ selectedId, tasks, onClose }: SelectedTaskAreaProps) {
  const fetched = useQuery(api.tasks.get, { id: selectedId });
  const task = shownTask(selectedId, fetched, tasks);
  if (!task) return null;
  return (
    <DrawerPanel onClose={onClose} taskId={task._id}>
      <h2 style={{ margin: "0 0 10px", fontSize: 18 }}>{shownTitle(task.title)}</h2>
      {task.status && <StatusBadge status={task.status} />}
      <DeviceWaitBanner taskId={task._id} targetDeviceId={task.targetDeviceId} status={task.status} executionLockedBy={task.executionLockedBy} />
      <AgentQuestionCard taskId={task._id} question={task.pendingQuestion} />
      <PlanApprovalCard taskId={task._id} />
      <TaskLog taskId={task._id} agentId={task.assignedTo} live={task.status === "in_progress"} />
    </DrawerPanel>
  );
}

function TaskLog({ taskId, agentId, live }: { taskId: string; agentId?: string; live: boolean }) {
  const logs = useQuery(api.agentLogs.getByTask, { taskId, limit: 120 }) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  return <LiveActivityLog logs={logs} isLive={live} agentId={agentId} agentStatus={agents.find((a) => a.agentId === agentId)?.status} />;
}

function DrawerPanel({ taskId, onClose, children }: { taskId?: string; onClose: () => void; children: ReactNode }) {
  const t = useThemeTokens();
  return (
    <aside
      role="dialog"
      aria-label="Task details"
      data-testid="board-open-task"
      data-task-id={taskId}
      style={{ position: "fixed", top: 0, right: 0, bottom: 0, width: 560, maxWidth: "100vw", zIndex: 50, background: t.bg, color: t.fg, borderLeft: `1px solid ${t.line}`, padding: 20, fontFamily: palette.sans, overflowY: "auto" }}
    >
      <button type="button" aria-label="Close" onClick={onClose} style={{ float: "right", cursor: "pointer", background: "transparent", border: "none", color: t.fg, fontSize: 18 }}>
        ×
      </button>
      {children}
    </aside>
  );
}

interface BoundaryProps {
  onClose: () => void;
  children: ReactNode;
}

class DrawerBoundary extends Component<BoundaryProps, { error: unknown }> {
  state = { error: null as unknown };

  static getDerivedStateFromError(error: unknown) {
    return { error: error ?? new Error("unknown error") };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error("[TaskBoard] the selected task failed to load:", error, info.componentStack);
  }

  render(): ReactNode {
    if (this.state.error === null) return this.props.children;
    return (
      <DrawerPanel onClose={this.props.onClose}>
        <div role="alert" data-testid="drawer-error">
          <h2 style={{ margin: "0 0 8px", fontSize: 18 }}>This task hit a snag</h2>
          <p style={{ margin: "0 0 12px", fontSize: 14 }}>{snagText(this.state.error)}</p>
          <button type="button" className="druvo-snag-button" onClick={() => this.setState({ error: null })}>
            Retry
          </button>
        </div>
      </DrawerPanel>
    );
  }
}
