import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import CommandCenterPage from "./CommandCenterPage";
import { renderWithNav } from "../testNav";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.setConfig({ testTimeout: 20_000 });

const NOW = new Date(2026, 0, 8, 12, 0).getTime();
const D = 86_400_000;

const agents = [
  { _id: "d-rh", agentId: "rhea", name: "Rhea", role: "Quality", status: "online", description: "Reads every diff twice." },
  { _id: "d-ka", agentId: "kavi", name: "Kavi", role: "Engineer", level: "lead", status: "busy", totalCostUsd: 0.004 },
  { _id: "d-so", agentId: "sol", name: "Sol", role: "Engineer", status: "online" },
];
const run = (who: string, status: string, days: number) => ({ _id: `${who}-${status}-${days}`, assignedTo: who, status, createdAt: NOW - days * D });
const tasks = [
  run("kavi", "done", 1),
  run("kavi", "done", 2),
  run("kavi", "failed", 3),
  run("sol", "done", 1),
  run("rhea", "done", 4),
  run("rhea", "failed", 40),
];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
  backend.reset();
});
afterEach(() => vi.useRealTimers());

function filled(superagent = false) {
  backend.answer("agents:list", agents);
  backend.answer("tasks:list", tasks);
  backend.answer("settings:getSuperagentConfig", { enabled: superagent });
}
const roster = () => within(screen.getByRole("region", { name: "The roster" }));

describe("CommandCenterPage", () => {
  it("offers the first hire while the roster is empty", () => {
    const { nav } = renderWithNav(<CommandCenterPage />);
    expect(screen.getByRole("heading", { name: "No agents yet — hire your first one." }).textContent).toBe("No agents yet — hire your first one.");
    expect(screen.getByTestId("roster-online").textContent).toBe("0 / 0 ONLINE");
    expect(screen.getByTestId("superagent-state").textContent).toBe("SUPERAGENT NOT INSTALLED");
    expect(screen.queryByRole("region", { name: "The roster" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "＋ Hire your first agent" }));
    fireEvent.click(screen.getByRole("button", { name: "＋ Hire agent" }));
    expect(nav.hireAgent).toHaveBeenCalledTimes(2);
  });

  it("ranks the roster by runs and score, with busy agents offline", () => {
    renderWithNav(<CommandCenterPage />);
    act(() => filled());
    expect(screen.getByTestId("roster-online").textContent).toBe("2 / 3 ONLINE");
    const week = within(screen.getByRole("region", { name: "Agent of the week" }));
    expect(week.getByRole("heading", { name: "Kavi" }).textContent).toBe("Kavi");
    expect(week.getByTestId("week").textContent).toBe("WK 2 · 2026");
    expect(week.getByText("#1 · LEAD").textContent).toBe("#1 · LEAD");
    expect(week.getByText("<$0.01").textContent).toBe("<$0.01");
    expect(
      roster()
        .getAllByRole("button")
        .map((c) => [c.querySelector("strong")!.textContent, within(c).getByTestId("rank").textContent]),
    ).toEqual([
      ["Kavi", "№01"],
      // Rhea and Sol tie on runs and score (her 40-day-old run is outside the month): list order holds.
      ["Rhea", "№02"],
      ["Sol", "№03"],
    ]);
    // The card is named by what it shows (rank, name, role, runs, score, cost, last) and whether the agent is online.
    expect(roster().getAllByRole("button", { name: /^№01\b.*\bKavi\b.*RUNS.*SCORE.*COST.*LAST.*\b(online|offline)$/ })).toHaveLength(1);
    expect(roster().getByTestId("roster-caption").textContent).toBe("3 AGENTS · SORTED BY ACTIVITY");
    expect(roster().getByText("1 LEAD").textContent).toBe("1 LEAD");
    expect(roster().getByText("1 OFFLINE").textContent).toBe("1 OFFLINE");
    expect(screen.getByTestId("mix-advice").textContent).toBe("Mostly engineering + quality, leaning build-heavy. Consider hiring a researcher next.");
  });

  it("switches to the table and opens an agent from a card or a row", () => {
    const { nav } = renderWithNav(<CommandCenterPage />);
    act(() => filled());
    fireEvent.click(roster().getByRole("button", { name: /Rhea/ }));
    fireEvent.click(screen.getByRole("button", { name: "☰ ROSTER" }));
    expect(screen.getByRole("button", { name: "☰ ROSTER" }).getAttribute("aria-pressed")).toBe("true");
    const table = within(screen.getByRole("table", { name: "Roster" }));
    const sol = table.getByRole("row", { name: "Sol" });
    expect(
      within(sol)
        .getAllByRole("cell")
        .map((c) => c.textContent),
    ).toEqual(["", "SSol", "1", "100%", "", "—", "1d"]);
    fireEvent.keyDown(sol, { key: " " });
    expect(nav.openAgent.mock.calls).toEqual([["rhea"], ["sol"]]);
  });

  it("nudges toward Duvoviride when installed; its link stays on this tab and × hides it", () => {
    const { nav } = renderWithNav(<CommandCenterPage />);
    act(() => filled(true));
    expect(screen.getByTestId("superagent-state").textContent).toBe("SUPERAGENT INSTALLED · IDLE");
    const nudge = within(screen.getByRole("status", { name: "Duvoviride nudge" }));
    fireEvent.click(nudge.getByRole("button", { name: "Open Agents →" }));
    expect(nav.navigate).toHaveBeenCalledWith("agents");
    fireEvent.click(nudge.getByRole("button", { name: "Dismiss" }));
    expect(screen.queryByRole("status", { name: "Duvoviride nudge" })).toBeNull();
  });
});
