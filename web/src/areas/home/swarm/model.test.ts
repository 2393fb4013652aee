import { describe, expect, it } from "vitest";
import type { Agent, Task } from "../../../frame/backend";
import { palette } from "../../../frame/design";
import {
  buildFloorEntries,
  busyIds,
  executorLine,
  flashDifference,
  fleetColorFor,
  fleetCounts,
  formatAgeShort,
  lastCompletion,
  leadAndRing,
  offlineNote,
  ringLabel,
  ringPlace,
  statTiles,
  tasksByAssignee,
} from "./model";

const NOW = Date.UTC(2026, 11, 16, 12, 0, 0);
const S = 1000;
const MIN = 60 * S;
const H = 60 * MIN;
const D = 24 * H;
const agent = (over: Partial<Agent>): Agent => ({ _id: "doc-x", agentId: "x", ...over });
const entryOf = (a: Partial<Agent>, tasks: Task[] = []) => buildFloorEntries([agent(a)], tasksByAssignee(tasks), NOW)[0]!;

describe("fleetColorFor and formatAgeShort", () => {
  it("hashes 'abc' to 96354, the sixth colour", () => {
    expect(96354 % 11).toBe(5);
    expect(fleetColorFor("abc")).toBe(palette.pink);
    expect(fleetColorFor("")).toBe(palette.green);
  });

  it.each([
    ["no time", undefined, "—"],
    ["zero", 0, "—"],
    ["in the future", NOW + 5 * S, "soon"],
    ["42 s", NOW - 42 * S, "42s"],
    ["59 min 59 s", NOW - H + S, "59m"],
    ["5 h", NOW - 5 * H - 59 * MIN, "5h"],
    ["3 d 2 h", NOW - 3 * D - 2 * H, "3d"],
    ["90 days (no months here)", NOW - 90 * D, "90d"],
  ])("%s → %s", (_, t, text) => {
    expect(formatAgeShort(t, NOW)).toBe(text);
  });
});

