import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { REFUSED_NOTICE } from "./liveModel";
import { WorkroomLiveSurface } from "./WorkroomLiveSurface";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);

// The live document under fake timers: every poll and heartbeat, and the
// save rules that keep what a person typed.

const START = new Date("2026-12-16T09:00:00Z").getTime();
const answer = { _id: "m1", taskId: "r1", fromAgentId: "kavi", content: "**Agent answer**", timestamp: 1 };

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"] });
  vi.setSystemTime(START);
  backend.reset();
  backend.answer("messages:listByTask", [answer]);
  backend.answer("tasks:get", { _id: "r1", status: "in_progress", project: { name: "Billing Service" } });
  backend.answer("workrooms:listPresent", []);
  backend.answer("workroomFeed:listActivity", []);
  backend.answer("agentLogs:listByTaskStream", null);
  backend.answer("workrooms:getDraft", null);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const count = (name: string) => backend.callsOf(name).length;
const saves = () => backend.callsOf("workrooms:upsertDraft");

async function mount(onSendEdit?: (text: string) => void) {
  const view = render(<WorkroomLiveSurface taskId="r1" onSendEdit={onSendEdit} />);
  await advance(0);
  return view;
}

async function edit() {
  fireEvent.click(screen.getByRole("button", { name: "Edit" }));
  await advance(0);
}

async function type(text: string) {
  fireEvent.change(screen.getByRole("textbox", { name: "Shared live document" }), { target: { value: text } });
  await advance(0);
}

/** A save answer that waits until released. */
function slowSaves() {
  const waiting: Array<(answer: unknown) => void> = [];
  backend.reply("workrooms:upsertDraft", () => new Promise((resolve) => waiting.push(resolve)));
  return waiting;
}

describe("the live surface's polls and heartbeat", () => {
  it("polls activity every 8 s, the stream every 4 s, draft then presence every 5 s, and beats every 12 s", async () => {
    const view = await mount();
    await advance(40_000);
    expect([
      count("workroomFeed:listActivity"),
      count("agentLogs:listByTaskStream"),
      count("workrooms:getDraft"),
      count("workrooms:listPresent"),
      count("workrooms:heartbeat"),
    ]).toEqual([6, 11, 9, 9, 4]);
    expect(backend.callsOf("workroomFeed:listActivity")[0]).toEqual({ taskId: "r1", limit: 40, includeChildren: true });
    expect(backend.callsOf("agentLogs:listByTaskStream")[0]).toEqual({ taskId: "r1", limit: 150, includeChildren: true });
    const names = backend.calls.map((c) => c.name);
    expect(names.indexOf("workrooms:listPresent")).toBeGreaterThan(names.indexOf("workrooms:getDraft"));

    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    await advance(0);
    expect(backend.callsOf("workrooms:heartbeat").at(-1)).toEqual({ taskId: "r1", isEditing: true });
    view.unmount();
    expect(backend.callsOf("workrooms:heartbeat").at(-1)).toEqual({ taskId: "r1", isEditing: false });
    const before = backend.calls.length;
    await advance(20_000);
    expect(backend.calls.length).toBe(before);
  });

  it("shows the last agent answer until a draft with content exists, then the draft", async () => {
    await mount();
    expect(screen.getByTestId("live-document").querySelector("strong")?.textContent).toBe("Agent answer");
    backend.answer("workrooms:getDraft", { content: "# Shared plan", version: 3, updatedByName: "Adam Admin" });
    await advance(5_000);
    expect(screen.getByRole("heading", { name: "Shared plan" }).tagName).toBe("H1");
    expect(screen.getByTestId("live-draft-version").textContent).toBe("draft v3 · Adam Admin");
    await edit();
    await type("# Shared plan!");
    await advance(450);
    expect(saves()).toEqual([{ taskId: "r1", content: "# Shared plan!", expectedVersion: 3 }]);
  });

  it("shows at most 8 people, rings editors, and counts viewers only while nobody edits", async () => {
    const people = Array.from({ length: 10 }, (_, i) => ({ userId: `u${i}`, displayName: `Person ${i}`, isEditing: false }));
    backend.answer("workrooms:listPresent", people);
    backend.answer("agentLogs:listByTaskStream", {
      streamText: "out",
      chunks: [{ type: "stdout", content: "out" }],
      latestAgentId: "kavi",
      updatedAt: START - 61_000,
    });
    await mount();
    expect(screen.getByTestId("live-presence").children).toHaveLength(8);
    expect(screen.getByText("from @kavi · 10 viewing").tagName).toBe("SPAN");
    expect(screen.getByTestId("live-state").textContent).toBe("Writing…");
    backend.answer("workrooms:listPresent", [{ ...people[0], isEditing: true }, people[1]]);
    await advance(5_000);
    expect(screen.getByText("from @kavi").tagName).toBe("SPAN");
    expect(screen.getByText("Person 0 editing").tagName).toBe("SPAN");
    expect(screen.getByTitle("Person 0 · editing").dataset.editing).toBe("true");
    expect(screen.getByTitle("Person 1 · viewing").dataset.editing).toBe("false");
  });
});

