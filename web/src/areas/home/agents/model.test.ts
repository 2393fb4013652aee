import { describe, expect, it } from "vitest";
import type { Agent, Task } from "../../../frame/backend";
import { palette } from "../../../frame/design";
import {
  agentColor,
  agentRoleLabel,
  compositionSegments,
  fleetMixSummary,
  formatRosterAge,
  formatUsdShort,
  groupByAssignee,
  rosterEntryFor,
  rosterFigures,
  roleMix,
  scoreColour,
  sortRoster,
  weekNumber,
  type RosterEntry,
} from "./model";

const NOW = Date.UTC(2026, 11, 16, 12, 0, 0);
const H = 3_600_000;
const D = 24 * H;
const agent = (over: Partial<Agent>): Agent => ({ _id: "doc-x", agentId: "x", ...over });
const entry = (a: Partial<Agent>, tasks: Task[] = []) => rosterEntryFor(agent(a), groupByAssignee(tasks), NOW);

describe("runs, score and last activity", () => {
  it("gives 5 runs and 80 % in green for 4 done of 5 this month", () => {
    const tasks: Task[] = [
      ...Array.from({ length: 4 }, (_, i) => ({ _id: `d${i}`, assignedTo: "x", status: i % 2 ? "done" : "completed", createdAt: NOW - (i + 1) * D - H })),
      { _id: "f", assignedTo: "x", status: "failed", createdAt: NOW - 29 * D },
      { _id: "old", assignedTo: "x", status: "done", createdAt: NOW - 31 * D, completedAt: NOW - 2 * H },
    ];
    const e = entry({}, tasks);
    expect([e.runs, e.score, e.last, scoreColour(e, "muted")]).toEqual([5, 80, "2h", palette.green]);
    expect(e.trend).toEqual([0, 0, 1, 1, 1, 1, 0]);
  });

  it.each([
    { title: "no runs", runs: 0, score: 0, colour: "muted" },
    { title: "40 % is amber", runs: 5, score: 40, colour: palette.amber },
    { title: "39 % is coral", runs: 5, score: 39, colour: palette.coral },
  ])("score colour: $title", ({ runs, score, colour }) => {
    expect(scoreColour({ runs, score }, "muted")).toBe(colour);
  });

  it("reads '—' for an agent without tasks", () => {
    expect([entry({}).runs, entry({}).last, entry({}).score]).toEqual([0, "—", 0]);
  });

  it("counts only the agentId group when tasks also name the document id", () => {
    const tasks: Task[] = [
      { _id: "a", assignedTo: "x", createdAt: NOW },
      { _id: "b", assignedAgent: "doc-x", createdAt: NOW },
      { _id: "c", assignedAgent: "doc-x", createdAt: NOW },
    ];
    expect(entry({}, tasks).runs).toBe(1);
    expect(entry({ agentId: "" }, tasks).runs).toBe(2);
  });
});

