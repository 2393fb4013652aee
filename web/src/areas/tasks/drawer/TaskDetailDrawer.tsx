import { useEffect, useId, useRef, useState } from "react";
import { api, type Agent, type Device, type Project, type Task, skip, useQuery } from "../../../frame/backend";
import { Drawer, TabList, TabPanel } from "../../../frame/design";
import { AgentChat, type AgentChatHandle } from "../../../frame/page/chat";
import { shownTask } from "../common/model";
import { useSetTaskStatus } from "../common/setTaskStatus";
import { CollabCodeView } from "../code/CollabCodeView";
import { GitChangesView } from "../code/GitChangesView";
import { DeliverablesView } from "../deliverables/DeliverablesView";
import { DrawerPreview } from "../deliverables/DrawerPreview";
import { WorkspaceFileViewer } from "../deliverables/WorkspaceFileViewer";
import { AgentQuestionCard } from "../run/AgentQuestionCard";
import { PlanApprovalCard } from "../run/PlanApprovalCard";
import { DetailsTab } from "./DetailsTab";
import { DrawerHeader } from "./DrawerHeader";
import { ImplementFixesDialog } from "./ImplementFixesDialog";
import { IterationHistory } from "./IterationHistory";
import { drawerWidthRule, executorLabel, hasCompletion, newestCompletion, nextTab, shownTabs, showsIterations, type DrawerTab, type TabFacts } from "./model";
import { useDrawerActions } from "./useDrawerActions";
import "./drawer.css";

export interface TaskDetailDrawerProps {
  selectedId: string;
  tasks: readonly Task[];
  agents: readonly Agent[];
  projects: Project[] | undefined;
  devices: Device[] | undefined;
  executorMode: string | undefined;
  order: readonly Task[];
  onSelect: (id: string) => void;
  onClose: () => void;
}

const CHAT_FOCUS_DELAY = 150;

