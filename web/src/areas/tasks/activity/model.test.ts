import { describe, expect, it } from "vitest";
import {
  activityDetail,
  activityIcon,
  bannerChoice,
  filterLogs,
  lineCount,
  logKind,
  logLabel,
  logStats,
  priorityStyle,
  reassignTargets,
  statsParts,
  stripOrder,
  approvalTypeLabel,
} from "./model";

describe("strip order", () => {
  it.each([
    [
      "offline lead, online, busy",
      [
        ["a", "busy"],
        ["b", "online"],
        ["lead", "offline", "lead"],
      ],
      ["lead", "b", "a"],
    ],
    [
      "equal ranks keep the list's order",
      [
        ["x", "online"],
        ["y", "online"],
      ],
      ["x", "y"],
    ],
    [
      "an unknown status sorts with offline",
      [
        ["q", "sleeping"],
        ["o", "offline"],
        ["b", "busy"],
      ],
      ["b", "q", "o"],
    ],
    ["empty", [], []],
  ])("%s", (_title, rows, order) => {
    const agents = (rows as string[][]).map(([agentId, status, level]) => ({ agentId, status, level }));
    expect(stripOrder(agents).map((a) => a.agentId)).toEqual(order);
  });
});

describe("panel log statistics", () => {
  const entry = (type: string | undefined, content = "") => ({ type, content });
  it.each([
    [
      "12 entries, 3 tool calls, 1 error",
      [
        entry("tool_call", "Reading: a.ts"),
        entry("tool_call", "Writing: b.ts"),
        entry("tool_call", "Editing: c.ts"),
        entry("error", "boom"),
        ...Array.from({ length: 8 }, () => entry("status", "ok")),
      ],
      ["3 tools", "1 read", "2 written", "1 errors"],
    ],
    ["no errors: no error count", [entry("tool_call"), entry("status")], ["1 tools", "0 read", "0 written"]],
    ["entry without content counts as empty", [{ type: "status" }], ["0 tools", "0 read", "0 written"]],
  ])("%s", (_title, logs, parts) => {
    expect(statsParts(logStats(logs))).toEqual(parts);
  });
});

describe("panel log filter and label", () => {
  it.each([
    ["no type, logType status", { logType: "status" }, "status", "MSG"],
    ["type wins over logType", { type: "error", logType: "status" }, "error", "ERR"],
    ["neither", {}, "message", "MSG"],
    ["tool call", { type: "tool_call" }, "tool_call", "TOOL"],
    ["tool result", { type: "tool_result" }, "tool_result", "DONE"],
    ["status", { type: "status" }, "status", "INFO"],
  ])("%s", (_title, entry, kind, label) => {
    expect(logKind(entry)).toBe(kind);
    expect(logLabel(entry).text).toBe(label);
  });

  it("filters by kind and by lower-cased search; a missing content matches only an empty search", () => {
    const logs = [
      { _id: "1", logType: "status", content: "Booted OK" },
      { _id: "2", type: "error", content: "Disk FULL" },
      { _id: "3", type: "status" },
    ];
    expect(filterLogs(logs, "status", "").map((l) => l._id)).toEqual(["1", "3"]);
    expect(filterLogs(logs, "all", "full").map((l) => l._id)).toEqual(["2"]);
    expect(filterLogs(logs, "status", "boot").map((l) => l._id)).toEqual(["1"]);
    expect(filterLogs(logs, "tool_call", "")).toEqual([]);
  });
});

describe("approvals banner", () => {
  it.each([
    [
      "normal first, urgent later",
      [
        { _id: "n", priority: "normal", createdAt: 1 },
        { _id: "u", priority: "urgent", createdAt: 5 },
      ],
      "u",
      "n",
    ],
    [
      "equal ranks keep list order",
      [
        { _id: "a", priority: "high", createdAt: 9 },
        { _id: "b", priority: "high", createdAt: 2 },
      ],
      "a",
      "b",
    ],
    [
      "unknown priority ranks as low",
      [
        { _id: "x", priority: "weird", createdAt: 1 },
        { _id: "l", priority: "normal", createdAt: 2 },
      ],
      "l",
      "x",
    ],
  ])("%s", (_title, approvals, urgent, oldest) => {
    const choice = bannerChoice(approvals)!;
    expect([choice.urgent._id, choice.oldest._id]).toEqual([urgent, oldest]);
  });

  it("an empty list chooses nothing", () => expect(bannerChoice([])).toBeNull());

  it.each([
    ["urgent", "red", true],
    ["high", "orange", false],
    ["low", "blue", false],
    ["mystery", "blue", false],
    [undefined, "blue", false],
  ])("priority %s → %s", (priority, hue, halo) => {
    expect(priorityStyle(priority)).toEqual({ hue, halo });
  });

  it.each([
    ["pr", "PR"],
    ["deploy", "Deploy"],
    ["budget", "budget"],
  ])("type %s reads %s", (type, label) => expect(approvalTypeLabel(type)).toBe(label));
});

describe("activities", () => {
  it.each([
    ["dispatch", "cycle", "grey"],
    ["retry", "cycle", "orange"],
    ["stuck_detected", "warning", "deepRed"],
    [undefined, "cycle", "grey"],
    ["toString", "cycle", "grey"],
  ])("%s → %s %s", (type, icon, hue) => expect(activityIcon(type)).toEqual({ icon, hue }));

  it.each([
    ["three lines", "a\nb\nc", 3],
    ["one line", "only", 1],
    ["windows breaks", "a\r\nb", 2],
  ])("%s", (_title, content, n) => expect(lineCount(content)).toBe(n));

  it.each([
    ["execution block", { executionBlock: "x\ny", other: 1 }, { kind: "block", content: "x\ny" }],
    ["other keys as JSON", { code: "E" }, { kind: "json", text: '{\n  "code": "E"\n}' }],
    ["empty metadata", {}, null],
    ["none", undefined, null],
  ])("details: %s", (_title, metadata, detail) => expect(activityDetail(metadata)).toEqual(detail));
});

it("the reassign menu never lists the agent itself", () => {
  expect(reassignTargets([{ agentId: "a" }, { agentId: "b" }], "a")).toEqual([{ agentId: "b" }]);
});
