// The board's rules: the task states and their manual changes, the columns,
// title tags, the filter, the order of active tasks, the statistics, the drop
// decision, the keyboard steps and which task the drawer shows. No React here.
import type { Task } from "../../../frame/backend";
import { sameValue } from "../../../frame/page";

export type TaskStatus = "backlog" | "todo" | "in_progress" | "testing" | "review" | "done";
export type ColumnKey = "todo" | "in_progress" | "review" | "done";

/** The six states the board knows, in order, with the labels of the drawer's stepper. */
export const statusSteps: ReadonlyArray<{ status: TaskStatus; label: string }> = [
  { status: "backlog", label: "Backlog" },
  { status: "todo", label: "Todo" },
  { status: "in_progress", label: "In Progress" },
  { status: "testing", label: "Testing" },
  { status: "review", label: "Review" },
  { status: "done", label: "Done" },
];

/** The manual status changes, per current state, each with its button label. */
export const statusTransitions: Readonly<Record<TaskStatus, ReadonlyArray<{ to: TaskStatus; label: string }>>> = {
  backlog: [{ to: "todo", label: "Move to Todo" }],
  todo: [{ to: "in_progress", label: "Start Working" }],
  in_progress: [
    { to: "testing", label: "Submit for Testing" },
    { to: "review", label: "Skip to Review" },
    { to: "todo", label: "Pause" },
  ],
  testing: [
    { to: "review", label: "Pass to Review" },
    { to: "in_progress", label: "Back to Fix" },
  ],
  review: [
    { to: "done", label: "Accept & Complete" },
    { to: "in_progress", label: "Reject & Rework" },
    { to: "todo", label: "Back to Todo" },
  ],
  done: [{ to: "todo", label: "Reopen" }],
};

/** Whether a manual move from `from` to `to` is allowed; a state without entries allows nothing. */
export function canMove(from: string | undefined, to: string): boolean {
  const entries = from !== undefined && Object.hasOwn(statusTransitions, from) ? statusTransitions[from as TaskStatus] : [];
  return entries.some((t) => t.to === to);
}

export const boardColumns: ReadonlyArray<{ key: ColumnKey; label: string; icon: string }> = [
  { key: "todo", label: "Todo", icon: "○" },
  { key: "in_progress", label: "In Progress", icon: "◐" },
  { key: "review", label: "In Review", icon: "◑" },
  { key: "done", label: "Done", icon: "●" },
];

const columnByStatus: Readonly<Record<string, ColumnKey>> = {
  backlog: "todo",
  todo: "todo",
  in_progress: "in_progress",
  testing: "in_progress",
  review: "review",
  done: "done",
};

/** The column a state stands in; none for states outside the board ("failed", "cancelled" …). */
export function columnOfStatus(status: string | undefined): ColumnKey | undefined {
  return status !== undefined && Object.hasOwn(columnByStatus, status) ? columnByStatus[status] : undefined;
}

export function isColumnKey(id: string): id is ColumnKey {
  return boardColumns.some((c) => c.key === id);
}

/** A state as people read it: underscores turned into blanks ("in progress"). */
export function statusWords(status: string): string {
  return status.replaceAll("_", " ");
}

/**
 * What a card's main control reads after its title: the state, the
 * priority, the assignee and the age the card shows ("Todo, priority high,
 * assigned to kavi, created 2 hours ago"); parts the task lacks are left out.
 */
export function cardStateText(task: Task, age: string | undefined): string {
  const state = statusSteps.find((s) => s.status === task.status)?.label ?? (task.status ? statusWords(task.status) : undefined);
  const parts = [state, task.priority && `priority ${task.priority}`, task.assignedTo && `assigned to ${task.assignedTo}`, age && `created ${age} ago`];
  return parts.filter(Boolean).join(", ");
}

const FIRST_TAG = /\[([^\]]+)\]/;

/** The text of the first bracketed part of the title, if any. */
export function titleTag(title: string): string | undefined {
  return FIRST_TAG.exec(title)?.[1];
}

/** The title without its first bracketed part and the blanks after it. */
export function titleWithoutTag(title: string): string {
  const match = FIRST_TAG.exec(title);
  if (!match) return title;
  const rest = title.slice(match.index + match[0].length).replace(/^\s+/, "");
  return title.slice(0, match.index) + rest;
}

/** The title a card shows: without its tag, or whole when that leaves nothing. */
export function shownTitle(title: string | undefined): string {
  const full = title ?? "";
  const stripped = titleWithoutTag(full);
  return stripped === "" ? full : stripped;
}

