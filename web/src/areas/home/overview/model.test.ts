import { describe, expect, it } from "vitest";
import type { Agent, Approval, Task } from "../../../frame/backend";
import { palette } from "../../../frame/design";
import {
  artifactFor,
  assigneeName,
  briefingFigures,
  chartBars,
  dispatchRows,
  formatAge,
  formatDuration,
  greetingForHour,
  liveAgent,
  metricFigures,
  needsList,
  statusClock,
  statusLabel,
  streamLines,
} from "./model";

const NOW = Date.UTC(2026, 11, 16, 12, 0, 0);
const MIN = 60_000;
const H = 60 * MIN;
const D = 24 * H;

describe("texts", () => {
  it.each([
    [4, "Up late"],
    [5, "Good morning"],
    [11, "Good morning"],
    [12, "Good afternoon"],
    [17, "Good afternoon"],
    [18, "Good evening"],
    [23, "Good evening"],
  ])("hour %i → %s", (h, text) => {
    expect(greetingForHour(h)).toBe(text);
  });

  it.each([
    ["09:00 → 11:05", 2 * H + 5 * MIN, "2h 5m"],
    ["25 hours", 25 * H, "1d 1h"],
    ["45 minutes", 45 * MIN + 59_000, "45m"],
    ["whole hours", 2 * H, "2h"],
    ["whole days", 3 * D + 59 * MIN, "3d"],
    ["end before start", -MIN, "—"],
    ["zero", 0, "—"],
    ["missing", undefined, "—"],
  ])("duration %s → %s", (_, ms, text) => {
    expect(formatDuration(ms)).toBe(text);
  });

  it.each([
    ["missing", undefined, "—"],
    ["ahead", NOW + MIN, "soon"],
    ["seconds", NOW - 9_000, "9s ago"],
    ["days", NOW - 3 * D - 5 * H, "3d ago"],
  ])("age %s → %s", (_, t, text) => {
    expect(formatAge(t, NOW)).toBe(text);
  });

  it("writes the status clock from the local time", () => {
    expect(statusClock(new Date(2026, 0, 5, 9, 7))).toBe("MON · JAN 05 · 2026 · 09:07 LOCAL");
  });
});

