import { describe, expect, it } from "vitest";
import type { AgentLog, Task, TaskMessage } from "../../../frame/backend";
import {
  bestOutput,
  drawerWidthRule,
  fallbackPlan,
  findingsPreview,
  headerChips,
  neighbour,
  nextTab,
  positionText,
  quickAssignOrder,
  recurringLabel,
  slackLink,
  type DrawerTab,
} from "./model";

const completion = (len: number, timestamp = 0): AgentLog => ({ _id: `l${len}-${timestamp}`, type: "completion", content: "x".repeat(len), timestamp });
const message = (fromAgentId: string, len: number, timestamp = 0): TaskMessage => ({
  _id: `m${len}`,
  taskId: "t",
  fromAgentId,
  content: "y".repeat(len),
  timestamp,
});

describe("nextTab", () => {
  const facts = (taskId: string, status: string, completion: boolean) => ({ taskId, status, completion });
  it.each<[string, DrawerTab, ReturnType<typeof facts> | undefined, ReturnType<typeof facts>, DrawerTab]>([
    ["a review task opens on Details before its logs", "chat", undefined, facts("a", "review", false), "details"],
    ["then Preview when a completion arrives", "details", facts("a", "review", false), facts("a", "review", true), "preview"],
    ["reaching review opens Deliverable", "details", facts("a", "in_progress", false), facts("a", "review", false), "deliverable"],
    ["reaching review with a first completion: Preview wins", "details", facts("a", "in_progress", false), facts("a", "review", true), "preview"],
    ["nothing changed keeps the tab", "chat", facts("a", "review", true), facts("a", "review", true), "chat"],
    ["another task without completions: Details", "chat", facts("a", "todo", true), facts("b", "todo", false), "details"],
    ["a status change outside review keeps the tab", "chat", facts("a", "todo", false), facts("a", "in_progress", false), "chat"],
  ])("%s", (_t, current, before, now, expected) => {
    expect(nextTab(current, before, now)).toBe(expected);
  });
});

describe("drawerWidthRule", () => {
  it.each<[string, DrawerTab, boolean, string, string]>([
    ["preview", "preview", false, "todo", "95vw"],
    ["expanded", "details", true, "in_progress", "95vw"],
    ["code", "code", false, "in_progress", "64rem"],
    ["running", "details", false, "in_progress", "min(52rem, 96vw)"],
    ["testing", "chat", false, "testing", "min(52rem, 96vw)"],
    ["otherwise", "details", false, "review", "48rem"],
  ])("%s", (_t, tab, expanded, status, width) => {
    expect(drawerWidthRule(tab, expanded, status)).toBe(width);
  });
});

describe("bestOutput", () => {
  it.each([
    ["600 then 100: the 600", [completion(600, 1), completion(100, 2)], [], 600],
    ["400 then 100: the last", [completion(400, 1), completion(100, 2)], [], 100],
    ["equal lengths: the later", [completion(700, 1), completion(700, 2), completion(10, 3)], [], 700],
    ["no completions: the longest agent message over 200", [], [message("kavi", 250), message("sol", 300), message("human", 900)], 300],
  ])("%s", (_t, logs, messages, length) => {
    expect(bestOutput(logs, messages)?.content.length).toBe(length);
  });
  it("none without qualifying messages, or while they load", () => {
    expect(bestOutput([], [message("kavi", 200), message("system", 900)])).toBeUndefined();
    expect(bestOutput([], undefined)).toBeUndefined();
  });
});

describe("fallbackPlan", () => {
  const log = (type: string, content: string, timestamp: number): AgentLog => ({ _id: content, type, content, timestamp });
  it.each([
    ["## Plan with blanks", [log("thinking", "##   plan\n1.", 1)], "##   plan\n1."],
    ["PLAN READY", [log("message", "the PLAN READY now", 1)], "the PLAN READY now"],
    ["📋 PLAN", [log("status", "📋 Plan drafted", 1)], "📋 Plan drafted"],
    ["## Spec", [log("thinking", "## Spec\nx", 1)], "## Spec\nx"],
    ["## Planning is no whole word", [log("thinking", "## Planning", 1)], null],
    ["other log types do not count", [log("completion", "## Plan", 1)], null],
    ["the newest wins", [log("thinking", "## Plan B", 5), log("thinking", "## Plan A", 1)], "## Plan B"],
  ])("%s", (_t, logs, expected) => {
    expect(fallbackPlan(logs)).toBe(expected);
  });
});

it("Quick Assign lists coder- ids, then vudezu, then the rest", () => {
  const ids = ["sol", "vudezu", "coder-b", "amy", "coder-a"].map((agentId) => ({ agentId }));
  expect(quickAssignOrder(ids).map((a) => a.agentId)).toEqual(["coder-a", "coder-b", "vudezu", "amy", "sol"]);
});

it.each([
  [90, "2h"],
  [undefined, "60m"],
  [45, "45m"],
  [2880, "2d"],
  [60, "1h"],
])("recurring every %s minutes: %s", (minutes, label) => {
  expect(recurringLabel(minutes)).toBe(label);
});

it("the findings preview cuts after 2,000 characters", () => {
  const preview = findingsPreview("f".repeat(2500));
  expect(preview).toBe(`${"f".repeat(2000)}\n\n... (truncated)`);
  expect(findingsPreview("short")).toBe("short");
});

describe("navigation", () => {
  const order = [{ _id: "a" }, { _id: "b" }];
  it.each([
    ["inside", "b", "2/2", -1, "a"],
    ["outside: next is the first", "z", "?/2", 1, "a"],
    ["outside: previous is none", "z", "?/2", -1, undefined],
    ["last: next is none", "b", "2/2", 1, undefined],
  ] as const)("%s", (_t, id, position, direction, target) => {
    expect(positionText(order, id)).toBe(position);
    expect(neighbour(order, id, direction)).toBe(target);
  });
});

describe("header chips", () => {
  it("Slack links percent-encode their values", () => {
    expect(slackLink("C 1&x", "17.5")).toBe("slack://channel?id=C%201%26x&message=17.5");
    expect(slackLink("C1", undefined)).toBe("slack://channel?id=C1");
    expect(slackLink(undefined, "1")).toBeUndefined();
  });
  it("shows the chips of a task in order, with their tooltips", () => {
    const task: Task = {
      _id: "t",
      runMode: "plan",
      riskLevel: "dangerous",
      riskReason: "prod",
      llmConfig: { executionBackend: "cloud-api" },
      metadata: { routing: { complexity: "hard" }, source: "slack-plan" },
      sourceChannel: { kind: "slack", channelId: "C1", threadTs: "9.1" },
    };
    expect(headerChips(task).map((c) => [c.text, c.tooltip])).toEqual([
      ["📋 Plan", "Plan-first: agent drafted a plan you reviewed before execution started"],
      ["⚠ Dangerous", "prod"],
      ["Running on Druvo cloud", "This task is running on Druvo's hosted infrastructure because your desktop executor was offline."],
      ["Complex → desktop", "Routed to desktop (complex) — no reason recorded"],
      ["From Slack plan", "From Slack thread plan · channel C1 · thread 9.1"],
    ]);
    expect(headerChips({ _id: "t", runMode: "auto", riskLevel: "safe" })).toEqual([]);
  });
});
