import { useEffect, useRef } from "react";
import { api, type Agent, type AgentLog, type Device, type Project, type Task, type TaskMessage, skip, useQuery } from "../../../frame/backend";
import { Button, Menu, relativeAge } from "../../../frame/design";
import { statusSteps, statusTransitions, type TaskStatus } from "../common/model";
import { PropertyEditors } from "../editors/PropertyEditors";
import { LiveActivityLog } from "../run/LiveActivityLog";
import { PlanApprovalCard } from "../run/PlanApprovalCard";
import { AgentOutputCard } from "./AgentOutputCard";
import { CollaborationPanel } from "./CollaborationPanel";
import { fallbackPlan, hasCompletion, quickAssignOrder, recurringLabel } from "./model";
import { TitleEditor } from "./TitleEditor";
import type { DrawerActions } from "./useDrawerActions";

export interface DetailsTabProps {
  task: Task;
  logs: AgentLog[] | undefined;
  messages: TaskMessage[] | undefined;
  agents: readonly Agent[];
  projects: Project[] | undefined;
  devices: Device[] | undefined;
  executorLabel: string | undefined;
  actions: DrawerActions;
  quickAssignOpen: boolean;
  statusMenuOpen: boolean;
  onQuickAssign: (open: boolean) => void;
  onStatusMenu: (open: boolean) => void;
  onOpenDeliverable: () => void;
  onFileClick: (path: string) => void;
  onRequestChanges: () => void;
  onImplementFixes: () => void;
  onStatus: (status: string) => void;
}

/** Where a user steers the task: title, schedule, stepper, actions, output, plan, live log and the editors. */
export function DetailsTab(props: DetailsTabProps) {
  const { task, logs, messages, agents, projects, devices, executorLabel, actions, quickAssignOpen, statusMenuOpen } = props;
  const id = task._id;
  const status = task.status ?? "";
  const completion = hasCompletion(logs);
  const tracks = useQuery(api.parallelSwarm.getTaskTracks, task.executionMode === "collaborative" ? { taskId: id } : skip);
  const assignee = useQuery(api.agents.getByAgentId, task.assignedTo ? { agentId: task.assignedTo } : skip);
  const endRef = useRef<HTMLDivElement>(null);
  // New log entries bring the end of the live log into view; the first
  // answer does not, so a task opens at its top.
  const logCount = logs?.length;
  const seenCount = useRef<number | undefined>(undefined);
  useEffect(() => {
    if (seenCount.current !== undefined && logCount !== seenCount.current) endRef.current?.scrollIntoView?.({ behavior: "smooth", block: "end" });
    seenCount.current = logCount;
  }, [logCount]);

  const now = Date.now();
  const schedule = task.schedule;
  const stepAt = statusSteps.findIndex((s) => s.status === status);
  const moves = Object.hasOwn(statusTransitions, status) ? statusTransitions[status as TaskStatus] : [];
  const waiting = status === "backlog" || status === "todo";

  return (
    <div className="drawer-details">
      <TitleEditor key={id} task={task} onSave={actions.saveTitle} />
      {task.scheduledAt !== undefined && task.scheduledAt > now && <p className="tc-hint">Scheduled for {new Date(task.scheduledAt).toLocaleString()}</p>}
      {schedule?.type === "recurring" && (
        <p className="tc-hint" data-testid="recurring-line">
          Recurring every {recurringLabel(schedule.intervalMinutes)}
          {schedule.runCount !== undefined && ` · Run #${schedule.runCount}${schedule.maxRuns !== undefined ? ` / ${schedule.maxRuns}` : ""}`}
          {schedule.enabled === false && " · Paused"}
        </p>
      )}
      <ol className="drawer-stepper" aria-label="Status steps">
        {statusSteps.map((s, i) => (
          <li
            key={s.status}
            data-state={i === stepAt ? "current" : stepAt >= 0 && i < stepAt ? "done" : "plain"}
            aria-current={i === stepAt ? "step" : undefined}
          >
            {i > 0 && <span className="drawer-connector" aria-hidden="true" />}
            <span className="drawer-step">{s.label}</span>
          </li>
        ))}
      </ol>
      <div className="drawer-actions">
        {waiting && !task.executionLockedBy && (
          <span className="drawer-anchor">
            <Menu
              buttonProps={{ className: "drawer-button" }}
              button="Quick Assign"
              open={quickAssignOpen}
              onOpenChange={(open) => {
                props.onStatusMenu(false);
                props.onQuickAssign(open);
              }}
              menuLabel="Quick Assign"
              menuClassName="editor-menu"
              empty={<div className="tc-hint drawer-menu-note">No agents available</div>}
              items={quickAssignOrder(agents).map((a) => ({ key: a.agentId, label: `@${a.agentId}`, onSelect: () => void actions.quickAssign(id, a.agentId) }))}
            />
          </span>
        )}
        {task.persistent && status === "in_progress" && (
          <Button className="drawer-button" onClick={() => void actions.stopPersistent(id)}>
            Stop After Current Cycle
          </Button>
        )}
        {moves.map((m) => (
          <Button key={m.to} className={m.to === "in_progress" ? "drawer-primary" : "drawer-button"} onClick={() => props.onStatus(m.to)}>
            {m.label}
          </Button>
        ))}
        {waiting && (
          <Button className="drawer-button" title="Break this task down and run with multiple agents in parallel" onClick={() => void actions.runAgentic(task)}>
            Run Agentic
          </Button>
        )}
        {completion && (
          <Button className="drawer-button" onClick={props.onRequestChanges}>
            Request Changes
          </Button>
        )}
        {status === "review" && completion && (
          <Button className="drawer-button" onClick={props.onImplementFixes}>
            Implement Fixes
          </Button>
        )}
      </div>
      {task.lastAction && (
        <div className="drawer-last" data-testid="last-action">
          Last action: <strong>{task.lastAction.type}</strong>
          {task.lastAction.timestamp !== undefined && <span className="tc-hint"> {relativeAge(task.lastAction.timestamp, { addSuffix: true })}</span>}
          {task.lastAction.agentId && <span> by @{task.lastAction.agentId}</span>}
          <Button className="drawer-button" onClick={() => void actions.revert(id)}>
            Revert
          </Button>
        </div>
      )}
      {task.executionMode === "collaborative" && tracks && <CollaborationPanel task={task} tracks={tracks} projects={projects} actions={actions} />}
      {logs !== undefined && (
        <AgentOutputCard
          task={task}
          logs={logs}
          messages={messages}
          onOpenDeliverable={props.onOpenDeliverable}
          onFileClick={props.onFileClick}
          onRerun={() => void actions.rerun(id)}
        />
      )}
      <h3 className="drawer-subheading">Plan (read full · approve before implement)</h3>
      <PlanApprovalCard taskId={id} fallbackPlan={fallbackPlan(logs ?? [])} />
      <h3 className="drawer-subheading">What the agent is doing</h3>
      <LiveActivityLog
        logs={logs ?? []}
        isLive={status === "in_progress" || status === "testing"}
        executorLabel={executorLabel}
        agentId={assignee?.agentId ?? task.assignedTo}
        agentStatus={assignee?.status}
      />
      <div ref={endRef} data-testid="log-end" />
      <PropertyEditors task={task} agents={agents} projects={projects} devices={devices} statusMenuOpen={statusMenuOpen} onStatusMenu={props.onStatusMenu} />
    </div>
  );
}
