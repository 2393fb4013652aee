import { closestCorners, DndContext, DragOverlay, PointerSensor, useSensor, useSensors, type DragEndEvent, type DragOverEvent, type DragStartEvent } from "@dnd-kit/core";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { toast } from "sonner";
import { api, type Task } from "../../frame/backend/api";
import { useQuery } from "../../frame/backend/hooks";
import { Button } from "../../frame/design";
import { ACTIVE_TASK_KEY, takeHandedOverTask } from "../../frame/nav/handOver";
import { AgenticModeDialog } from "../create/AgenticModeDialog";
import { CreateTaskDialog } from "../create/CreateTaskDialog";
import { defaultAgenticFields, defaultCreateFields, type AgenticFields, type CreateFields } from "../create/model";
import { BoardColumn } from "./BoardColumn";
import { BoardFilters } from "./BoardFilters";
import { SelectedTaskArea } from "./SelectedTaskArea";
import { Icon } from "./icons";
import { FloatingCard, TaskCard } from "./TaskCard";
import { TaskStatsHeader } from "./TaskStatsHeader";
import { activeTaskOrder, boardColumns, dropDecision, filterTasks, hasLinearTasks, noFilter, orderWhileDragging, projectSlug, shownTask, tasksByColumn, type BoardFilter } from "./model";
import { useSetTaskStatus } from "./setTaskStatus";
import { useBoardSteps } from "./useBoardSteps";
import "./board.css";

function peekHandedOverTask(): string | null {
  try {
    return window.sessionStorage.getItem(ACTIVE_TASK_KEY);
  } catch {
    return null;
  }
}

// One object for every render: new sensor options would hand every card a new drag context and draw them all again.
const pointerOptions = { activationConstraint: { distance: 5 } };

/** The organisation's tasks in four status columns, filtered, searched and moved by drag and drop. */
export function TaskBoard() {
  const tasks = useQuery(api.tasks.list, {}) ?? [];
  const agents = useQuery(api.agents.list, {}) ?? [];
  const projects = useQuery(api.projects.list, { activeOnly: true });
  const devices = useQuery(api.devices.listConnected, {});
  const executorHealth = useQuery(api.settings.getExecutorHealth, {});
  const setTaskStatus = useSetTaskStatus();

  // A task handed over by another page opens exactly once: read when the
  // board is first rendered and removed once it is mounted, so that a render
  // React retries or repeats still finds it.
  const [selectedId, setSelectedId] = useState<string | null>(peekHandedOverTask);
  useEffect(() => {
    takeHandedOverTask();
  }, []);
  const [filter, setFilter] = useState<BoardFilter>(noFilter);
  const [draggedId, setDraggedId] = useState<string | null>(null);
  const [overId, setOverId] = useState<string | null>(null);
  const [createOpen, setCreateOpen] = useState(false);
  const [agenticOpen, setAgenticOpen] = useState(false);
  const [createFields, setCreateFields] = useState<CreateFields>(defaultCreateFields);
  const [agenticFields, setAgenticFields] = useState<AgenticFields>(defaultAgenticFields);

  const shown = useMemo(() => filterTasks(tasks, filter), [tasks, filter]);
  const columns = useMemo(() => tasksByColumn(shown), [shown]);
  const order = useMemo(() => activeTaskOrder(tasks), [tasks]);
  // For the keyboard steps, the list's copy stands for the drawer's task.
  const listedShown = shownTask(selectedId, undefined, tasks);
  useBoardSteps(listedShown?._id, order, setSelectedId);

  // One record of measured card heights for every column: a card that changes column keeps its height.
  const cardHeights = useRef(new Map<string, number>()).current;
  const sensors = useSensors(useSensor(PointerSensor, pointerOptions));
  const onDragStart = (e: DragStartEvent) => setDraggedId(String(e.active.id));
  const onDragOver = (e: DragOverEvent) => setOverId(e.over ? String(e.over.id) : null);
  const onDragCancel = () => {
    setDraggedId(null);
    setOverId(null);
  };
  const onDragEnd = (e: DragEndEvent) => {
    onDragCancel();
    const decision = dropDecision(tasks, String(e.active.id), e.over ? String(e.over.id) : null);
    if (decision.kind === "refuse") toast.error(decision.message);
    else if (decision.kind === "move") void setTaskStatus(decision.id, decision.status);
  };
  const closeDrawer = useCallback(() => setSelectedId(null), []);
  const start = useCallback((id: string) => void setTaskStatus(id, "in_progress"), [setTaskStatus]);
  const dragged = draggedId === null ? undefined : tasks.find((task) => task._id === draggedId);
  const renderCard = useCallback(
    (task: Task) => <TaskCard task={task} slug={projectSlug(task.projectId, projects)} onSelect={setSelectedId} onStart={start} />,
    [projects, start],
  );

  return (
    <div data-testid="task-board" className="tb-board">
      <div className="tb-head">
        {hasLinearTasks(tasks) && <span className="tb-synced">Linear synced</span>}
        <span className="tb-grow" />
        <div className="tb-adds">
          <Button className="tb-add" onClick={() => setCreateOpen(true)}>
            <Icon name="plus" />
            Task
          </Button>
          <span aria-hidden="true" className="tb-adds-rule" />
          <Button className="tb-add" onClick={() => setAgenticOpen(true)}>
            <span aria-hidden="true">⚡</span>Agentic
          </Button>
        </div>
      </div>
      <BoardFilters filter={filter} agents={agents} onChange={setFilter} />
      <TaskStatsHeader tasks={shown} onJumpToTask={setSelectedId} />
      <DndContext sensors={sensors} collisionDetection={closestCorners} onDragStart={onDragStart} onDragOver={onDragOver} onDragEnd={onDragEnd} onDragCancel={onDragCancel}>
        <div className="tb-columns">
          {boardColumns.map((column) => {
            const cards = orderWhileDragging(columns[column.key], draggedId, overId);
            return <BoardColumn key={column.key} column={column} cards={cards} draggedId={draggedId} selectedId={selectedId} renderCard={renderCard} cardHeights={cardHeights} />;
          })}
        </div>
        <DragOverlay dropAnimation={null}>{dragged ? <FloatingCard task={dragged} /> : null}</DragOverlay>
      </DndContext>
      <SelectedTaskArea
        selectedId={selectedId}
        tasks={tasks}
        agents={agents}
        projects={projects}
        devices={devices}
        executorMode={executorHealth?.activeMode}
        order={order}
        onSelect={setSelectedId}
        onClose={closeDrawer}
      />
      <CreateTaskDialog
        open={createOpen}
        fields={createFields}
        onFields={setCreateFields}
        onClose={() => {
          setCreateOpen(false);
          setCreateFields((f) => ({ ...f, computerByHand: false }));
        }}
        onCreated={() => {
          setCreateFields(defaultCreateFields);
          setCreateOpen(false);
        }}
        projects={projects}
        devices={devices}
        agents={agents}
      />
      <AgenticModeDialog
        open={agenticOpen}
        fields={agenticFields}
        onFields={setAgenticFields}
        onClose={() => setAgenticOpen(false)}
        onLaunched={() => {
          setAgenticFields(defaultAgenticFields);
          setAgenticOpen(false);
        }}
        projects={projects}
      />
    </div>
  );
}
