import { describe, expect, it } from "vitest";
import type { Task } from "../../../frame/backend";
import { depthColor, priorityDotColors, priorityStickerTone, statusStickerTone, tones } from "./colors";
import {
  activeTaskOrder,
  boardStats,
  canMove,
  cardStateText,
  collabLabel,
  columnOfStatus,
  dropDecision,
  filterTasks,
  keepUnchanged,
  keepUnchangedColumns,
  noFilter,
  orderWhileDragging,
  persistentLabel,
  projectSlug,
  sameTask,
  shownTask,
  shownTitle,
  stepTarget,
  tasksByColumn,
  titleTag,
  titleWithoutLeadingTag,
  titleWithoutTag,
} from "./model";

const task = (id: string, fields: Partial<Task> = {}): Task => ({ _id: id, title: id, ...fields });

describe("the drop decision", () => {
  const tasks = [
    task("t-todo", { status: "todo" }),
    task("t-backlog", { status: "backlog" }),
    task("t-testing", { status: "testing" }),
    task("t-done", { status: "done" }),
    task("t-review", { status: "review" }),
    task("t-inprog", { status: "in_progress" }),
    task("t-failed", { status: "failed" }),
  ];
  it.each([
    ["todo on Done is refused", "t-todo", "done", { kind: "refuse", message: 'Cannot move from "todo" to "done". This transition is not allowed.' }],
    [
      "in_progress on Done names both states in words",
      "t-inprog",
      "done",
      { kind: "refuse", message: 'Cannot move from "in progress" to "done". This transition is not allowed.' },
    ],
    ["backlog on Todo stays (same column)", "t-backlog", "todo", { kind: "none" }],
    ["testing on In Progress stays (same column)", "t-testing", "in_progress", { kind: "none" }],
    ["a card on a card does nothing", "t-todo", "t-review", { kind: "none" }],
    ["a card on its own place does nothing", "t-todo", "t-todo", { kind: "none" }],
    ["no target does nothing", "t-todo", null, { kind: "none" }],
    ["a task not in the list does nothing", "t-gone", "todo", { kind: "none" }],
    ["done on Todo reopens", "t-done", "todo", { kind: "move", id: "t-done", status: "todo" }],
    ["todo on In Progress starts", "t-todo", "in_progress", { kind: "move", id: "t-todo", status: "in_progress" }],
    ["review on In Progress reworks", "t-review", "in_progress", { kind: "move", id: "t-review", status: "in_progress" }],
    [
      "backlog on In Progress is refused",
      "t-backlog",
      "in_progress",
      { kind: "refuse", message: 'Cannot move from "backlog" to "in progress". This transition is not allowed.' },
    ],
  ])("%s", (_title, dragged, target, expected) => {
    expect(dropDecision(tasks, dragged, target)).toEqual(expected);
  });

  it.each([
    ["an unknown state allows nothing", "failed", "todo", false],
    ["a missing state allows nothing", undefined, "todo", false],
    ["a state name of the object prototype allows nothing", "constructor", "todo", false],
    ["review allows Back to Todo", "review", "todo", true],
  ])("%s", (_title, from, to, allowed) => {
    expect(canMove(from, to)).toBe(allowed);
  });
});

describe("columns", () => {
  it.each([
    ["backlog", "todo"],
    ["todo", "todo"],
    ["in_progress", "in_progress"],
    ["testing", "in_progress"],
    ["review", "review"],
    ["done", "done"],
    ["failed", undefined],
    ["toString", undefined],
    [undefined, undefined],
  ])("%s goes to %s", (status, column) => {
    expect(columnOfStatus(status)).toBe(column);
  });

  it("places tasks in the order of the list and leaves other states out", () => {
    const byColumn = tasksByColumn([task("a", { status: "todo" }), task("b", { status: "failed" }), task("c", { status: "backlog" })]);
    expect(byColumn.todo.map((t) => t._id)).toEqual(["a", "c"]);
    expect(Object.values(byColumn).flat()).toHaveLength(2);
  });

  it.each([
    ["the dragged card moves down to the card it passes", "a", "c", ["b", "c", "a"]],
    ["the dragged card moves up", "c", "a", ["c", "a", "b"]],
    ["over a card of another column changes nothing", "a", "x", ["a", "b", "c"]],
    ["nothing dragged changes nothing", null, "b", ["a", "b", "c"]],
  ])("%s", (_title, dragged, over, order) => {
    const cards = [task("a"), task("b"), task("c")];
    expect(orderWhileDragging(cards, dragged, over).map((t) => t._id)).toEqual(order);
  });
});

