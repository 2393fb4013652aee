import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PageNavProvider, type PageNav } from "../../../frame/nav";
import { backend } from "../../../test/backendMock";
import { toast, toasts } from "../../../test/toastMock";
import WorkroomPage from "./WorkroomPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const nav: PageNav = { navigate: vi.fn(), openTask: vi.fn(), openAgent: vi.fn(), hireAgent: vi.fn(), newThread: vi.fn(), openFile: vi.fn() };

const roomA = { _id: "rA", title: "Room A", status: "in_progress", taskType: "mission", workroomGoal: "Goal A", updatedAt: 20, targetDeviceId: "laptop" };
const roomB = { _id: "rB", title: "Room B", status: "todo", taskType: "mission", updatedAt: 10 };
const lane = { _id: "l1", title: "Lane", status: "todo", parentTaskId: "rA", assignedTo: "kavi" };

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
  backend.reset();
  toasts.reset();
  window.history.replaceState(null, "", "/workrooms");
  backend.answer("tasks:list", [roomA, roomB, lane]);
  backend.answer("devices:listConnected", [{ clientId: "laptop", label: "Laptop", connected: true, free: true }]);
  backend.answer("teamTemplates:list", []);
  backend.answer("projects:list", []);
  backend.answer("agents:list", [{ _id: "a1", agentId: "kavi", name: "Kavi" }]);
  backend.answer("users:me", { _id: "u1", organization: { _id: "o1", name: "Northwind" } });
  backend.answer("messages:listByTask", []);
  backend.answer("approvals:listByTask", []);
  backend.answer("documents:list", []);
  backend.answer("workrooms:listPresent", []);
  backend.answer("workrooms:listTeamRoster", []);
  backend.answer("workroomFeed:listActivity", []);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const page = async () => {
  const view = render(
    <PageNavProvider value={nav}>
      <WorkroomPage />
    </PageNavProvider>,
  );
  await advance(0);
  return view;
};
const roomCalls = () => backend.calls.filter((c) => c.name.startsWith("workroom")).map((c) => [c.name, c.args]);
const row = (title: string) => screen.getAllByTestId("room-row").find((r) => r.textContent?.includes(title))!;

