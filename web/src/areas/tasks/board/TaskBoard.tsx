import {
  closestCorners,
  DndContext,
  DragOverlay,
  PointerSensor,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { toast } from "sonner";
import { api, type Task, useQuery } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { ACTIVE_TASK_KEY, takeHandedOverTask } from "../../../frame/nav";
import { AgenticModeDialog } from "../create/AgenticModeDialog";
import { CreateTaskDialog } from "../create/CreateTaskDialog";
import { defaultAgenticFields, defaultCreateFields, type AgenticFields, type CreateFields } from "../create/model";
import { BoardColumn } from "./BoardColumn";
import { BoardFilters } from "./BoardFilters";
import { SelectedTaskArea } from "./SelectedTaskArea";
import { Icon } from "./icons";
import { FloatingCard, TaskCard } from "./TaskCard";
import { MoveTaskDialog } from "./MoveTaskDialog";
import { TaskStatsHeader } from "./TaskStatsHeader";
import {
  activeTaskOrder,
  boardColumns,
  columnOfStatus,
  dropDecision,
  filterTasks,
  hasLinearTasks,
  noFilter,
  orderWhileDragging,
  projectSlug,
  shownTask,
  tasksByColumn,
  keepUnchanged,
  keepUnchangedColumns,
  type BoardFilter,
  type ColumnKey,
} from "../common/model";
import { useSetTaskStatus } from "../common/setTaskStatus";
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

/** What screen readers hear on a card: how it is used from the keyboard (the pointer drags it). */
export const CARD_HELP = "Press Enter or Space to open the task. Its actions follow it: Start for a task to do, and Move to… to put it in another column.";
const accessibility = { screenReaderInstructions: { draggable: CARD_HELP } };
// The list while it loads, one for every render, so what is worked out from it is not worked out again.
const none: never[] = [];

/**
 * Measured card heights, one record for every column (a card that changes
 * column keeps its height), kept from one visit of the board to the next:
 * on a return the cards stand at their places from the first draw instead
 * of moving as each is measured again. Entries of tasks no longer listed
 * are dropped once there are more than tasks.
 */
const cardHeights = new Map<string, number>();

function forgetGoneCards(tasks: readonly Task[]): void {
  if (tasks.length === 0 || cardHeights.size <= tasks.length) return;
  const listed = new Set(tasks.map((t) => t._id));
  for (const id of cardHeights.keys()) if (!listed.has(id)) cardHeights.delete(id);
}

/** The organisation's tasks in four status columns, filtered, searched and moved by drag and drop. */
export function TaskBoard() {
  // Each push carries every task afresh: the unchanged ones are kept as held, so only what changed is worked out and drawn again.
  const pushed = useQuery(api.tasks.list, {}) ?? none;
  const held = useRef<readonly Task[]>(none);
  const tasks = useMemo(() => (held.current = keepUnchanged(held.current, pushed)), [pushed]);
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
  const [movingId, setMovingId] = useState<string | null>(null);
  // The card "Move to…" was opened for takes the focus again, in the column it stands in then.
  const [follow, setFollow] = useState<{ id: string; column: ColumnKey } | null>(null);
  const [overId, setOverId] = useState<string | null>(null);
  const [createOpen, setCreateOpen] = useState(false);
  const [agenticOpen, setAgenticOpen] = useState(false);
  const [createFields, setCreateFields] = useState<CreateFields>(defaultCreateFields);
  const [agenticFields, setAgenticFields] = useState<AgenticFields>(defaultAgenticFields);

  const shown = useMemo(() => filterTasks(tasks, filter), [tasks, filter]);
  const heldColumns = useRef<Record<ColumnKey, Task[]> | undefined>(undefined);
  const columns = useMemo(() => (heldColumns.current = keepUnchangedColumns(heldColumns.current, tasksByColumn(shown))), [shown]);
  useEffect(() => forgetGoneCards(tasks), [tasks]);
  // Only a shown task steps through the active tasks, and only the drawer reads them.
  const order = useMemo(() => (selectedId === null ? none : activeTaskOrder(tasks)), [selectedId, tasks]);
  // For the keyboard steps, the list's copy stands for the drawer's task.
  const listedShown = shownTask(selectedId, undefined, tasks);
  useBoardSteps(listedShown?._id, order, setSelectedId);

  const sensors = useSensors(useSensor(PointerSensor, pointerOptions));
  const onDragStart = (e: DragStartEvent) => setDraggedId(String(e.active.id));
  const onDragOver = (e: DragOverEvent) => setOverId(e.over ? String(e.over.id) : null);
  const onDragCancel = () => {
    setDraggedId(null);
    setOverId(null);
  };
  /** A card put on a target (a column, a card, or nothing): moved when allowed, refused with a toast when not. */
  const place = (id: string, target: string | null): boolean => {
    const decision = dropDecision(tasks, id, target);
    if (decision.kind === "refuse") toast.error(decision.message);
    else if (decision.kind === "move") void setTaskStatus(decision.id, decision.status);
    return decision.kind === "move";
  };
  const onDragEnd = (e: DragEndEvent) => {
    onDragCancel();
    place(String(e.active.id), e.over ? String(e.over.id) : null);
  };
  const moving = movingId === null ? undefined : tasks.find((task) => task._id === movingId);
  // "Move to…" closes onto the card's main control: in the new column once the pushed list moves it there, else where it stands.
  const endMove = (column: ColumnKey | null) => {
    const from = columnOfStatus(moving?.status);
    if (moving && from) setFollow({ id: moving._id, column: column !== null && place(moving._id, column) ? column : from });
    setMovingId(null);
  };
  const boardRef = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (follow === null) return;
    const task = tasks.find((t) => t._id === follow.id);
    if (!task) return setFollow(null);
    if (columnOfStatus(task.status) !== follow.column) return;
    const cards = boardRef.current?.querySelectorAll<HTMLElement>(`[data-testid="column-${follow.column}"] [data-task-id]`) ?? [];
    [...cards]
      .find((card) => card.dataset.taskId === follow.id)
      ?.querySelector<HTMLElement>('[data-testid="card-open"]')
      ?.focus();
    setFollow(null);
  }, [follow, tasks]);
  const closeDrawer = useCallback(() => setSelectedId(null), []);
  const start = useCallback((id: string) => void setTaskStatus(id, "in_progress"), [setTaskStatus]);
  const dragged = draggedId === null ? undefined : tasks.find((task) => task._id === draggedId);
  const renderCard = useCallback(
    (task: Task) => <TaskCard task={task} slug={projectSlug(task.projectId, projects)} onSelect={setSelectedId} onStart={start} onMove={setMovingId} />,
    [projects, start],
  );

  return (
    <div ref={boardRef} data-testid="task-board" className="tb-board">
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
      <DndContext
        sensors={sensors}
        accessibility={accessibility}
        collisionDetection={closestCorners}
        onDragStart={onDragStart}
        onDragOver={onDragOver}
        onDragEnd={onDragEnd}
        onDragCancel={onDragCancel}
      >
        <div className="tb-columns">
          {boardColumns.map((column) => {
            const cards = orderWhileDragging(columns[column.key], draggedId, overId);
            return (
              <BoardColumn
                key={column.key}
                column={column}
                cards={cards}
                draggedId={draggedId}
                selectedId={selectedId}
                followId={follow?.id ?? null}
                renderCard={renderCard}
                cardHeights={cardHeights}
              />
            );
          })}
        </div>
        <DragOverlay dropAnimation={null}>{dragged ? <FloatingCard task={dragged} /> : null}</DragOverlay>
      </DndContext>
      {moving !== undefined && <MoveTaskDialog task={moving} onChoose={endMove} onClose={() => endMove(null)} />}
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