describe("title tags", () => {
  it.each([
    ["a leading tag", "[API] Fix login", "API", "Fix login", "Fix login", "Fix login"],
    ["a tag in the middle", "Fix [urgent] login", "urgent", "Fix login", "Fix login", "Fix [urgent] login"],
    ["only a tag", "[API]", "API", "", "[API]", ""],
    ["no tag", "Fix login", undefined, "Fix login", "Fix login", "Fix login"],
    ["empty brackets are no tag", "[] Fix", undefined, "[] Fix", "[] Fix", "[] Fix"],
    ["later tags stay", "[A] one [B] two", "A", "one [B] two", "one [B] two", "one [B] two"],
    ["an unclosed bracket is no tag", "Fix [login", undefined, "Fix [login", "Fix [login", "Fix [login"],
  ])("%s", (_title, title, tag, without, shown, oldestBox) => {
    expect(titleTag(title)).toBe(tag);
    expect(titleWithoutTag(title)).toBe(without);
    expect(shownTitle(title)).toBe(shown);
    expect(titleWithoutLeadingTag(title)).toBe(oldestBox);
  });
});

describe("the filter", () => {
  const tasks = [
    task("login", { title: "fix login page", priority: "high", assignedTo: "kavi", descriptionSnippet: "the form", description: "secret words" }),
    task("export", { title: "CSV export", priority: "low", descriptionSnippet: "reports page" }),
    task("nothing", { title: undefined }),
  ];
  const ids = (f: Partial<typeof noFilter>) => filterTasks(tasks, { ...noFilter, ...f }).map((t) => t._id);

  it.each([
    ["no filter passes everything", {}, ["login", "export", "nothing"]],
    ["capitals find small letters", { search: "LOGIN" }, ["login"]],
    ["the snippet is searched", { search: "reports" }, ["export"]],
    ["description-only text finds nothing", { search: "secret" }, []],
    ["the search is not trimmed", { search: "login  " }, []],
    ["the priority filter", { priority: "low" }, ["export"]],
    ["the agent filter hides unassigned tasks", { agent: "kavi" }, ["login"]],
    ["all three together", { search: "fix", priority: "high", agent: "rhea" }, []],
  ])("%s", (_title, f, expected) => {
    expect(ids(f)).toEqual(expected);
  });
});

describe("the active order and the keyboard steps", () => {
  const tasks = [
    task("old", { status: "in_progress", updatedAt: 100 }),
    task("todo", { status: "todo", updatedAt: 999 }),
    task("new", { status: "review", updatedAt: 300 }),
    task("mid", { status: "testing", updatedAt: 200 }),
  ];
  const order = activeTaskOrder(tasks);

  it("holds in-progress, review and testing tasks, newest update first", () => {
    expect(order.map((t) => t._id)).toEqual(["new", "mid", "old"]);
  });

  it.each([
    ["Alt+Right on the newest selects the second", "new", "right", "mid"],
    ["Alt+Left on the second selects the newest", "mid", "left", "new"],
    ["Alt+Right on the last does nothing", "old", "right", undefined],
    ["Alt+Left on the first does nothing", "new", "left", undefined],
    ["a task outside the order does nothing", "todo", "right", undefined],
  ] as const)("%s", (_title, shown, direction, expected) => {
    expect(stepTarget(order, shown, direction)).toBe(expected);
  });

  it("with one active task both steps do nothing", () => {
    const one = activeTaskOrder([task("only", { status: "review" })]);
    expect([stepTarget(one, "only", "left"), stepTarget(one, "only", "right")]).toEqual([undefined, undefined]);
  });
});

