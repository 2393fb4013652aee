import { describe, expect, it } from "vitest";
import {
  applyMention,
  classifyChatMessage,
  HELP_NOTE,
  mentionCandidates,
  mentionQuery,
  mentionsOf,
  parseAgentQuestion,
  resolveSlashCommand,
  streamView,
  subAgentNote,
  withAgentChip,
  type ChatMessage,
} from "./agentChatModel";

let n = 0;
const msg = (fromAgentId: string, content: string, extra: Partial<ChatMessage> = {}): ChatMessage => ({
  _id: `m${n++}`,
  fromAgentId,
  content,
  timestamp: 0,
  ...extra,
});
const long = (len: number) => "x".repeat(len);

describe("classifyChatMessage", () => {
  it.each([
    ["200 characters, last", [msg("kavi", long(200))], 0, undefined],
    ["201 characters, last", [msg("kavi", long(201))], 0, "result"],
    [
      "201, followed by a note and a person's message",
      [msg("kavi", long(201)), msg("system", "n", { isSystemMessage: true }), msg("human", "ok")],
      0,
      "result",
    ],
    ["201, followed by another agent message", [msg("kavi", long(201)), msg("sol", "short")], 0, undefined],
    ["a plan anywhere", [msg("kavi", "**Plan ready for review**\n1."), msg("sol", long(300))], 0, "plan"],
    ["a plan with the colon form", [msg("kavi", "**Plan ready for review:** x")], 0, "plan"],
    ["a person's long message", [msg("human", long(300))], 0, undefined],
    ["a long system note", [msg("system", long(300), { isSystemMessage: true })], 0, undefined],
    ['a long message from "user" still counts', [msg("user", long(300))], 0, "result"],
  ])("%s", (_title, messages, index, kind) => {
    expect(classifyChatMessage(messages, index)).toBe(kind);
  });
});

describe("parseAgentQuestion", () => {
  it.each([
    ["no marker", "Which one?\na) x\nb) y", null],
    ["one option only", "QUESTION: Which?\na) x", null],
    [
      "letters with )",
      "QUESTION: Which?\na) Red\nb) Blue",
      {
        question: "Which?",
        options: [
          { value: "a", label: "Red" },
          { value: "b", label: "Blue" },
        ],
        allowsOther: false,
      },
    ],
    [
      "digits with .",
      "Q: Pick\n1. One\n2. Two",
      {
        question: "Pick",
        options: [
          { value: "1", label: "One" },
          { value: "2", label: "Two" },
        ],
        allowsOther: false,
      },
    ],
    [
      "bracketed values",
      "Question: Pick\n(a). One\n[b]) Two",
      {
        question: "Pick",
        options: [
          { value: "a", label: "One" },
          { value: "b", label: "Two" },
        ],
        allowsOther: false,
      },
    ],
    ["(a) followed by a blank is no option", "QUESTION: Pick\n(a) One\n(b) Two", null],
    ["two-digit numbers are no options", "QUESTION: Pick\n10. Ten\n11. Eleven", null],
    [
      "the first marker opens the block",
      "QUESTION: First?\nQ: second\na) x\nb) y",
      {
        question: "First? Q: second",
        options: [
          { value: "a", label: "x" },
          { value: "b", label: "y" },
        ],
        allowsOther: false,
      },
    ],
    [
      "an option as first line",
      "QUESTION:\na) x\nb) y",
      {
        question: "a) x",
        options: [
          { value: "a", label: "x" },
          { value: "b", label: "y" },
        ],
        allowsOther: false,
      },
    ],
    [
      "a blank line ends the block",
      "QUESTION: Pick\na) x\nmore of x\nb) y\n\nc) ignored",
      {
        question: "Pick",
        options: [
          { value: "a", label: "x more of x" },
          { value: "b", label: "y" },
        ],
        allowsOther: false,
      },
    ],
    [
      "an Other option",
      "QUESTION: Pick\na) x\nb) Other (say which)",
      {
        question: "Pick",
        options: [
          { value: "a", label: "x" },
          { value: "b", label: "Other (say which)" },
        ],
        allowsOther: true,
      },
    ],
    ["the marker must start a line", "Say QUESTION: Pick\na) x\nb) y", null],
    ["lower-case marker is no marker", "question: Pick\na) x\nb) y", null],
  ])("%s", (_title, content, expected) => {
    expect(parseAgentQuestion(content)).toEqual(expected);
  });
});

