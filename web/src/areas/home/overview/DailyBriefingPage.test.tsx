import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PageErrorBoundary } from "../../../frame/page";
import { backend } from "../../../test/backendMock";
import DailyBriefingPage from "./DailyBriefingPage";
import { renderWithNav } from "../testNav";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.setConfig({ testTimeout: 20_000 });

// 09:05 local time on a Wednesday.
const NOW = new Date(2026, 11, 16, 9, 5).getTime();
const MIN = 60_000;
const H = 60 * MIN;
const D = 24 * H;

const agents = [
  { _id: "d-ka", agentId: "kavi", name: "Kavi", status: "online", type: "engineer", lastSeenAt: NOW - MIN },
  { _id: "d-so", agentId: "Sol", name: "Sol", status: "offline", lastSeenAt: NOW - 10 * D },
];
const tasks = [
  { _id: "task-live01", title: "Migrate settings", status: "in_progress", assignedTo: "kavi", createdAt: NOW - 20 * MIN, updatedAt: NOW - MIN },
  { _id: "task-done02", title: "Dark mode", status: "done", assignedTo: "sol", createdAt: NOW - 3 * H, completedAt: NOW - 55 * MIN, updatedAt: NOW - 50 * MIN },
  { _id: "task-revw03", title: "Copy review", status: "review", createdAt: NOW - D, updatedAt: NOW - 2 * H },
];

function filled(over: Record<string, unknown> = {}) {
  const answers: Record<string, unknown> = {
    "users:me": { _id: "u1", name: "Olivia Owner", organizationName: "Northwind Labs" },
    "agents:list": agents,
    "tasks:list": tasks,
    "activities:recent": [{ _id: "a1", type: "plan", message: "Split the work", timestamp: NOW - 2 * MIN }],
    "approvals:listPending": [{ _id: "ap1", createdAt: NOW - 3 * D }],
    "frames:list": [
      { _id: "frame-1", title: "Weekly report", type: "report", views: 4 },
      { _id: "frame-2", title: "Ideas" },
    ],
    "costs:getSummary": { monthly: 20 },
    ...over,
  };
  for (const [name, value] of Object.entries(answers)) backend.answer(name, value);
}
const metric = (name: string) => within(screen.getByRole("region", { name }));

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date", "setInterval", "clearInterval"] });
  vi.setSystemTime(NOW);
  backend.reset();
  sessionStorage.clear();
});
afterEach(() => vi.useRealTimers());