describe("entry fields", () => {
  it.each([
    { title: "letter of the trimmed name", a: { name: "  rhea" }, field: "letter", value: "R" },
    { title: "letter of the agent id without name", a: { agentId: "kai" }, field: "letter", value: "K" },
    { title: "no letter", a: { agentId: "" }, field: "letter", value: "·" },
    { title: "name falls back to the agent id", a: { agentId: "kai" }, field: "name", value: "kai" },
    { title: "no name at all", a: { agentId: "" }, field: "name", value: "Unnamed agent" },
    { title: "lead level", a: { level: "LEAD" }, field: "spec", value: "Lead" },
    { title: "intern level", a: { level: "intern" }, field: "spec", value: "Intern" },
    { title: "other level", a: { level: "senior" }, field: "spec", value: "Specialist" },
    { title: "online", a: { status: "Online" }, field: "online", value: true },
    { title: "busy counts as not online", a: { status: "busy" }, field: "online", value: false },
    { title: "total cost before cost", a: { totalCostUsd: 0.004, costUsd: 9 }, field: "cost", value: "<$0.01" },
    { title: "cost when no total", a: { costUsd: 3.5 }, field: "cost", value: "$3.50" },
    { title: "no cost", a: {}, field: "cost", value: "—" },
    { title: "short description has no quote", a: { description: "Short" }, field: "quote", value: null },
    { title: "a long description is cut", a: { description: "x".repeat(250) }, field: "quote", value: `${"x".repeat(197)}…` },
    { title: "four capabilities", a: { capabilities: ["a", "b", "c", "d", "e"] }, field: "tags", value: ["a", "b", "c", "d"] },
  ])("$title", ({ a, field, value }) => {
    expect(entry(a)[field as keyof RosterEntry]).toEqual(value);
  });

  it.each([
    ["role cut at a dash", { role: "Engineer - backend" }, "Engineer"],
    ["role cut at a comma", { role: " Researcher, markets" }, "Researcher"],
    ["type when no role", { type: "designer" }, "designer"],
    ["persona last", { persona: "Writes copy. Friendly." }, "Writes copy"],
    ["nothing", {}, "Agent"],
    ["long label", { role: "Principal platform reliability engineer" }, "Principal platform rel…"],
  ])("role label: %s", (_, a, label) => {
    expect(agentRoleLabel(a)).toBe(label);
  });

  it.each([
    ["own colour", { color: "#123456", role: "Engineer" }, "#123456"],
    ["own colour that is no colour falls to the role", { color: "url(x)", role: "Engineer" }, palette.blue],
    ["Design/Content is pink", { role: "Design/Content" }, palette.pink],
    ["no role reads as Agent", {}, palette.pink],
    ["Ops Lead, outside the table, hashes 'x' to amber", { role: "Ops Lead" }, palette.amber],
    ["'abc' hashes to pink", { role: "Ops Lead", agentId: "abc" }, palette.pink],
  ])("colour: %s", (_, a, colour) => {
    expect(agentColor(a)).toBe(colour);
  });

  it.each([
    ["not a number", "5", "—"],
    ["zero", 0, "$0.00"],
    ["below a cent", 0.004, "<$0.01"],
    ["dollars", 12.345, "$12.35"],
  ])("usd %s", (_, v, text) => {
    expect(formatUsdShort(v)).toBe(text);
  });

  it.each([
    ["59 days", NOW - 59 * D, "59d"],
    ["90 days", NOW - 90 * D, "3mo"],
    ["ahead", NOW + 1, "soon"],
    ["none", 0, "—"],
  ])("age %s", (_, t, text) => {
    expect(formatRosterAge(t, NOW)).toBe(text);
  });
});

describe("ranking and the fleet's make-up", () => {
  const e = (id: string, runs: number, score: number, role = "Engineer") => ({ id, runs, score, role }) as RosterEntry;

  it("sorts by runs, then score, and keeps ties in list order", () => {
    expect(sortRoster([e("a", 2, 50), e("b", 3, 10), e("c", 2, 90), e("d", 2, 50)]).map((x) => x.id)).toEqual(["b", "c", "a", "d"]);
  });

  it("makes the first of two equal agents the agent of the week", () => {
    const f = rosterFigures([agent({ agentId: "first", name: "First" }), agent({ _id: "d2", agentId: "second", name: "Second" })], [], NOW);
    expect(f.top?.name).toBe("First");
  });

  it("orders composition segments by count, ties by first occurrence", () => {
    const mix = roleMix([e("a", 0, 0, "Quality"), e("b", 0, 0, "Design/Content"), e("c", 0, 0, "Design/Content"), e("d", 0, 0, "Ops Lead")]);
    expect(compositionSegments(mix).map((s) => [s.role, s.count, s.colour])).toEqual([
      ["Design/Content", 2, palette.pink],
      ["Quality", 1, palette.violet],
      ["Ops Lead", 1, palette.amber],
    ]);
  });

  it.each([
    { title: "empty", roles: [], advice: { kind: "empty" } },
    { title: "three engineers and one quality agent", roles: ["Engineer", "Engineer", "Engineering", "Quality"], advice: { kind: "build-heavy" } },
    { title: "two researchers and one engineer", roles: ["Researcher", "Research", "Engineer"], advice: { kind: "research-heavy" } },
    { title: "mixed", roles: ["Engineer", "Researcher", "Design"], advice: { kind: "balanced", roles: 3 } },
  ])("advice: $title", ({ roles, advice }) => {
    expect(fleetMixSummary(roleMix(roles.map((r, i) => e(String(i), 0, 0, r))))).toEqual(advice);
  });

  it("counts online, leads and offline, with busy agents offline", () => {
    const f = rosterFigures([agent({ status: "online", level: "lead" }), agent({ _id: "d2", agentId: "y", status: "busy" })], [], NOW);
    expect([f.online, f.total, f.leads, f.offline]).toEqual([1, 2, 1, 1]);
  });
});

describe("week number", () => {
  it.each([
    ["1 January", new Date(2026, 0, 1, 0, 0), 1],
    ["7 January, late", new Date(2026, 0, 7, 23, 0), 2],
    ["6 January", new Date(2026, 0, 6, 12, 0), 1],
    ["8 January", new Date(2026, 0, 8, 0, 0), 2],
  ])("%s", (_, date, week) => {
    expect(weekNumber(date)).toBe(week);
  });
});