/** The title of the oldest-pending box: only a leading tag is removed. */
export function titleWithoutLeadingTag(title: string | undefined): string {
  return (title ?? "").replace(/^\[[^\]]+\]\s*/, "");
}

export interface BoardFilter {
  search: string;
  priority: string;
  agent: string;
}

export const noFilter: BoardFilter = { search: "", priority: "all", agent: "all" };

export function isFiltering(f: BoardFilter): boolean {
  return f.search !== "" || f.priority !== "all" || f.agent !== "all";
}

/** The tasks that pass the search (title and snippet, letter case ignored), the priority and the agent filter. */
export function filterTasks<T extends Task>(tasks: readonly T[], f: BoardFilter): T[] {
  const needle = f.search.toLowerCase();
  return tasks.filter((t) => {
    if (needle !== "") {
      const inTitle = (t.title ?? "").toLowerCase().includes(needle);
      const inSnippet = (t.descriptionSnippet ?? "").toLowerCase().includes(needle);
      if (!inTitle && !inSnippet) return false;
    }
    if (f.priority !== "all" && t.priority !== f.priority) return false;
    if (f.agent !== "all" && t.assignedTo !== f.agent) return false;
    return true;
  });
}

/** The tasks of each column, in the order of the list. */
export function tasksByColumn<T extends Task>(tasks: readonly T[]): Record<ColumnKey, T[]> {
  const out: Record<ColumnKey, T[]> = { todo: [], in_progress: [], review: [], done: [] };
  for (const t of tasks) {
    const column = columnOfStatus(t.status);
    if (column) out[column].push(t);
  }
  return out;
}

/**
 * A column's cards while one of them is dragged over another card of the
 * same column: the dragged card moved to that card's place, so the others
 * make room. Only what is drawn changes; no order is stored.
 */
export function orderWhileDragging<T extends Task>(cards: readonly T[], draggedId: string | null, overId: string | null): readonly T[] {
  if (draggedId === null || overId === null || draggedId === overId) return cards;
  const from = cards.findIndex((t) => t._id === draggedId);
  const to = cards.findIndex((t) => t._id === overId);
  if (from < 0 || to < 0) return cards;
  const out = [...cards];
  const [moved] = out.splice(from, 1);
  out.splice(to, 0, moved!);
  return out;
}

const ACTIVE = new Set(["in_progress", "review", "testing"]);

/** The active tasks of the whole list, most recently updated first (ties keep the list's order). */
export function activeTaskOrder<T extends Task>(tasks: readonly T[]): T[] {
  return tasks.filter((t) => ACTIVE.has(t.status ?? "")).sort((a, b) => (b.updatedAt ?? 0) - (a.updatedAt ?? 0));
}

export interface BoardStats {
  open: number;
  review: number;
  counts: Record<ColumnKey, number>;
  oldestPending?: { task: Task; waitingDays: number };
}

const DAY = 86_400_000;

/** The statistics header's figures over the given tasks at `now`. */
export function boardStats(tasks: readonly Task[], now: number): BoardStats {
  const counts: Record<ColumnKey, number> = { todo: 0, in_progress: 0, review: 0, done: 0 };
  let open = 0;
  let oldest: Task | undefined;
  const age = (t: Task) => t.updatedAt ?? t.createdAt ?? 0;
  for (const t of tasks) {
    if (t.status !== "done") open += 1;
    const column = columnOfStatus(t.status);
    if (column) counts[column] += 1;
    if (t.status === "review" && (oldest === undefined || age(t) < age(oldest))) oldest = t;
  }
  const stats: BoardStats = { open, review: counts.review, counts };
  if (oldest) {
    const since = oldest.updatedAt ?? oldest.createdAt ?? now;
    stats.oldestPending = { task: oldest, waitingDays: Math.max(0, Math.floor((now - since) / DAY)) };
  }
  return stats;
}

export type DropDecision = { kind: "none" } | { kind: "refuse"; message: string } | { kind: "move"; id: string; status: ColumnKey };