describe("figures and the needs list", () => {
  const approvals: Approval[] = [
    { _id: "a1", createdAt: NOW - 3 * D - H },
    { _id: "a2", createdAt: NOW - H },
  ];
  const agents: Agent[] = [
    { _id: "d1", agentId: "kai", name: "Kai", status: "online", lastSeenAt: NOW - H },
    { _id: "d2", agentId: "sol", name: "Sol", status: "offline", lastActiveAt: NOW - 10 * D },
  ];

  it("gives STUCK, REVIEW and IDLE and leaves a running task out when the list is full", () => {
    const tasks: Task[] = [
      { _id: "r", status: "review" },
      { _id: "p", status: "in_progress", title: "Ship", updatedAt: NOW - MIN },
    ];
    const f = briefingFigures(agents, tasks, approvals, NOW);
    expect(needsList(f, agents, approvals, NOW)).toEqual([
      { kind: "STUCK", colour: palette.coral, headline: "2 approvals are stuck", sub: "oldest is 3 days old", action: "Review →", target: "approvals" },
      {
        kind: "REVIEW",
        colour: palette.amber,
        headline: "1 task waiting on you",
        sub: "agent shipped a draft — sign off or push back",
        action: "Open →",
        target: "dashboard",
      },
      { kind: "IDLE", colour: palette.blue, headline: "Sol has been quiet", sub: "last seen 10 days ago", action: "Wake →", target: "agents" },
    ]);
  });

  it.each([
    { title: "one approval of today", approvals: [{ _id: "a", createdAt: NOW - H }], first: ["1 approval is stuck", "queued today"] },
    { title: "an approval without a time", approvals: [{ _id: "a" }], first: ["1 approval is stuck", "queued today"] },
    { title: "an approval of yesterday", approvals: [{ _id: "a", createdAt: NOW - D - H }], first: ["1 approval is stuck", "oldest is 1 day old"] },
  ])("stuck: $title", ({ approvals: list, first }) => {
    const f = briefingFigures([], [], list, NOW);
    const [item] = needsList(f, [], list, NOW);
    expect([item!.headline, item!.sub]).toEqual(first);
  });

  it("names the running tasks when there is room, with the live task's title", () => {
    const tasks: Task[] = [
      { _id: "p", status: "in_progress", title: "Ship", updatedAt: NOW - MIN },
      { _id: "q", status: "todo" },
    ];
    const f = briefingFigures([], tasks, [], NOW);
    expect(needsList(f, [], [], NOW)).toEqual([
      { kind: "RUNNING", colour: palette.green, headline: "2 tasks in flight", sub: "latest: Ship", action: "Watch →", target: "dashboard" },
    ]);
    const queued = briefingFigures([], [{ _id: "q", status: "queued", updatedAt: NOW }], [], NOW);
    expect(needsList(queued, [], [], NOW)[0]!.sub).toBe("agents are working");
  });

  it("keeps a 15-day-old running task out of open and live but in the dispatch rows", () => {
    const stale: Task = { _id: "stale-task", status: "in_progress", title: "Old", updatedAt: NOW - 15 * D };
    const f = briefingFigures([], [stale, { _id: "untimed", status: "todo" }], [], NOW);
    expect([f.open, f.liveTask]).toEqual([1, null]);
    expect(dispatchRows([stale], [], NOW).map((r) => r.title)).toEqual(["Old"]);
  });

  it("counts tasks per creation day over 30 days and finds the last completion", () => {
    const tasks: Task[] = [
      { _id: "a", createdAt: NOW - MIN, status: "done", completedAt: NOW - 2 * H },
      { _id: "b", createdAt: NOW - MIN, status: "completed", updatedAt: NOW - H },
      { _id: "c", createdAt: NOW - 29 * D - H },
      { _id: "d", createdAt: NOW - 31 * D },
      { _id: "e" },
    ];
    const f = briefingFigures([], tasks, [], NOW);
    expect([f.dailyCounts[0], f.dailyCounts[29], f.dailyCounts.reduce((s, n) => s + n, 0), f.peak, f.lastCompletion]).toEqual([1, 2, 3, 2, NOW - H]);
    expect(briefingFigures([], [], [], NOW).peak).toBe(1);
    expect(chartBars([0, 1, 2, 3], 3).map((b) => [b.height, b.colour])).toEqual([
      ["5%", "soft"],
      ["33.33333333333333%", "lilac"],
      ["66.66666666666666%", "blue"],
      ["100%", "coral"],
    ]);
  });
});

describe("the live task's agent", () => {
  const agents: Agent[] = [{ _id: "d1", agentId: "kai", name: "Kai" }];
  it.each([
    { title: "assigned by document id", task: { _id: "t", assignedAgent: "d1" }, sentence: "Kai", stream: "Kai" },
    { title: "assigned only through assignedTo", task: { _id: "t", assignedTo: "kai" }, sentence: "Kai", stream: null },
    { title: "assignedAgent naming the agentId", task: { _id: "t", assignedAgent: "kai" }, sentence: "Kai", stream: null },
    { title: "an unknown assignee", task: { _id: "t", assignedTo: "ghost" }, sentence: "ghost", stream: null },
    { title: "nobody", task: { _id: "t" }, sentence: "An agent", stream: null },
  ])("$title", ({ task, sentence, stream }) => {
    expect(assigneeName(task, agents)).toBe(sentence);
    expect(liveAgent(task, agents)?.name ?? null).toBe(stream);
  });
});

describe("metric cards", () => {
  it.each([
    { title: "a monthly spend of $20", m: 20, hours: "40", weeks: "1.0", valueK: "2.0", spend: "$20.00" },
    { title: "thousands get separators", m: 1234, hours: "2,468", weeks: "61.7", valueK: "123.4", spend: "$1234.00" },
    { title: "no spend", m: undefined, hours: "0", weeks: "0.0", valueK: "0.0", spend: "$0.00" },
  ])("$title", ({ m, hours, weeks, valueK, spend }) => {
    const f = metricFigures(m, []);
    expect([f.hours, f.weeks, f.valueK, f.spend, f.roi]).toEqual([hours, weeks, valueK, spend, "100×"]);
  });

  it("rates throughput by done and completed tasks", () => {
    const f = metricFigures(0, [
      { _id: "a", status: "done" },
      { _id: "b", status: "completed" },
      { _id: "c", status: "todo" },
    ]);
    expect([f.done, f.total, f.rate]).toEqual([2, 3, 67]);
  });
});

