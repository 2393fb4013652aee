import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import FleetFloorPage from "./FleetFloorPage";
import { openNeedsYouItem } from "./NeedsYouStrip";
import type { NeedsYouItem } from "../needsYou";
import { renderWithNav } from "../testNav";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.setConfig({ testTimeout: 20_000 });

const NOW = Date.UTC(2026, 11, 16, 12, 0, 0);
const S = 1000;
const MIN = 60 * S;
const tile = (id: string) => within(document.querySelector(`[data-testid="fleet-tile"][data-agent-id="${id}"]`) as HTMLElement);
const statTile = (key: string) => within(screen.getByRole("group", { name: key }));
const flashes = () => screen.queryAllByTestId("fleet-flash").length;

const agents = [
  { _id: "d-vu", agentId: "vudezu", name: "Vudezu Lead", status: "online", lastSeenAt: NOW - 5 * S },
  { _id: "d-ka", agentId: "kavi", name: "Kavi", status: "busy", type: "engineer" },
  { _id: "d-so", agentId: "sol", name: "Sol", status: "offline", lastSeenAt: NOW - 50 * S },
];
const tasks = [
  { _id: "task-question", title: "Which index?", status: "todo", hasPendingQuestion: true },
  { _id: "task-done", title: "Shipped", status: "done", completedAt: NOW - 24 * 60 * MIN + 5 * S, assignedTo: "vudezu" },
];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date", "setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
  vi.setSystemTime(NOW);
  backend.reset();
});
afterEach(() => vi.useRealTimers());

function filled() {
  backend.answer("agents:list", agents);
  backend.answer("tasks:list", tasks);
  backend.answer("approvals:listPending", []);
  backend.answer("devices:listConnected", []);
  backend.answer("costs:getSummary", { daily: 21 });
  backend.answer("settings:getExecutorHealth", { executorAlive: true, executorClientId: "mac-1", executorLastPoll: NOW - 5 * S });
}