describe("the statistics", () => {
  const day = 86_400_000;
  const now = 100 * day;

  it("counts open tasks and the four stickers; failed is open but in no sticker", () => {
    const statuses = ["done", "done", "done", "done", "todo", "backlog", "in_progress", "testing", "review", "failed"];
    const stats = boardStats(
      statuses.map((status, i) => task(`t${i}`, { status })),
      now,
    );
    expect(stats.open).toBe(6);
    expect(stats.counts).toEqual({ todo: 2, in_progress: 2, review: 1, done: 4 });
    expect(stats.review).toBe(1);
  });

  it.each([
    [
      "the smallest update wins",
      [task("a", { status: "review", updatedAt: now - 2 * day }), task("b", { status: "review", updatedAt: now - 5 * day - 1 })],
      "b",
      5,
    ],
    [
      "falls back to the creation time",
      [task("a", { status: "review", updatedAt: now - day }), task("b", { status: "review", createdAt: now - 3 * day })],
      "b",
      3,
    ],
    ["no time at all counts as 0 and waits 0 days", [task("a", { status: "review", updatedAt: now - day }), task("b", { status: "review" })], "b", 0],
    ["ties keep the list's order", [task("a", { status: "review", updatedAt: 5 }), task("b", { status: "review", updatedAt: 5 })], "a", 99],
    ["a time in the future waits 0 days", [task("a", { status: "review", updatedAt: now + day })], "a", 0],
  ])("oldest pending: %s", (_title, tasks, id, days) => {
    const stats = boardStats(tasks, now);
    expect([stats.oldestPending?.task._id, stats.oldestPending?.waitingDays]).toEqual([id, days]);
  });

  it("has no oldest pending task without review tasks", () => {
    expect(boardStats([task("a", { status: "todo" })], now).oldestPending).toBeUndefined();
  });
});

describe("the selected task", () => {
  const listed = task("a", { descriptionSnippet: "short" });
  it.each([
    ["nothing selected", null, undefined, [listed], undefined],
    ["the fetched task when it is the selected one", "a", task("a", { description: "full" }), [listed], "full"],
    ["the list's copy, described by its snippet, until the fetch answers", "a", undefined, [listed], "short"],
    ["the list's copy when the fetch is of another task", "a", task("b", { description: "other" }), [listed], "short"],
    ["the list's own description is kept", "a", null, [task("a", { description: "own", descriptionSnippet: "short" })], "own"],
    ["none when neither has it", "z", null, [listed], undefined],
  ])("%s", (_title, selected, fetched, tasks, description) => {
    const shown = shownTask(selected, fetched, tasks);
    expect(shown?.description).toBe(description);
    if (description !== undefined) expect(shown?._id).toBe(selected);
  });
});

describe("card badges and colours", () => {
  it.each([
    [
      "every part",
      { status: "in_progress", priority: "high", assignedTo: "kavi" },
      "2 hours",
      "In Progress, priority high, assigned to kavi, created 2 hours ago",
    ],
    ["a state outside the board reads as words", { status: "needs_input" }, undefined, "needs input"],
    ["nothing known", {}, undefined, ""],
    ["unassigned, no priority", { status: "backlog" }, "3 days", "Backlog, created 3 days ago"],
  ])("card state read after the title: %s", (_title, fields, age, text) => {
    expect(cardStateText(task("t", fields as Partial<Task>), age)).toBe(text);
  });

  it.each([
    [
      "executing shows completed of total",
      { executionMode: "collaborative", parallelStatus: "executing", tracks: [{ status: "completed" }, { status: "running" }, { status: "completed" }] },
      "Collab (2/3)",
    ],
    ["executing without tracks", { executionMode: "collaborative", parallelStatus: "executing" }, "Collab (0/0)"],
    ["another parallel status is shown as it is", { executionMode: "collaborative", parallelStatus: "merging" }, "merging"],
    ["not collaborative", { executionMode: "solo", parallelStatus: "executing" }, undefined],
    ["collaborative without a parallel status", { executionMode: "collaborative" }, undefined],
  ])("collab badge: %s", (_title, fields, label) => {
    expect(collabLabel(task("t", fields as Partial<Task>))).toBe(label);
  });

  it.each([
    ["no cycles yet", 0, "Persistent"],
    ["absent count", undefined, "Persistent"],
    ["four cycles", 4, "Persistent (4)"],
  ])("persistent badge: %s", (_title, count, label) => {
    expect(persistentLabel(task("t", { persistent: true, persistentCycleCount: count }))).toBe(label);
  });

  it.each([
    ["found", "p1", [{ _id: "p1", slug: "storefront" }], "storefront"],
    ["not found", "p9", [{ _id: "p1", slug: "storefront" }], "project"],
    ["projects still loading", "p1", undefined, undefined],
    ["no project", undefined, [{ _id: "p1", slug: "storefront" }], undefined],
  ])("project badge: %s", (_title, id, projects, slug) => {
    expect(projectSlug(id, projects)).toBe(slug);
  });

  it.each([
    ["depth 2", 2, tones.blue],
    ["depth 3", 3, tones.amber],
    ["depth 4", 4, tones.orange],
    ["depth 5", 5, tones.red],
    ["depth 9", 9, tones.red],
  ])("escalation colour at %s", (_title, depth, colour) => {
    expect(depthColor(depth)).toBe(colour);
  });

  it.each([
    ["urgent", "coral", tones.red],
    ["high", "amber", tones.orange],
    ["medium", "blue", tones.blue],
    ["low", "green", tones.grey],
    ["unknown", "cream", undefined],
  ])("priority %s: sticker and dot", (priority, sticker, dot) => {
    expect(priorityStickerTone(priority)).toBe(sticker);
    expect(priorityDotColors[priority]).toBe(dot);
  });

  it.each([
    ["backlog", "cream"],
    ["in_progress", "yellow"],
    ["testing", "yellow"],
    ["review", "coral"],
    ["done", "green"],
    ["failed", "cream"],
    [undefined, "cream"],
  ])("status sticker of %s", (status, tone) => {
    expect(statusStickerTone(status)).toBe(tone);
  });
});