/** The workspace of one task, sliding in over the board: header, tabs, steering, output, chat and editors. */
export function TaskDetailDrawer(props: TaskDetailDrawerProps) {
  const { selectedId, tasks, agents, projects, devices, order, onSelect, onClose } = props;
  const fetched = useQuery(api.tasks.get, { id: selectedId });
  const logs = useQuery(api.agentLogs.getByTask, { taskId: selectedId, limit: 120 });
  const messages = useQuery(api.messages.listByTask, { taskId: selectedId });
  const task = shownTask(selectedId, fetched, tasks);
  const iterations = useQuery(api.tasks.listIterations, task && showsIterations(task) ? { taskId: task._id } : skip);
  const actions = useDrawerActions();
  const setTaskStatus = useSetTaskStatus();

  const [tab, setTab] = useState<DrawerTab>("details");
  const tabsId = useId();
  const [expanded, setExpanded] = useState(false);
  const [quickAssignOpen, setQuickAssignOpen] = useState(false);
  const [statusMenuOpen, setStatusMenuOpen] = useState(false);
  const [fixes, setFixes] = useState<{ findings: string; instructions: string } | null>(null);
  const [viewerPath, setViewerPath] = useState<string | null>(null);
  const chatRef = useRef<AgentChatHandle>(null);
  const seen = useRef<TabFacts | undefined>(undefined);
  const focusTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const completion = hasCompletion(logs);
  const status = task?.status;
  useEffect(() => {
    if (!task) return;
    const facts: TabFacts = { taskId: task._id, status, completion };
    const before = seen.current;
    seen.current = facts;
    setTab((current) => nextTab(current, before, facts));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `task` is a new object on every read; its id, status and completion choose the tab
  }, [task?._id, status, completion]);
  useEffect(() => () => clearTimeout(focusTimer.current), []);

  if (!task) return null;

  const close = () => {
    setQuickAssignOpen(false);
    setStatusMenuOpen(false);
    setExpanded(false);
    onClose();
  };

  const focusChatForChanges = async () => {
    if (!task.refinementMode) await actions.enableRefinement(task._id);
    setTab("chat");
    clearTimeout(focusTimer.current);
    focusTimer.current = setTimeout(() => chatRef.current?.focusInput("Describe what to change..."), CHAT_FOCUS_DELAY);
  };

  const remove = async () => {
    if (await actions.remove(task)) close();
  };

  const chat = (
    <AgentChat
      ref={chatRef}
      taskId={task._id}
      refinementMode={task.refinementMode}
      interactiveMode={task.interactiveMode}
      taskType={task.taskType}
      taskStatus={task.status}
      autoIterateMax={task.autoIterateMax}
      autoIterateCount={task.autoIterateCount}
      continuousModeCancelled={task.continuousModeCancelled}
      onFileClick={setViewerPath}
    />
  );
  const width = drawerWidthRule(tab, expanded, status);
  const preview = tab === "preview";

  return (
    <>
      <Drawer title="Task details" bare onClose={close} testId="drawer" className="drawer" backdropClassName="drawer-backdrop">
        <div className="drawer-frame" data-testid="board-open-task" data-task-id={task._id} data-tab={tab} data-fill={preview || undefined} style={{ width }}>
          <div className="drawer-top">
            <DrawerHeader
              task={task}
              order={order}
              expanded={expanded}
              onSelect={onSelect}
              onExpand={() => setExpanded(!expanded)}
              onDelete={() => void remove()}
              onClose={close}
            />
            <TabList idBase={tabsId} label="Task views" className="drawer-tabs" tabLook="bare" tabs={shownTabs(completion)} selected={tab} onSelect={setTab} />
          </div>
          <TabPanel idBase={tabsId} selected={tab} className="drawer-body">
            {tab === "preview" && (
              <div className="drawer-preview">
                <DrawerPreview logs={logs ?? []} title={task.title ?? ""} />
                <div className="drawer-preview-chat">{chat}</div>
              </div>
            )}
            {tab === "details" && (
              <DetailsTab
                task={task}
                logs={logs}
                messages={messages}
                agents={agents}
                projects={projects}
                devices={devices}
                executorLabel={executorLabel(props.executorMode)}
                actions={actions}
                quickAssignOpen={quickAssignOpen}
                statusMenuOpen={statusMenuOpen}
                onQuickAssign={setQuickAssignOpen}
                onStatusMenu={(open) => {
                  setStatusMenuOpen(open);
                  if (open) setQuickAssignOpen(false);
                }}
                onOpenDeliverable={() => setTab("deliverable")}
                onFileClick={setViewerPath}
                onRequestChanges={() => void focusChatForChanges()}
                onImplementFixes={() => setFixes({ findings: newestCompletion(logs ?? []), instructions: "" })}
                onStatus={(s) => void setTaskStatus(task._id, s)}
              />
            )}
            {tab === "deliverable" && (
              <DeliverablesView
                taskId={task._id}
                taskTitle={task.title ?? ""}
                taskStatus={task.status ?? ""}
                assignedTo={task.assignedTo}
                onRequestChanges={() => void focusChatForChanges()}
              />
            )}
            {tab === "code" &&
              (task.executionMode === "collaborative" ? (
                <CollabCodeView taskId={task._id} />
              ) : (
                <GitChangesView taskId={task._id} taskStatus={task.status ?? ""} />
              ))}
            {tab === "chat" && (
              <div className="drawer-chat">
                <AgentQuestionCard taskId={task._id} question={task.pendingQuestion} />
                <PlanApprovalCard taskId={task._id} />
                {chat}
                {showsIterations(task) && iterations && <IterationHistory iterations={iterations} />}
              </div>
            )}
          </TabPanel>
        </div>
      </Drawer>
      {viewerPath && <WorkspaceFileViewer path={viewerPath} onClose={() => setViewerPath(null)} />}
      {fixes && (
        <ImplementFixesDialog
          assignee={task.assignedTo}
          findings={fixes.findings}
          instructions={fixes.instructions}
          onInstructions={(instructions) => setFixes({ ...fixes, instructions })}
          onStart={(custom) => actions.implementFindings(task._id, fixes.findings, custom)}
          onClose={() => setFixes(null)}
        />
      )}
    </>
  );
}
