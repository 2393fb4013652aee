import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PageNavProvider, type PageNav } from "../../../frame/nav";
import { answerConfirmation } from "../../../test/confirmation";

// The usage page and its Team tab's cost dashboard against the shared back-end table.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: UsagePage } = await import("./UsagePage");
const { CostDashboard } = await import("./CostDashboard");

const nav: PageNav = { navigate: vi.fn(), openTask: vi.fn(), openAgent: vi.fn(), hireAgent: vi.fn(), newThread: vi.fn(), openFile: vi.fn() };
const argsOf = (name: string) => backend.subscriptions.filter((s) => s.name === name).map((s) => s.args);
const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });

beforeEach(() => {
  backend.reset();
  toasts.reset();
  vi.mocked(nav.navigate).mockClear();
  backend.answer("costs:getSummary", { daily: 1, weekly: 5, monthly: 20, bySource: { api: 1 } });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("usage page", () => {
  it("re-subscribes with 7 days when the 7d window is chosen, and shows credits pushed by the back end", () => {
    backend.answer("costs:getDailyBreakdown", [{ date: "2026-03-01", calls: 2, totalTokens: 10, totalCost: 7 }]);
    render(
      <PageNavProvider value={nav}>
        <UsagePage />
      </PageNavProvider>,
    );
    expect(screen.getByTestId("total-spend").textContent).toContain("$7.00");
    fireEvent.click(screen.getByRole("button", { name: "7d" }));
    expect(argsOf("costs:getDailyBreakdown").at(-1)).toEqual({ days: 7 });
    expect(argsOf("costs:getDailyByTaskSource").at(-1)).toEqual({ sinceDays: 7 });
    expect(argsOf("costs:getTopUsersBySpend").at(-1)).toEqual({ sinceDays: 7, limit: 5 });
    expect(screen.getByTestId("burn").textContent).toBe("Burn$1.00 / dayAverage over last 7 days");
    fireEvent.click(screen.getByRole("button", { name: "credits" }));
    expect(backend.callsOf("settings:setDisplayMode")).toEqual([{ mode: "credits" }]);
    expect(screen.getByTestId("total-spend").textContent).toContain("$7.00");
    act(() => backend.answer("settings:getDisplayMode", "credits"));
    expect(screen.getByTestId("total-spend").textContent).toBe("Total spend700cLast 7 days · $7.00 in $");
  });

  it("opens Automations from a scheduled row and Team from the users card", () => {
    backend.answer("costs:getTopAutomationsBySpend", [{ taskId: "a1", title: "Nightly audit", calls: 3, total: 0.5 }]);
    backend.answer("costs:getTopUsersBySpend", [{ key: "u", label: "dana", kind: "member", calls: 1, total: 1, avatar: "javascript:alert(1)" }]);
    render(
      <PageNavProvider value={nav}>
        <UsagePage />
      </PageNavProvider>,
    );
    expect(screen.getByTestId("top-user").textContent).toBe("DdanaMember · 1 calls$1.00");
    fireEvent.click(screen.getByTitle("Open in Automations"));
    expect(nav.navigate).toHaveBeenCalledWith("automations");
    fireEvent.click(screen.getByRole("button", { name: "View all users →" }));
    expect(screen.getByRole("tab", { name: "Team" }).getAttribute("aria-selected")).toBe("true");
  });
});

describe("coding-tool cost sync", () => {
  const offer = (reply: () => Promise<Response>) => {
    const fetchMock = vi.fn(reply);
    vi.stubGlobal("fetch", fetchMock);
    return fetchMock;
  };

  it.each([
    ["a failing reply", () => Promise.resolve(new Response("no", { status: 404 }))],
    ["a reply that is not JSON", () => Promise.resolve(new Response("<html>", { status: 200 }))],
    ["no entries", () => Promise.resolve(Response.json({ entries: [] }))],
    ["no endpoint at all", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("%s makes no call and shows nothing", async (_t, reply) => {
    offer(reply);
    render(<CostDashboard />);
    await flush();
    expect(backend.callsOf("costs:syncFromBrowser")).toEqual([]);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it.each([
    ["new entries", 3, "Synced 3 CLI cost entries", 5000],
    ["known entries", 0, "CLI stats up to date (3 entries)", 3000],
  ])("%s: syncs once per mount and shows the message for its time", async (_t, inserted, text, ms) => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const entries = [{ id: "1" }, { id: "2" }, { id: "3" }];
    const fetchMock = offer(() => Promise.resolve(Response.json({ entries })));
    backend.reply("costs:syncFromBrowser", { inserted });
    const { rerender } = render(<CostDashboard />);
    await flush();
    rerender(<CostDashboard />);
    await flush();
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(backend.callsOf("costs:syncFromBrowser")).toEqual([{ entries }]);
    expect(screen.getByRole("status").textContent).toBe(text);
    act(() => vi.advanceTimersByTime(ms - 1));
    expect(screen.getByRole("status").textContent).toBe(text);
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByRole("status")).toBeNull();
  });
});

describe("budgets", () => {
  it("keeps the form on a failed save and says why, closes it after success, and asks before deleting", async () => {
    vi.stubGlobal(
      "fetch",
      vi.fn(() => Promise.reject(new TypeError("offline"))),
    );
    backend.answer("budgets:getCurrent", [
      {
        _id: "b1",
        type: "per_agent",
        scope: "kavi",
        limitUsd: 10,
        currentSpend: 13,
        percentUsed: 130,
        isNearLimit: false,
        isOverBudget: true,
        pauseOnExceed: false,
      },
    ]);
    backend.answer("agents:list", [{ _id: "a1", agentId: "kavi", name: "Kavi" }]);
    render(<CostDashboard />);
    expect(screen.getByTestId("budget-card").textContent).toContain("Per Agent (kavi)Over budget");
    fireEvent.click(screen.getByRole("button", { name: "+ Add Budget" }));
    const save = screen.getByRole("button", { name: "Save Budget" }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Type"), { target: { value: "per_agent" } });
    fireEvent.change(screen.getByLabelText("Agent"), { target: { value: "kavi" } });
    fireEvent.change(screen.getByLabelText("Limit ($)"), { target: { value: "12.5" } });
    expect(screen.getByRole("switch", { name: "Pause agents when exceeded" }).getAttribute("aria-checked")).toBe("false");
    backend.failNext("budgets:upsert", "Not authorized");
    fireEvent.click(save);
    await flush();
    expect(toasts.errors()).toEqual(["Not authorized"]);
    expect(backend.callsOf("budgets:upsert")).toEqual([{ type: "per_agent", scope: "kavi", limitUsd: 12.5, alertThreshold: 0.8, pauseOnExceed: false }]);
    expect((screen.getByLabelText("Limit ($)") as HTMLInputElement).value).toBe("12.5");
    backend.reply("budgets:upsert", "b2");
    fireEvent.click(screen.getByRole("button", { name: "Save Budget" }));
    await flush();
    expect(screen.queryByRole("button", { name: "Save Budget" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "+ Add Budget" }));
    expect((screen.getByLabelText("Limit ($)") as HTMLInputElement).value).toBe("");

    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    await answerConfirmation(false);
    expect(backend.callsOf("budgets:remove")).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(await answerConfirmation(true)).toBe("Delete the Per Agent (kavi) budget?");
    expect(backend.callsOf("budgets:remove")).toEqual([{ budgetId: "b1" }]);
  });
});