describe("resolveSlashCommand", () => {
  it.each([
    [
      "/PLAN with a word after it",
      "/PLAN x",
      undefined,
      { kind: "send", text: "Read the room goal and recent chat. Propose a short plan with steps, risks, and what you need from me." },
    ],
    ["an unknown word is sent as typed", "/deploy now", undefined, { kind: "send", text: "/deploy now" }],
    ["/help stores its note", "/help", undefined, { kind: "note", text: HELP_NOTE }],
    ["/execute", "/execute", undefined, { kind: "send", text: "Execute the current plan / next step in this room. Report progress in chat." }],
    ["/goal with text", "/goal ship v2", "old", { kind: "send", text: "Update focus for this room. Treat this as the active goal and act on it: ship v2" }],
    ["/goal in a room with a goal", "/goal", "Launch the beta", { kind: "send", text: "Re-state and pursue the room goal: Launch the beta" }],
    ["/goal without a goal", "/goal", undefined, { kind: "send", text: "What should the room goal be? Propose one and wait for my confirm." }],
    ["plain text", "hello /plan", undefined, { kind: "send", text: "hello /plan" }],
  ])("%s", (_title, text, goal, expected) => {
    expect(resolveSlashCommand(text, goal)).toEqual(expected);
  });
});

describe("mentions", () => {
  it("collects names lower-cased in order", () => {
    expect(mentionsOf("hi @Kavi and @sol-2, mail a@b")).toEqual(["kavi", "sol-2", "b"]);
    expect(mentionsOf("no names")).toEqual([]);
  });
  it.each([
    ["an open @", "hi @", ""],
    ["a partial name", "hi @ka", "ka"],
    ["a finished name", "hi @kavi ", null],
    ["no @", "hello", null],
  ])("picker query: %s", (_t, before, q) => {
    expect(mentionQuery(before)).toBe(q);
  });
  it("lists active agents matching id or name, at most eight", () => {
    const agents = [
      { agentId: "kavi", name: "Kavi" },
      { agentId: "sol", name: "Sol", isActive: false },
      ...Array.from({ length: 10 }, (_, i) => ({ agentId: `coder-${i}`, name: "Coder" })),
    ];
    expect(mentionCandidates(agents, "KAV").map((a) => a.agentId)).toEqual(["kavi"]);
    expect(mentionCandidates(agents, "")).toHaveLength(8);
    expect(mentionCandidates(agents, "sol")).toEqual([]);
  });
  it.each([
    ["replaces the typed query, keeps the rest", "hi @ka there", 6, { text: "hi @kavi  there", caret: 9 }],
    ["inserts at the caret without @", "hi there", 3, { text: "hi @kavi there", caret: 9 }],
  ])("applyMention %s", (_t, text, caret, expected) => {
    expect(applyMention(text, caret, "kavi")).toEqual(expected);
  });
  it.each([
    ["empty", "", "@kavi "],
    ["no trailing blank", "hi", "hi @kavi "],
    ["already mentioned", "hi @kavi", "hi @kavi"],
    ["leading blanks dropped", "  ", "@kavi "],
  ])("agent chip: %s", (_t, text, expected) => {
    expect(withAgentChip(text, "kavi")).toBe(expected);
  });
});

describe("streamView", () => {
  const now = 1_000_000;
  const stream = (text: string, age: number) => ({ streamText: text, latestAgentId: "kavi", updatedAt: now - age });
  it.each([
    ["fresh while in progress", stream("writing tests", 1000), [], false, "in_progress", { kind: "stream", agentId: "kavi", text: "writing tests" }],
    ["three minutes old is stale", stream("writing tests", 180_000), [], false, "in_progress", { kind: "none" }],
    ["stale but busy shows the dots", stream("writing tests", 180_000), [], true, "review", { kind: "working" }],
    ["not shown in review without a work note", stream("writing tests", 1000), [], false, "review", { kind: "none" }],
    [
      "a recent work note shows it in review",
      stream("writing tests", 1000),
      [msg("system", "⟳ Re-executing task", { isSystemMessage: true, timestamp: now - 1000 })],
      false,
      "review",
      { kind: "stream", agentId: "kavi", text: "writing tests" },
    ],
    ["a duplicate of an agent message", stream(`intro ${long(300)}`, 1000), [msg("kavi", `intro ${long(300)}`)], false, "in_progress", { kind: "none" }],
  ])("%s", (_t, s, messages, busy, taskStatus, expected) => {
    expect(streamView(s, messages, { busy, taskStatus, now })).toEqual(expected);
  });
  it("keeps the last 2,800 characters of a longer stream", () => {
    const text = `A${long(2800)}`;
    expect(streamView(stream(text, 0), [], { busy: false, taskStatus: "todo", now })).toEqual({ kind: "stream", agentId: "kavi", text: `…\n${long(2800)}` });
  });
  it("an empty or missing stream shows nothing unless busy", () => {
    expect(streamView(null, [], { busy: false, taskStatus: "in_progress", now })).toEqual({ kind: "none" });
    expect(streamView(null, [], { busy: true, taskStatus: "in_progress", now })).toEqual({ kind: "working" });
  });
});

describe("subAgentNote", () => {
  it.each([
    ["with separator and details", "🔮 Sub-agent · Table\nline one\n line two", { description: "Table", details: "line one line two" }],
    ["without description", "🔮 Sub-agent", { description: "", details: "" }],
  ])("%s", (_t, content, expected) => {
    expect(subAgentNote({ content, isSystemMessage: true })).toEqual(expected);
  });
  it("only system notes", () => {
    expect(subAgentNote({ content: "🔮 Sub-agent · x" })).toBeNull();
  });
});