describe("FleetFloorPage", () => {
  it("shows the empty floor while the lists load or are empty", () => {
    renderWithNav(<FleetFloorPage />);
    expect(screen.getByRole("heading", { name: "No agents yet" }).textContent).toBe("No agents yet");
    expect(statTile("AGENTS ONLINE").getByTestId("tile-value").textContent).toBe("0");
    expect(statTile("AGENTS ONLINE").getByTestId("tile-sub").textContent).toBe("all agents online");
    expect(screen.getAllByTestId("lead-pad")).toHaveLength(1);
    expect(screen.queryByTestId("floor-lead")).toBeNull();
    expect(screen.queryByRole("region", { name: "Needs you" })).toBeNull();
    expect(screen.getByTestId("executor-last").textContent).toBe("not seen yet");
  });

  it("draws the floor, the figures and the tiles, and leads back to the shell", () => {
    const { nav } = renderWithNav(<FleetFloorPage />);
    act(() => filled());
    expect(screen.getByTestId("fleet-active-idle").textContent).toBe("1 ACTIVE · 1 IDLE");
    expect(tile("kavi").getByText("[LIVE]").textContent).toBe("[LIVE]");
    expect(tile("kavi").getByText("Working — task not in tasks table").textContent).toBe("Working — task not in tasks table");
    expect(tile("vudezu").getByText("Last task — 5s ago").textContent).toBe("Last task — 5s ago");
    expect(screen.getByTestId("floor-lead").getAttribute("title")).toBe("Open Vudezu Lead");
    expect(screen.getAllByTestId("floor-ring").map((b) => b.getAttribute("title"))).toEqual(["Open Kavi · working on LIVE", "Open Sol"]);
    expect(statTile("COST · 24H").getByTestId("tile-value").textContent).toBe("$21.00");
    expect(statTile("COST · 24H").getByTestId("tile-share").textContent).toBe("84%");
    expect(statTile("COST · 24H").getByTestId("tile-sub").textContent).toBe("approaching daily cap");
    expect(screen.getByText("The floor · 3 agents · 1 working").textContent).toBe("The floor · 3 agents · 1 working");

    fireEvent.click(within(screen.getByRole("region", { name: "Needs you" })).getByRole("button", { name: /Which index\?/ }));
    expect(nav.openTask).toHaveBeenCalledWith("task-question");
    fireEvent.click(screen.getByRole("button", { name: "OPEN INBOX →" }));
    fireEvent.click(screen.getByRole("button", { name: "OPEN DEVICES →" }));
    fireEvent.click(screen.getByRole("button", { name: "OPEN AGENTS →" }));
    expect(nav.navigate.mock.calls).toEqual([["approvals"], ["devices"], ["agents"]]);
    fireEvent.keyDown(screen.getByRole("button", { name: "Sol" }), { key: "Enter" });
    fireEvent.click(screen.getAllByTestId("floor-ring")[0]!);
    expect(nav.openAgent.mock.calls).toEqual([["sol"], ["kavi"]]);
    fireEvent.click(screen.getByRole("button", { name: "＋ Hire agent" }));
    expect(nav.hireAgent).toHaveBeenCalledTimes(1);
  });

  it("moves the clock figures on the tick but rebuilds no floor entry and no list count", () => {
    renderWithNav(<FleetFloorPage />);
    act(() => filled());
    expect(screen.getByTestId("executor-last").textContent).toBe("last 5s ago");
    expect(statTile("AGENTS ONLINE").getByTestId("tile-sub").textContent).toBe("1 offline · Sol · 50s");
    act(() => vi.advanceTimersByTime(10_000));
    expect(screen.getByTestId("executor-last").textContent).toBe("last 15s ago");
    expect(statTile("AGENTS ONLINE").getByTestId("tile-sub").textContent).toBe("1 offline · Sol · 1m");
    // The completion crossed the 24 h line, the count waits for the next list.
    expect(statTile("COMPLETED · 24H").getByTestId("tile-sub").textContent).toBe("1 task done today");
    expect(tile("vudezu").getByTestId("tile-last-seen").textContent).toBe("5s");
  });

  it("flashes the busy ids at mount for 2 s; a differing change restarts the wait, an equal one does not", () => {
    renderWithNav(<FleetFloorPage />);
    act(() => filled());
    expect(flashes()).toBe(1);
    act(() => vi.advanceTimersByTime(2000));
    expect(flashes()).toBe(0);

    act(() => backend.answer("tasks:list", [...tasks, { _id: "t-run", status: "in_progress", assignedTo: "sol", createdAt: NOW }]));
    expect(screen.getAllByTestId("floor-ring").map((ring) => within(ring).queryAllByTestId("fleet-flash").length)).toEqual([0, 1]);
    act(() => vi.advanceTimersByTime(1500));
    act(() =>
      backend.answer(
        "agents:list",
        agents.map((a) => (a.agentId === "vudezu" ? { ...a, status: "busy" } : a)),
      ),
    );
    expect(flashes()).toBe(1);
    expect(within(screen.getByTestId("floor-lead")).queryAllByTestId("fleet-flash")).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1900));
    expect(flashes()).toBe(1);
    act(() => vi.advanceTimersByTime(100));
    expect(flashes()).toBe(0);

    act(() => backend.answer("tasks:list", [...tasks, { _id: "t-run", status: "in_progress", assignedTo: "sol", createdAt: NOW }]));
    expect(flashes()).toBe(0);
  });

  it("keeps an equal change from extending the flash", () => {
    renderWithNav(<FleetFloorPage />);
    act(() => filled());
    act(() => vi.advanceTimersByTime(1500));
    act(() =>
      backend.answer(
        "agents:list",
        agents.map((a) => ({ ...a })),
      ),
    );
    expect(flashes()).toBe(1);
    act(() => vi.advanceTimersByTime(500));
    expect(flashes()).toBe(0);
  });

  it("stops its timers when it unmounts", () => {
    const { unmount } = renderWithNav(<FleetFloorPage />);
    act(() => filled());
    expect(vi.getTimerCount()).toBe(2);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("a needs-you row", () => {
  const item = (over: Partial<NeedsYouItem>): NeedsYouItem => ({ kind: "approval", id: "i1", title: "t", subtitle: "s", href: "approvals", ...over });
  it.each([
    { title: "a question opens its task", item: item({ kind: "question", id: "task-9", href: "dashboard" }), withTask: true, tab: null, task: "task-9" },
    {
      title: "a question without the callback goes to its tab",
      item: item({ kind: "question", href: "dashboard" }),
      withTask: false,
      tab: "dashboard",
      task: null,
    },
    {
      title: "a device goes to devices whatever its href",
      item: item({ kind: "device_offline", href: "approvals" }),
      withTask: true,
      tab: "devices",
      task: null,
    },
    { title: "an approval goes to its href", item: item({ href: "approvals" }), withTask: true, tab: "approvals", task: null },
    { title: "no href goes to approvals", item: item({ href: "" as NeedsYouItem["href"] }), withTask: true, tab: "approvals", task: null },
  ])("$title", ({ item: it, withTask, tab, task }) => {
    const navigate = vi.fn();
    const openTask = vi.fn();
    openNeedsYouItem(it, navigate, withTask ? openTask : undefined);
    expect(navigate.mock.calls).toEqual(tab ? [[tab]] : []);
    expect(openTask.mock.calls).toEqual(task ? [[task]] : []);
  });
});