describe("floor entries", () => {
  it.each([
    { title: "no letter in the name", a: { name: "—!" }, field: "letter", value: "·" },
    { title: "letter after punctuation", a: { name: " ·kai" }, field: "letter", value: "K" },
    { title: "no name", a: {}, field: "name", value: "Agent" },
    { title: "type before role", a: { type: "engineer", role: "lead" }, field: "role", value: "engineer" },
    { title: "no type or role", a: {}, field: "role", value: "Specialist" },
    { title: "'Atlas' is a lead", a: { name: "Atlas" }, field: "spec", value: "Lead" },
    { title: "role with lead", a: { name: "Kim", role: "Team LEAD" }, field: "spec", value: "Lead" },
    { title: "ordinary name", a: { name: "Kim", role: "engineer" }, field: "spec", value: "Specialist" },
    { title: "id falls back to the document id", a: { agentId: "", _id: "doc-7" }, field: "id", value: "doc-7" },
    { title: "offline", a: { status: "offline", lastSeenAt: NOW - MIN }, field: "online", value: false },
    { title: "busy is online", a: { status: "busy" }, field: "online", value: true },
    { title: "unknown status seen 6 days ago", a: { status: "idle", lastSeenAt: NOW - 6 * D }, field: "online", value: true },
    { title: "unknown status seen 8 days ago", a: { status: "idle", lastActiveAt: NOW - 8 * D, lastSeenAt: NOW - MIN }, field: "online", value: false },
    { title: "unknown status, never seen", a: { status: "idle" }, field: "online", value: false },
    {
      title: "tags: role, then two description words of 4 to 14 letters",
      a: { type: "Engineer", description: "Ships tidy, tested code; engineer at heart" },
      field: "tags",
      value: ["engineer", "ships", "tidy"],
    },
    {
      title: "tags skip a repeat of the role",
      a: { type: "ops", description: "ops runbooks and incidents" },
      field: "tags",
      value: ["ops", "runbooks", "incidents"],
    },
    { title: "tags without description", a: {}, field: "tags", value: ["specialist"] },
  ])("$title", ({ a, field, value }) => {
    expect(entryOf(a)[field as keyof ReturnType<typeof entryOf>]).toEqual(value);
  });

  it("counts the agent's tasks per creation day and takes the latest task time as last seen", () => {
    const tasks: Task[] = [
      { _id: "t1", assignedTo: "x", createdAt: NOW - MIN },
      { _id: "t2", assignedAgent: "doc-x", createdAt: NOW - D - MIN, completedAt: NOW - 2 * H },
      { _id: "t3", assignedTo: "x", assignedAgent: "doc-x", createdAt: NOW - 6 * D - H },
      { _id: "t4", assignedTo: "x", createdAt: NOW - 8 * D },
      { _id: "t5", assignedTo: "someone else", createdAt: NOW },
    ];
    const e = entryOf({}, tasks);
    expect(e.trend).toEqual([1, 0, 0, 0, 0, 1, 1]);
    expect(e.lastSeen).toBe("1m");
  });

  it.each([
    {
      title: "running 20 min → two thirds",
      tasks: [{ _id: "abcdef123456", status: "in_progress", title: "Ship", assignedTo: "x", createdAt: NOW - 20 * MIN }],
      status: "online",
      work: { id: "123456", title: "Ship", progress: 2 / 3 },
    },
    {
      title: "running 2 h → 0.95",
      tasks: [{ _id: "t-zzz", status: "in_progress", assignedTo: "x", createdAt: NOW - 2 * H }],
      status: "online",
      work: { id: "T-ZZZ", title: "(untitled)", progress: 0.95 },
    },
    {
      title: "no creation time → 0",
      tasks: [{ _id: "t1", status: "in_progress", assignedTo: "x" }],
      status: "online",
      work: { id: "T1", title: "(untitled)", progress: 0 },
    },
    {
      title: "the latest updated of two running tasks",
      tasks: [
        { _id: "old", status: "in_progress", assignedTo: "x", updatedAt: NOW - H, createdAt: NOW - 2 * H },
        { _id: "new", status: "in_progress", assignedTo: "x", updatedAt: NOW - MIN, createdAt: NOW - 3 * MIN },
      ],
      status: "online",
      work: { id: "NEW", title: "(untitled)", progress: 0.1 },
    },
    { title: "busy without task → LIVE", tasks: [], status: "busy", work: { id: "LIVE", title: "Working — task not in tasks table", progress: 0.5 } },
    { title: "idle", tasks: [{ _id: "t1", status: "done", assignedTo: "x" }], status: "online", work: null },
  ])("$title", ({ tasks, status, work }) => {
    const e = entryOf({ status }, tasks as Task[]);
    if (work === null) expect(e.working).toBeNull();
    else expect(e.working).toEqual({ ...work, progress: expect.closeTo(work.progress, 5) });
  });

  it("puts the first lead at the centre and the next twelve others on the ring", () => {
    const agents = Array.from({ length: 15 }, (_, i) => agent({ _id: `d${i}`, agentId: `a${i}`, name: i === 3 ? "Swarm boss" : `Agent ${i}` }));
    const { lead, ring } = leadAndRing(buildFloorEntries(agents, new Map(), NOW));
    expect(lead?.id).toBe("a3");
    expect(ring.map((e) => e.id)).toEqual(["a0", "a1", "a2", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"]);
    expect(leadAndRing([])).toEqual({ lead: null, ring: [] });
  });
});

describe("schematic geometry", () => {
  it.each([
    ["first of four, straight above", 0, 4, 360, 55],
    ["second of four, to the right", 1, 4, 595, 200],
    ["third of four, below", 2, 4, 360, 345],
    ["only one", 0, 0, 360, 55],
  ])("%s", (_, i, n, x, y) => {
    const p = ringPlace(i, n);
    expect(p.x).toBeCloseTo(x, 6);
    expect(p.y).toBeCloseTo(y, 6);
  });

  it.each([
    ["15 characters are cut to 13 and …", "Abcdefghijklmno", "Abcdefghijklm…"],
    ["14 characters stay", "Abcdefghijklmn", "Abcdefghijklmn"],
    ["trimmed first", "  Kai  ", "Kai"],
  ])("%s", (_, name, label) => {
    expect(ringLabel(name)).toBe(label);
  });
});

describe("page figures", () => {
  it("counts an offline agent with a running task as working, not online", () => {
    const agents = [
      agent({ agentId: "a", status: "offline" }),
      agent({ _id: "d-b", agentId: "b", status: "online" }),
      agent({ _id: "d-c", agentId: "c", status: "busy" }),
    ];
    const tasks: Task[] = [
      { _id: "t1", status: "in_progress", assignedTo: "a", createdAt: NOW },
      { _id: "t2", status: "todo" },
      { _id: "t3", status: "done", completedAt: NOW - 23 * H },
      { _id: "t4", status: "completed", updatedAt: NOW - 25 * H },
    ];
    const entries = buildFloorEntries(agents, tasksByAssignee(tasks), NOW);
    expect(fleetCounts(agents, tasks, entries, NOW)).toEqual({ total: 3, online: 2, working: 2, idle: 0, open: 2, running: 1, completed24h: 1, load: 0.5 });
    expect(fleetCounts([], [], [], NOW).load).toBe(0);
  });

  it.each([
    { title: "none offline", agents: [agent({ status: "online" })], note: "all agents online" },
    { title: "one offline", agents: [agent({ name: "Sol", status: "offline", lastSeenAt: NOW - 5 * H })], note: "1 offline · Sol · 5h" },
    { title: "one offline without name or time", agents: [agent({ status: "offline" })], note: "1 offline · Agent · —" },
    {
      title: "two offline, the oldest 3 d 2 h",
      agents: [
        agent({ status: "offline", lastActiveAt: NOW - 3 * D - 2 * H }),
        agent({ status: "offline", lastSeenAt: NOW - H }),
        agent({ status: "offline" }),
      ],
      note: "3 offline · oldest 3d",
    },
    { title: "several offline, none seen", agents: [agent({ status: "offline" }), agent({ status: "offline" })], note: "2 offline · oldest —" },
  ])("offline note: $title", ({ agents, note }) => {
    expect(offlineNote(agents, NOW)).toBe(note);
  });

  const counts = { total: 4, online: 3, working: 1, idle: 2, open: 0, running: 0, completed24h: 0, load: 0 };
  const never = { age: "—", stale: false, ever: false };
  const sub = (key: string, over: Partial<typeof counts>, cost = 0, last = never) =>
    statTiles({ ...counts, ...over }, { note: "all agents online", last }, cost).find((tile) => tile.key === key)!;

  it.each([
    { title: "$21 approaches the cap", cost: 21, value: "$21.00", share: 0.84, text: "approaching daily cap" },
    { title: "$25 exceeds the budget", cost: 25, value: "$25.00", share: 1, text: "⚠ budget exceeded — capping new runs" },
    { title: "$40 still caps the share", cost: 40, value: "$40.00", share: 1, text: "⚠ budget exceeded — capping new runs" },
    { title: "$5 is a share", cost: 5, value: "$5.00", share: 0.2, text: "20% of daily budget used" },
    { title: "nothing spent", cost: 0, value: "$0.00", share: 0, text: "no spend today" },
  ])("cost tile: $title", ({ cost, value, share, text }) => {
    const tile = sub("COST · 24H", {}, cost);
    expect([tile.value, tile.of, tile.share, tile.sub]).toEqual([value, "/ $25 budget", share, text]);
  });

  it.each([
    { title: "tasks done today", over: { completed24h: 1 }, last: never, text: "1 task done today" },
    { title: "several done today", over: { completed24h: 3 }, last: never, text: "3 tasks done today" },
    { title: "only older, stale", over: {}, last: { age: "2d", stale: true, ever: true }, text: "last completion 2d ago · ⚠ stale" },
    { title: "never", over: {}, last: never, text: "no completions yet" },
  ])("completed tile: $title", ({ over, last, text }) => {
    expect(sub("COMPLETED · 24H", over, 0, last).sub).toBe(text);
  });

  it.each([
    { title: "no open tasks", over: { open: 0, running: 0 }, of: "", text: "no tasks queued" },
    { title: "near capacity", over: { open: 10, running: 9 }, of: "/ 10", text: "of 10 active · near capacity" },
    { title: "capacity ok", over: { open: 10, running: 8 }, of: "/ 10", text: "of 10 active · capacity ok" },
  ])("running tile: $title", ({ over, of, text }) => {
    const tile = sub("TASKS RUNNING", over);
    expect([tile.of, tile.sub]).toEqual([of, text]);
  });

  it("the online tile reads 0 of no agents", () => {
    const tile = sub("AGENTS ONLINE", { total: 0, online: 0 });
    expect([tile.value, tile.of, tile.share, tile.sub]).toEqual(["0", "", 0, "all agents online"]);
  });

  it("finds the last completion and its staleness", () => {
    expect(
      lastCompletion(
        [
          { _id: "a", status: "done", completedAt: NOW - 25 * H },
          { _id: "b", status: "completed", updatedAt: NOW - 30 * H },
        ],
        NOW,
      ),
    ).toEqual({ age: "1d", stale: true, ever: true });
    expect(lastCompletion([{ _id: "a", status: "done", completedAt: NOW - H }], NOW).stale).toBe(false);
    expect(lastCompletion([{ _id: "a", status: "todo", completedAt: NOW }], NOW).ever).toBe(false);
  });

  it.each([
    {
      title: "connected",
      health: { executorAlive: true, executorClientId: "mac-1", executorLastPoll: NOW - 12 * S },
      line: { alive: true, client: "mac-1", lastPoll: "last 12s ago" },
    },
    { title: "never polled", health: { executorAlive: false }, line: { alive: false, client: "executor", lastPoll: "not seen yet" } },
    { title: "no health yet", health: null, line: { alive: false, client: "executor", lastPoll: "not seen yet" } },
  ])("executor line: $title", ({ health, line }) => {
    expect(executorLine(health, NOW)).toEqual(line);
  });
});

describe("flash set", () => {
  it("takes busy agents and the assignees of running tasks", () => {
    const ids = busyIds(
      [agent({ agentId: "a", status: "busy" }), agent({ agentId: "", _id: "doc-b", status: "busy" }), agent({ agentId: "c", status: "online" })],
      [
        { _id: "t", status: "in_progress", assignedAgent: "doc-d" },
        { _id: "u", status: "todo", assignedTo: "e" },
      ],
    );
    expect([...ids]).toEqual(["a", "doc-b", "doc-d"]);
  });

  it.each([
    ["equal sets", ["a"], ["a"], null],
    ["an id added", ["a"], ["a", "b"], ["b"]],
    ["an id gone and one added", ["a", "b"], ["b", "c"], ["c", "a"]],
    ["first comparison at mount", [], ["a"], ["a"]],
  ])("%s", (_, before, after, diff) => {
    const d = flashDifference(new Set(before), new Set(after));
    expect(d === null ? null : [...d]).toEqual(diff);
  });
});