/** What a released card asks for: nothing, a refusal with its toast text, or a status change. */
export function dropDecision(tasks: readonly Task[], draggedId: string, targetId: string | null): DropDecision {
  if (targetId === null || !isColumnKey(targetId)) return { kind: "none" };
  const task = tasks.find((t) => t._id === draggedId);
  if (!task || columnOfStatus(task.status) === targetId) return { kind: "none" };
  const current = task.status ?? "";
  if (!canMove(current, targetId)) {
    return {
      kind: "refuse",
      message: `Cannot move from "${statusWords(current)}" to "${statusWords(targetId)}". This transition is not allowed.`,
    };
  }
  return { kind: "move", id: task._id, status: targetId };
}

/**
 * The task an Alt+arrow step selects from the shown one: the one before
 * ("left") or after ("right") it in the active order; none at either end or
 * when the shown task is not active.
 */
export function stepTarget(order: readonly Task[], shownId: string, direction: "left" | "right"): string | undefined {
  const at = order.findIndex((t) => t._id === shownId);
  if (at < 0) return undefined;
  return order[direction === "left" ? at - 1 : at + 1]?._id;
}

/**
 * The task the drawer shows for the selected id: the fetched record when it
 * is that task, else the list's copy (its description taken from the
 * snippet when it carries none), else none.
 */
export function shownTask(selectedId: string | null, fetched: Task | null | undefined, tasks: readonly Task[]): Task | undefined {
  if (selectedId === null) return undefined;
  if (fetched && fetched._id === selectedId) return fetched;
  const listed = tasks.find((t) => t._id === selectedId);
  if (!listed) return undefined;
  return listed.description === undefined && listed.descriptionSnippet !== undefined ? { ...listed, description: listed.descriptionSnippet } : listed;
}

/** Whether any task of the list comes from Linear. */
export function hasLinearTasks(tasks: readonly Task[]): boolean {
  return tasks.some((t) => t.externalSource === "linear");
}

/** The collaborative badge's text, or none when the task runs no parallel tracks. */
export function collabLabel(task: Task): string | undefined {
  if (task.executionMode !== "collaborative" || !task.parallelStatus) return undefined;
  if (task.parallelStatus !== "executing") return task.parallelStatus;
  const tracks = task.tracks ?? [];
  return `Collab (${tracks.filter((t) => t.status === "completed").length}/${tracks.length})`;
}

/** "Persistent", with the cycle count in parentheses once it is not zero. */
export function persistentLabel(task: Task): string {
  return task.persistentCycleCount ? `Persistent (${task.persistentCycleCount})` : "Persistent";
}

/** The slug of the card's project badge: none until the projects have loaded, "project" when not found. */
export function projectSlug(projectId: string | undefined, projects: ReadonlyArray<{ _id: string; slug?: string }> | undefined): string | undefined {
  if (projectId === undefined || projects === undefined) return undefined;
  return projects.find((p) => p._id === projectId)?.slug ?? "project";
}

/**
 * Whether two copies of a task carry the same fields and values. A push
 * sends every task afresh; a card draws again only when its own task changed.
 */
export function sameTask(a: Task, b: Task): boolean {
  return sameValue(a, b);
}

/**
 * The pushed list with every task that did not change given back as the
 * copy held before, and `previous` itself when nothing changed. A push
 * sends every task afresh; with this, what is worked out from one task or
 * one column (its cards, its places) is worked out again only when it
 * changed.
 */
export function keepUnchanged<T extends Task>(previous: readonly T[], next: readonly T[]): readonly T[] {
  if (previous === next) return next;
  // A push mostly keeps the order: a task is looked for at its own place first, by id only when that holds another.
  let byId: Map<string, T> | undefined;
  let same = previous.length === next.length;
  const out = new Array<T>(next.length);
  for (let i = 0; i < next.length; i++) {
    const t = next[i]!;
    let held: T | undefined = previous[i];
    if (held === undefined || held._id !== t._id) held = (byId ??= new Map(previous.map((p) => [p._id, p]))).get(t._id);
    const kept = held !== undefined && sameTask(held, t) ? held : t;
    if (kept !== previous[i]) same = false;
    out[i] = kept;
  }
  return same ? previous : out;
}

/** The columns with each column that holds the same tasks in the same order given back as the array held before. */
export function keepUnchangedColumns<T extends Task>(previous: Record<ColumnKey, T[]> | undefined, next: Record<ColumnKey, T[]>): Record<ColumnKey, T[]> {
  if (!previous) return next;
  const out = { ...next };
  for (const key of Object.keys(next) as ColumnKey[]) {
    const a = previous[key];
    const b = next[key];
    if (a.length === b.length && a.every((t, i) => t === b[i])) out[key] = a;
  }
  return out;
}