describe("artifacts", () => {
  it.each([
    {
      title: "a report",
      brief: { _id: "f1", type: "report", views: 3, blocks: [{ id: "b", type: "text", content: "" }], updatedAt: NOW - H },
      i: 0,
      out: { kind: "REPORT", stripeAngle: 90, meta: "1h ago · 1 blocks · 3 views", accent: palette.lilac, title: "(untitled brief)" },
    },
    {
      title: "no type",
      brief: { _id: "f2", title: "Q3", createdAt: NOW - D },
      i: 6,
      out: { kind: "BRIEF", stripeAngle: 45, meta: "1d ago", accent: palette.pink, title: "Q3" },
    },
    {
      title: "zero views still shown",
      brief: { _id: "f3", type: "memo", views: 0, blocks: [] },
      i: 4,
      out: { kind: "MEMO", stripeAngle: 45, meta: "— · 0 views", accent: palette.coral, title: "(untitled brief)" },
    },
  ])("$title", ({ brief, i, out }) => {
    expect(artifactFor(brief, i, NOW)).toMatchObject(out);
  });
});

describe("dispatch rows", () => {
  const agents: Agent[] = [
    { _id: "d1", agentId: "Kavi", name: "Kavi K" },
    { _id: "d2", agentId: "sol" },
  ];

  it("finds an assignee in another letter case, the agent id without a name, and the text itself", () => {
    const tasks: Task[] = [
      { _id: "t1", assignedTo: "kavi", updatedAt: 3 },
      { _id: "t2", assignedAgent: "d2", updatedAt: 2 },
      { _id: "t3", assignedTo: "ghost", updatedAt: 1 },
      { _id: "t4" },
    ];
    expect(dispatchRows(tasks, agents, NOW).map((r) => [r.agentLabel, r.agentLetter])).toEqual([
      ["Kavi K", "K"],
      ["sol", "S"],
      ["ghost", "G"],
      ["Unassigned", "U"],
    ]);
  });

  it("sorts by the last touch, keeps ties in list order, keeps ten and fills a row's fields", () => {
    const tasks: Task[] = Array.from({ length: 12 }, (_, i) => ({ _id: `task-${String(i).padStart(6, "x")}`, updatedAt: i < 2 ? 100 : i }));
    tasks.push({ title: "No id", updatedAt: 1000, createdAt: NOW - 2 * H - 5 * MIN, completedAt: NOW, status: "done" } as Task);
    const rows = dispatchRows(tasks, agents, NOW);
    expect(rows).toHaveLength(10);
    expect(rows.map((r) => r.shortId).slice(0, 4)).toEqual(["T-0", "XXXXX0", "XXXXX1", "XXXX11"]);
    expect(rows[0]).toMatchObject({ taskId: null, title: "No id", status: "Done", started: "2h ago", duration: "2h 5m" });
    expect(rows[1]).toMatchObject({ title: "(untitled task)", status: "—", started: "—", duration: "—" });
  });

  it.each([
    ["done", "Done"],
    ["completed", "Done"],
    ["in_progress", "Running"],
    ["review", "In review"],
    ["in_review", "In review"],
    ["rejected", "Rejected"],
    ["failed", "Rejected"],
    ["queued", "Queued"],
    ["pending", "Queued"],
    ["backlog", "backlog"],
    [undefined, "—"],
  ])("status %s → %s", (status, label) => {
    expect(statusLabel(status)).toBe(label);
  });
});

describe("stream lines", () => {
  it("keeps the first seven, maps kinds and falls back for missing parts", () => {
    const lines = streamLines(
      [
        { _id: "1", type: "plan", message: "Plan it", timestamp: NOW - 5 * MIN },
        { _id: "2", type: "status", agentName: "Kai" },
        { _id: "3", type: "error" },
        ...Array.from({ length: 6 }, (_, i) => ({ _id: `x${i}`, type: "output", message: `o${i}` })),
      ],
      NOW,
    );
    expect(lines.slice(0, 3)).toEqual([
      { time: "5m ago", kind: "plan", text: "Plan it" },
      { time: "now", kind: "thinking", text: "Kai" },
      { time: "now", kind: "error", text: "(no detail)" },
    ]);
    expect(lines).toHaveLength(7);
  });
});