describe("the workrooms page", () => {
  it("polls presence every 8 s, activity every 10 s, the roster every 15 s, and beats every 12 s", async () => {
    await page();
    await advance(120_000);
    const n = (name: string) => backend.callsOf(name).length;
    expect([n("workrooms:listPresent"), n("workroomFeed:listActivity"), n("workrooms:listTeamRoster"), n("workrooms:heartbeat")]).toEqual([16, 13, 9, 11]);
    expect(backend.callsOf("workrooms:heartbeat")[0]).toEqual({ taskId: "rA" });
    expect(backend.callsOf("workroomFeed:listActivity")[0]).toEqual({ taskId: "rA", limit: 30, includeChildren: true });
    expect(window.location.search).toBe("?room=rA");
  });

  it("from room A to B: leave for A and a heartbeat for B at once, and A's late presence answer dropped", async () => {
    let releaseA: (v: unknown) => void = () => {};
    backend.answer("workrooms:listPresent", (args: { taskId: string }) => (args.taskId === "rA" ? new Promise((r) => (releaseA = r)) : []));
    await page();
    backend.calls.length = 0;
    fireEvent.click(row("Room B"));
    await advance(0);
    expect(roomCalls().filter(([name]) => name !== "workroomFeed:listActivity")).toEqual([
      ["workrooms:leave", { taskId: "rA" }],
      ["workrooms:listPresent", { taskId: "rB" }],
      ["workrooms:heartbeat", { taskId: "rB" }],
    ]);
    await act(async () => releaseA([{ userId: "u9", displayName: "Late Person" }]));
    expect(screen.queryByTestId("room-live")).toBeNull();
    expect(window.location.search).toBe("?room=rB");
  });

  it("a room id from the address is used only once the task list shows it is a room", async () => {
    window.history.replaceState(null, "", "/workrooms?room=rB");
    backend.loading("tasks:list");
    const view = await page();
    await advance(20_000);
    expect(roomCalls().filter(([name]) => name !== "workrooms:listTeamRoster")).toEqual([]);
    expect(screen.getByTestId("no-room").textContent).toContain("Pick or open a workroom");
    backend.answer("tasks:list", [roomA, roomB]);
    await advance(0);
    expect(screen.getByTestId("room-header").querySelector("h2")?.textContent).toBe("Room B");
    expect(backend.callsOf("workrooms:heartbeat")).toEqual([{ taskId: "rB" }]);
    view.unmount();
    expect(backend.callsOf("workrooms:leave")).toEqual([{ taskId: "rB" }]);
  });

  it("the goal is not overwritten while being typed, and a goal left by choosing another room is saved for its own room", async () => {
    await page();
    const goal = () => screen.getByRole("textbox", { name: "Room goal" }) as HTMLInputElement;
    expect(goal().value).toBe("Goal A");
    fireEvent.focus(goal());
    fireEvent.change(goal(), { target: { value: "Goal A, sharper" } });
    backend.answer("tasks:list", [{ ...roomA, workroomGoal: "Changed elsewhere" }, roomB, lane]);
    await advance(0);
    expect(goal().value).toBe("Goal A, sharper");
    fireEvent.click(row("Room B"));
    await advance(0);
    expect(backend.callsOf("workrooms:setGoal")).toEqual([{ taskId: "rA", goal: "Goal A, sharper" }]);
    expect(goal().value).toBe("");
  });

  it.each([
    ["Anywhere (auto) sends any", "any", { id: "rA", targetDeviceId: "any" }, "Room runs on any free computer"],
    ["a computer", "laptop", { id: "rA", targetDeviceId: "laptop" }, "Room pinned to laptop"],
    ["the cloud", "cloud", { id: "rA", targetDeviceId: "cloud" }, "Room pinned to Cloud"],
  ])("Run on: %s", async (_title, choice, args, text) => {
    backend.answer("tasks:list", [{ ...roomA, targetDeviceId: "elsewhere" }, roomB]);
    await page();
    fireEvent.change(screen.getByRole("combobox", { name: "Run on" }), { target: { value: choice } });
    await advance(0);
    expect(backend.callsOf("tasks:update")).toEqual([args]);
    expect(toast.success).toHaveBeenCalledWith(text);
  });

  it.each([
    ["a copy", true, "success", "Room link copied — teammates land in this workroom"],
    ["a refused copy shows the link", false, "message", `Couldn't copy — the room link is ${window.location.origin}/workrooms?room=rA`],
  ])("Share room: %s", async (_title, copies, kind, text) => {
    const writeText = vi.fn(() => (copies ? Promise.resolve() : Promise.reject(new Error("denied"))));
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    await page();
    fireEvent.click(screen.getByRole("button", { name: "Share room" }));
    await advance(0);
    expect(writeText).toHaveBeenCalledWith(`${window.location.origin}/workrooms?room=rA`);
    expect(toast[kind as "success" | "message"]).toHaveBeenCalledWith(text);
  });

  it.each([
    [
      "sends the human message, forces execution, then the note",
      null,
      ["messages:send", "tasks:forceExecute", "messages:send"],
      ["success", "Live edit sent to agents"],
    ],
    [
      "stops at a refused run and says why",
      ["tasks:forceExecute", "Agents are paused"],
      ["messages:send", "tasks:forceExecute"],
      ["error", "Agents are paused"],
    ],
    [
      "stops at a refused message and says why",
      ["messages:send", "Messages in this room are closed"],
      ["messages:send"],
      ["error", "Messages in this room are closed"],
    ],
  ])("Send edit as feedback %s", async (_title, failure, sequence, [kind, text]) => {
    if (failure) backend.failNext(failure[0]!, failure[1]!);
    await page();
    fireEvent.click(within(screen.getByRole("group", { name: "Channel view" })).getByRole("button", { name: "Doc" }));
    await advance(0);
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    fireEvent.change(screen.getByRole("textbox", { name: "Shared live document" }), { target: { value: " Use three tiers " } });
    backend.calls.length = 0;
    fireEvent.click(screen.getByRole("button", { name: "Send edit as feedback" }));
    await advance(0);
    const sent = backend.calls.filter((c) => c.kind === "mutation" && c.name !== "workrooms:heartbeat");
    expect(sent.map((c) => c.name)).toEqual(sequence);
    expect(sent[0]!.args).toEqual({ taskId: "rA", fromAgentId: "human", content: "Use three tiers" });
    if (!failure)
      expect(sent[2]!.args).toEqual({
        taskId: "rA",
        fromAgentId: "system",
        content: "⟳ Live doc edit sent as room feedback — agents re-running…",
        isSystemMessage: true,
      });
    expect(toasts.of(kind as "success" | "error")).toEqual([text]);
  });
});