describe("DailyBriefingPage", () => {
  it("reads calmly while nothing has arrived", () => {
    renderWithNav(<DailyBriefingPage />);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Good morning, there.");
    expect(screen.getByTestId("briefing-sentence").textContent).toBe("No agents are online in your workspace. Spin one up →");
    expect(screen.getByText("Everything's healthy").textContent).toBe("Everything's healthy");
    expect(screen.getByText("Nothing in flight right now").textContent).toBe("Nothing in flight right now");
    expect(metric("HOURS SAVED").getByTestId("metric-value").textContent).toBe("—");
    expect(metric("THROUGHPUT").getByTestId("metric-sub").textContent).toBe("Create your first task to start measuring throughput.");
    expect(screen.getByText("Dispatch · no tasks yet").textContent).toBe("Dispatch · no tasks yet");
    expect(screen.queryByText(/Recent artifacts/)).toBeNull();
  });

  it("greets the user with the day's figures and the needs list", () => {
    renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    expect(screen.getByTestId("status-clock").textContent).toBe("WED · DEC 16 · 2026 · 09:05 LOCAL");
    expect(screen.getByTestId("status-agents").textContent).toBe("1 AGENT ACTIVE");
    expect(screen.getByTestId("status-counts").textContent).toBe("1 OPEN · 1 IN REVIEW · 1 STUCK");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Good morning, Olivia.");
    expect(screen.getByTestId("briefing-sentence").textContent).toBe("Kavi is working on Migrate settings* in Northwind Labs — last completion 55m ago.");
    const needs = within(screen.getByRole("list", { name: "What needs you" })).getAllByRole("button");
    expect(needs.map((b) => b.textContent)).toEqual([
      "01STUCK1 approval is stuck oldest is 3 days oldREVIEW →",
      "02REVIEW1 task waiting on you agent shipped a draft — sign off or push backOPEN →",
      "03IDLESol has been quiet last seen 10 days agoWAKE →",
    ]);
    expect(screen.getByTestId("briefing-footnote").textContent).toBe("* Started 20m ago · 1 task in flight · 1 in review.");
    // The live agent is found through assignedAgent only.
    expect(screen.getByTestId("live-agent").textContent).toBe("An agent");
    expect(screen.getByText("TASK LIVE01").textContent).toBe("TASK LIVE01");
  });

  it("turns a monthly spend of $20 into 40 h, 2.0 k and a 100× return", () => {
    renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    expect([metric("HOURS SAVED").getByTestId("metric-value").textContent, metric("HOURS SAVED").getByTestId("metric-unit").textContent]).toEqual(["40", "h"]);
    expect(metric("HOURS SAVED").getByTestId("metric-sub").textContent).toBe("≈ 1.0 work-weeks at your rate");
    expect([metric("VALUE RETURNED").getByTestId("metric-value").textContent, metric("VALUE RETURNED").getByTestId("metric-unit").textContent]).toEqual([
      "2.0",
      "k",
    ]);
    expect(metric("VALUE RETURNED").getByTestId("metric-sub").textContent).toBe("vs cost of $20.00 — ROI 100×");
    expect(metric("THROUGHPUT").getByTestId("metric-sub").textContent).toBe("33% completion rate · 3 total");
  });

  it("names the live agent in the stream when the task is assigned by document id", () => {
    renderWithNav(<DailyBriefingPage />);
    act(() => filled({ "tasks:list": [{ ...tasks[0], assignedTo: undefined, assignedAgent: "d-ka" }] }));
    expect(screen.getByTestId("live-agent").textContent).toBe("Kavi");
    expect(screen.getByText("ENGINEER").textContent).toBe("ENGINEER");
  });

  it("opens needs, tasks and briefs through the shell", () => {
    const { nav } = renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    fireEvent.click(screen.getByRole("button", { name: /1 approval is stuck/ }));
    fireEvent.click(screen.getByRole("button", { name: /Sol has been quiet/ }));
    fireEvent.click(within(screen.getByRole("table", { name: "Dispatch" })).getByRole("row", { name: "Copy review" }));
    fireEvent.click(screen.getByRole("button", { name: "Take over" }));
    expect(nav.openTask.mock.calls).toEqual([["task-revw03"], ["task-live01"]]);
    fireEvent.click(screen.getByRole("button", { name: /Weekly report/ }));
    expect(sessionStorage.getItem("quorvex-active-brief-id")).toBe("frame-1");
    expect(nav.navigate.mock.calls).toEqual([["approvals"], ["agents"], ["briefs"]]);
  });

  it("lists the latest tasks in the dispatch table whatever period is chosen", () => {
    renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    const table = within(screen.getByRole("table", { name: "Dispatch" }));
    const rows = () =>
      table
        .getAllByRole("row")
        .slice(1)
        .map((r) => r.getAttribute("aria-label"));
    expect(rows()).toEqual(["Migrate settings", "Dark mode", "Copy review"]);
    const dark = within(table.getByRole("row", { name: "Dark mode" }))
      .getAllByRole("cell")
      .map((c) => c.textContent);
    expect(dark).toEqual(["DONE02", "Dark mode", "SSol", "Done", "3h ago", "2h 5m"]);
    // The pill's colour follows its status by class.
    expect(table.getAllByTestId("status-pill").map((p) => p.getAttribute("data-status"))).toEqual(["Running", "Done", "In review"]);
    fireEvent.click(screen.getByRole("button", { name: "7d" }));
    expect(rows()).toEqual(["Migrate settings", "Dark mode", "Copy review"]);
    expect(screen.getByRole("button", { name: "30d" }).getAttribute("aria-pressed")).toBe("true");
  });

  it("shows report briefs with upright stripes and the others as briefs", () => {
    renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    expect(screen.getAllByText(/^Recent artifacts/).map((e) => e.textContent)).toEqual(["Recent artifacts · 2 of 2"]);
    const bands = screen.getAllByTestId("artifact-band").map((b) => [b.textContent, b.getAttribute("data-angle")]);
    expect(bands).toEqual([
      ["REPORT", "90"],
      ["BRIEF", "45"],
    ]);
  });

  it("moves its clock only when a subscription pushes", () => {
    renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    act(() => vi.setSystemTime(NOW + 10 * MIN));
    act(() => vi.advanceTimersByTime(600));
    expect(screen.getByTestId("status-clock").textContent).toBe("WED · DEC 16 · 2026 · 09:05 LOCAL");
    act(() => backend.answer("activities:recent", []));
    expect(screen.getByTestId("status-clock").textContent).toBe("WED · DEC 16 · 2026 · 09:15 LOCAL");
  });

  it("blinks the stream's cursor every 600 ms, keeps it lit while nobody looks, and stops at unmount", () => {
    const { unmount } = renderWithNav(<DailyBriefingPage />);
    act(() => filled());
    const cursor = () => screen.getByTestId("stream-cursor").getAttribute("data-on");
    expect(cursor()).toBe("true");
    act(() => vi.advanceTimersByTime(600));
    expect(cursor()).toBe("false");
    expect(vi.getTimerCount()).toBe(1);
    // while nobody looks it stays lit, and blinks again afterwards
    document.documentElement.setAttribute("data-motion", "paused");
    act(() => vi.advanceTimersByTime(600));
    expect(cursor()).toBe("true");
    act(() => vi.advanceTimersByTime(600));
    expect(cursor()).toBe("true");
    document.documentElement.removeAttribute("data-motion");
    act(() => vi.advanceTimersByTime(600));
    expect(cursor()).toBe("false");
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("leaves a failing subscription to the page's error boundary", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    backend.fail("activities:recent", new Error("Server error"));
    renderWithNav(
      <PageErrorBoundary pageName="overview">
        <DailyBriefingPage />
      </PageErrorBoundary>,
    );
    expect(screen.getByText("Something went wrong rendering this page.").textContent).toBe("Something went wrong rendering this page.");
  });
});