describe("saving the shared draft", () => {
  it("sends one save 450 ms after the last keystroke, without a version at 0 and with the answered 7 next", async () => {
    backend.reply("workrooms:upsertDraft", { version: 7 });
    await mount();
    await edit();
    await type("a");
    await advance(300);
    await type("ab");
    await advance(449);
    expect(saves()).toEqual([]);
    await advance(1);
    expect(saves()).toEqual([{ taskId: "r1", content: "ab" }]);
    await type("abc");
    await advance(450);
    expect(saves()).toEqual([
      { taskId: "r1", content: "ab" },
      { taskId: "r1", content: "abc", expectedVersion: 7 },
    ]);
  });

  it("a slow save and more typing: the next save waits and goes on the version the first answer gave", async () => {
    const waiting = slowSaves();
    await mount();
    await edit();
    await type("one");
    await advance(450);
    await type("one two");
    await advance(450);
    await type("one two three");
    await advance(450);
    expect(saves()).toEqual([{ taskId: "r1", content: "one" }]);
    await act(async () => waiting[0]!({ version: 1 }));
    await advance(0);
    expect(saves()).toEqual([
      { taskId: "r1", content: "one" },
      { taskId: "r1", content: "one two three", expectedVersion: 1 },
    ]);
    await act(async () => waiting[1]!({ version: 2 }));
    await advance(0);
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("a refused save says so, keeps the text after editing ends, sends nothing more, until Load latest draft", async () => {
    backend.answer("workrooms:getDraft", { content: "Base", version: 3, updatedByName: "Adam Admin" });
    await mount();
    await edit();
    backend.reject("workrooms:upsertDraft", "Draft conflict: version 4 was saved by Mia");
    backend.answer("workrooms:getDraft", { content: "Theirs", version: 4, updatedByName: "Mia Member" });
    await type("Mine");
    await advance(450);
    expect(screen.getByRole("alert").textContent).toContain(REFUSED_NOTICE);
    await type("Mine, more");
    await advance(450);
    expect(saves()).toHaveLength(1);
    fireEvent.click(screen.getByRole("button", { name: "Preview" }));
    await advance(10_000);
    expect(screen.getByTestId("live-document").textContent).toBe("Mine, more");

    fireEvent.click(screen.getByRole("button", { name: "Load latest draft" }));
    await advance(0);
    expect(screen.getByTestId("live-document").textContent).toBe("Theirs");
    expect(screen.queryByRole("alert")).toBeNull();
    backend.reply("workrooms:upsertDraft", { version: 5 });
    await edit();
    await type("Theirs, and mine");
    await advance(450);
    expect(saves().at(-1)).toEqual({ taskId: "r1", content: "Theirs, and mine", expectedVersion: 4 });
  });

  it("a failed save that was no refusal says why and the next change saves again", async () => {
    await mount();
    await edit();
    backend.reject("workrooms:upsertDraft", "Network down");
    await type("x");
    await advance(450);
    expect(screen.getByRole("alert").textContent).toBe("Network down — your text stays here and is saved with your next change.");
    backend.reply("workrooms:upsertDraft", { version: 1 });
    await type("xy");
    await advance(450);
    expect(saves().at(-1)).toEqual({ taskId: "r1", content: "xy" });
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("a save still waiting when the surface closes goes at once, for its own room", async () => {
    const view = await mount();
    await edit();
    await type("unsent");
    view.unmount();
    expect(saves()).toEqual([{ taskId: "r1", content: "unsent" }]);
  });

  it("a draft arriving 500 ms after a keystroke is not taken; the next change after 800 ms takes it", async () => {
    backend.reply("workrooms:upsertDraft", { version: 1 });
    await mount();
    await advance(4_500);
    await edit();
    await type("mine");
    fireEvent.click(screen.getByRole("button", { name: "Preview" }));
    backend.answer("workrooms:getDraft", { content: "theirs", version: 2, updatedByName: "Mia Member" });
    await advance(500);
    expect(count("workrooms:getDraft")).toBe(2);
    expect(screen.getByTestId("live-document").textContent).toBe("mine");
    await advance(2_500);
    expect(screen.getByTestId("live-document").textContent).toBe("mine");
    backend.answer("agentLogs:listByTaskStream", { streamText: "new output", chunks: [], updatedAt: START });
    await advance(1_000);
    expect(screen.getByTestId("live-document").textContent).toBe("theirs");
  });

  it("Send edit as feedback is disabled while blank, then hands over the trimmed text and ends editing", async () => {
    backend.answer("messages:listByTask", []);
    const onSendEdit = vi.fn();
    await mount(onSendEdit);
    await edit();
    expect((screen.getByRole("button", { name: "Send edit as feedback" }) as HTMLButtonElement).disabled).toBe(true);
    await type("  Use tiers  ");
    fireEvent.click(screen.getByRole("button", { name: "Send edit as feedback" }));
    await advance(0);
    expect(onSendEdit).toHaveBeenCalledWith("Use tiers");
    expect(screen.queryByRole("textbox", { name: "Shared live document" })).toBeNull();
    expect(backend.callsOf("workrooms:heartbeat").at(-1)).toEqual({ taskId: "r1", isEditing: false });
  });
});