describe("sameTask", () => {
  const base: Task = {
    _id: "t1",
    title: "Fix login",
    status: "todo",
    tags: ["api", "ui"],
    schedule: { type: "recurring", intervalMinutes: 30 },
    tracks: [{ status: "running" }],
  } as Task;
  const copy = () => JSON.parse(JSON.stringify(base)) as Task;
  it.each<[string, (t: Task) => Task, boolean]>([
    ["a fresh copy with the same values", (t) => t, true],
    ["another status", (t) => ({ ...t, status: "in_progress" }), false],
    ["a changed tag inside the list", (t) => ({ ...t, tags: ["api", "web"] }), false],
    ["a changed track's state", (t) => ({ ...t, tracks: [{ status: "completed" }] }), false],
    ["another interval of the schedule", (t) => ({ ...t, schedule: { ...t.schedule!, intervalMinutes: 60 } }), false],
    ["a field added", (t) => ({ ...t, priority: "high" }), false],
    ["a field removed", ({ title: _title, ...rest }) => rest as Task, false],
  ])("%s", (_title, change, same) => {
    expect(sameTask(base, change(copy()))).toBe(same);
  });
});

describe("a push's tasks kept as held where unchanged", () => {
  const held = [task("a", { status: "todo" }), task("b", { status: "todo" }), task("c", { status: "done" })];
  const fresh = () => held.map((t) => ({ ...t }));
  it.each<[string, (ts: Task[]) => Task[], string]>([
    // Each letter: the task given back is the held copy (=), a new one (+).
    ["the same values afresh: the held list itself", (ts) => ts, "list"],
    ["one task moved: only it is new", (ts) => ts.map((t) => (t._id === "b" ? { ...t, status: "in_progress" } : t)), "=+="],
    ["a task added at the end", (ts) => [...ts, task("d")], "===+"],
    ["a task removed", (ts) => ts.filter((t) => t._id !== "a"), "=="],
    ["the same tasks in another order", (ts) => [ts[2]!, ts[0]!, ts[1]!], "==="],
    ["a task added at the start: every other one found away from its place", (ts) => [task("d"), ...ts], "+==="],
    ["another order and one task changed", (ts) => [ts[2]!, ts[0]!, { ...ts[1]!, title: "b renamed" }], "==+"],
  ])("%s", (_name, change, expected) => {
    const out = keepUnchanged(held, change(fresh()));
    if (expected === "list") return expect(out).toBe(held);
    expect(out).not.toBe(held);
    expect(out.map((t) => (held.includes(t) ? "=" : "+")).join("")).toBe(expected);
  });

  it("gives back the columns holding the same tasks, and a new array for a column that changed", () => {
    const before = tasksByColumn(held);
    const moved = keepUnchanged(
      held,
      fresh().map((t) => (t._id === "b" ? { ...t, status: "done" } : t)),
    );
    const after = keepUnchangedColumns(before, tasksByColumn(moved));
    expect(after.in_progress).toBe(before.in_progress);
    expect(after.review).toBe(before.review);
    expect(after.todo).not.toBe(before.todo);
    expect(after.todo.map((t) => t._id)).toEqual(["a"]);
    expect(after.done.map((t) => t._id)).toEqual(["b", "c"]);
  });
});
