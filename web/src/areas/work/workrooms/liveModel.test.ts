import { describe, expect, it } from "vitest";
import type { RoomActivityItem, TaskLogStream, TaskMessage, WorkroomPresence } from "../../../frame/backend";
import {
  activityLabel,
  chipLabel,
  footerSource,
  lastAgentMessage,
  mayTakeRoom,
  roomDocument,
  routedMessage,
  streamTail,
  surfaceState,
  viewingNote,
} from "./liveModel";

const NOW = 1_000_000_000;
const msg = (fromAgentId: string, content: string, isSystemMessage?: boolean): TaskMessage => ({
  _id: content,
  taskId: "r",
  fromAgentId,
  content,
  timestamp: 0,
  isSystemMessage,
});

describe("where the document comes from", () => {
  const answer = msg("kavi", "Agent answer");
  it.each([
    ["the draft first, with its version", { draft: { content: "Draft", version: 3 }, streamText: "Stream", lastAgent: answer }, { text: "Draft", version: 3 }],
    ["a draft without content gives way to the stream", { draft: { content: "", version: 2 }, streamText: "Stream", lastAgent: answer }, { text: "Stream" }],
    [
      "a long stream: its last 4,000 characters",
      { draft: null, streamText: "x".repeat(5_000) + "END", lastAgent: answer },
      { text: "x".repeat(3_997) + "END" },
    ],
    ["no draft and no stream: the last agent answer", { draft: null, streamText: "", lastAgent: answer }, { text: "Agent answer" }],
    ["nothing at all", { draft: null, streamText: "", lastAgent: undefined }, null],
  ])("%s", (_title, sources, expected) => {
    expect(roomDocument(sources)).toEqual(expected);
  });

  it("the last agent message skips people, the router, the system and system notes; the routed one is the router's", () => {
    const list = [msg("kavi", "first"), msg("druvo", "routed"), msg("rhea", "note", true), msg("human", "hi"), msg("system", "sys")];
    expect(lastAgentMessage(list)?.content).toBe("first");
    expect(routedMessage(list)?.content).toBe("routed");
    expect(routedMessage([msg("druvo", "x", true)])).toBeUndefined();
  });

  it.each([
    ["editing", true, false, 0, NOW, false],
    ["a refused text held on screen", false, true, 0, NOW, false],
    ["500 ms after a keystroke", false, false, NOW - 500, NOW, false],
    ["800 ms after a keystroke", false, false, NOW - 800, NOW, true],
  ])("mayTakeRoom: %s", (_title, editing, held, last, now, expected) => {
    expect(mayTakeRoom(editing, held, last, now)).toBe(expected);
  });
});

describe("the token stream", () => {
  const stream = (fields: Partial<TaskLogStream>): TaskLogStream => ({ streamText: "", chunks: [], ...fields });
  it.each([
    ["fresh while in progress", "in_progress", stream({ streamText: "x", updatedAt: NOW - 10_000 }), "Streaming…"],
    ["61 s old while in progress", "in_progress", stream({ streamText: "x", updatedAt: NOW - 61_000 }), "Writing…"],
    ["empty while testing", "testing", stream({ updatedAt: NOW }), "Writing…"],
    ["fresh but done", "done", stream({ streamText: "x", updatedAt: NOW }), null],
  ])("%s", (_title, status, s, expected) => {
    expect(surfaceState(status, s, NOW)).toBe(expected);
  });

  it("draws the last 4,000 characters of the text, else of the last 40 output chunks", () => {
    const long = "a".repeat(5_000) + "END";
    expect(streamTail(stream({ streamText: `  ${long}  ` }))).toBe(long.slice(-4_000));
    const chunks = [
      { type: "tool_call", content: "hidden" },
      ...Array.from({ length: 45 }, (_, i) => ({ type: i % 2 ? "stdout" : "thinking", content: `${i},` })),
    ];
    const tail = streamTail(stream({ streamText: " ", chunks }));
    expect(tail.startsWith("5,6,")).toBe(true);
    expect(tail.endsWith("44,")).toBe(true);
    expect(tail).not.toContain("hidden");
  });
});

describe("people and activity", () => {
  const person = (userId: string, isEditing = false): WorkroomPresence => ({ userId, displayName: userId, isEditing });
  it.each([
    ["viewers only", [person("a"), person("b")], "2 viewing"],
    ["someone edits", [person("a"), person("b", true)], null],
    ["nobody", [], null],
  ])("viewing note: %s", (_title, present, expected) => {
    expect(viewingNote(present)).toBe(expected);
  });

  it.each([
    ["the stream's agent with viewers", { streamText: "", chunks: [], latestAgentId: "kavi" }, [person("a")], "from @kavi · 1 viewing"],
    ["the last answer's sender", { streamText: "", chunks: [] }, [], "from @rhea"],
  ])("footer: %s", (_title, s, present, expected) => {
    expect(footerSource(s, msg("rhea", "x"), present)).toBe(expected);
  });

  const item = (type: string, authorKind: "user" | "agent", authorId = "kavi"): RoomActivityItem => ({ id: type, type, authorKind, authorId, body: "b" });
  it.each([
    ["an agent's error", item("error", "agent"), "@kavi red", "@kavi red"],
    ["a person's approval", item("approval", "user"), "you amber", "approval amber"],
    ["a person's comment", item("comment", "user"), "you green", "comment grey"],
    ["an agent's update", item("update", "agent"), "@kavi violet", "@kavi violet"],
  ])("%s: in the surface %s, as a chip %s", (_title, it_, surface, chip) => {
    const s = activityLabel(it_);
    const c = chipLabel(it_);
    expect(`${s.label} ${s.tone}`).toBe(surface);
    expect(`${c.label} ${c.tone}`).toBe(chip);
  });
});
