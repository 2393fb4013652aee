import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";

// The administration page against the shared back-end table.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: AdminDashboard } = await import("./AdminDashboard");

const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
const argsOf = (name: string) => backend.subscriptions.filter((s) => s.name === name).map((s) => s.args);
const figure = (id: string) => screen.getByTestId(id).textContent;
const day = 86_400_000;

beforeEach(() => {
  backend.reset();
  toasts.reset();
  backend.answer("users:me", { _id: "u-admin", role: "admin", organization: { _id: "o", name: "Northwind Labs" } });
});

describe("administration page", () => {
  it("reads 0 in the header until the members arrive, then counts them; Team is the first tab", () => {
    render(<AdminDashboard />);
    expect([figure("admin-active"), figure("admin-pending"), figure("admin-seats")]).toEqual(["Active Members0", "Pending Invites0", "Total Seats0"]);
    act(() =>
      backend.answer("users:listTeamMembers", [
        { _id: "a", email: "a@x", status: "active" },
        { _id: "b", email: "b@x", status: "invited" },
        { _id: "c", email: "c@x", status: "suspended" },
      ]),
    );
    expect([figure("admin-active"), figure("admin-pending"), figure("admin-seats")]).toEqual(["Active Members1", "Pending Invites1", "Total Seats3"]);
    expect(screen.getByRole("tab", { name: "Team" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getAllByTestId("team-row")).toHaveLength(3);
  });

  it("Usage: keeps its since while open, draws no bar for a day without spend, and lists agents", () => {
    vi.useFakeTimers({ now: Date.UTC(2026, 2, 20) });
    backend.answer("costs:getSummary", { daily: 1.5, weekly: 7, monthly: 30.456 });
    backend.answer("costs:getDailyBreakdown", [
      { date: "2026-03-18", totalCost: 4, calls: 3, totalTokens: 1 },
      { date: "2026-03-19", totalCost: 0, calls: 0, totalTokens: 0 },
      { date: "2026-03-20", totalCost: 2, calls: 1, totalTokens: 1 },
    ]);
    backend.answer("costs:getByAgent", [{ agentId: "kavi", total: 12.3, inputTokens: 1200, outputTokens: 34, calls: 9 }]);
    render(<AdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Usage" }));
    expect(figure("admin-monthly")).toBe("Monthly Spend$30.46Last 30 days");
    expect(figure("admin-completion")).toBe("Task Completion0%0 of 0 tasks");
    expect(screen.queryByTestId("admin-completion-detail")).toBeNull();
    expect(screen.getAllByTestId("admin-spend-bar").map((b) => [b.getAttribute("title"), b.style.height])).toEqual([
      ["2026-03-18: $4.00 (3 calls)", "100%"],
      ["2026-03-20: $2.00 (1 calls)", "50%"],
    ]);
    expect(
      within(screen.getByRole("table", { name: "Cost by agent" }))
        .getAllByRole("cell")
        .map((c) => c.textContent),
    ).toEqual(["kavi", "$12.30", "1,234", "9"]);
    vi.setSystemTime(Date.UTC(2026, 2, 21));
    act(() => backend.answer("tasks:getCompletionStats", { totalCreated: 10, completed: 7, inProgress: 2, completionRate: 70, avgCompletionHours: 3.5 }));
    expect(figure("admin-completion-detail")).toBe("Task Completion (30 days)Created10Completed7In Progress2Completion Rate70%Avg Time3.5h");
    expect(new Set(argsOf("costs:getByAgent").map((a) => JSON.stringify(a)))).toEqual(new Set([JSON.stringify({ since: Date.UTC(2026, 2, 20) - 30 * day })]));
    vi.useRealTimers();
  });

  it("Usage without data says so", () => {
    backend.answer("costs:getDailyBreakdown", []);
    backend.answer("costs:getByAgent", []);
    render(<AdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Usage" }));
    const under = (heading: string) => screen.getByRole("heading", { name: heading }).nextElementSibling?.textContent;
    expect([under("Daily Spend (30 days)"), under("Cost by Agent (30 days)")]).toEqual(["No cost data available", "No agent cost data available"]);
    expect(screen.queryByRole("table", { name: "Cost by agent" })).toBeNull();
    expect(figure("admin-daily")).toBe("Daily Spend$0.00Last 24 hours");
  });

  it("Audit Log: asks for all kinds over 30 days, then the chosen kind and range; an unknown kind shows as itself", () => {
    const now = Date.now();
    backend.answer("auditLogs:list", [
      { _id: "a1", action: "member_role_changed", description: "Changed Mia", userName: "Adam", userEmail: "adam@x", timestamp: now - 30_000 },
      { _id: "a2", action: "api_key_rotated", description: "Rotated", userName: "Olivia", userEmail: "olivia@x", timestamp: now - 2 * 3_600_000 },
    ]);
    render(<AdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Audit Log" }));
    expect(argsOf("auditLogs:list").at(-1)).toEqual({ days: 30, limit: 200 });
    expect(screen.getByTestId("audit-count").textContent).toBe("2 entries");
    expect(
      screen.getAllByTestId("audit-row").map((r) =>
        within(r)
          .getAllByRole("cell")
          .map((c) => c.textContent),
      ),
    ).toEqual([
      ["Just now", "Adamadam@x", "Role Changed", "Changed Mia"],
      ["2h ago", "Oliviaolivia@x", "api_key_rotated", "Rotated"],
    ]);
    fireEvent.change(screen.getByLabelText("Action Type"), { target: { value: "budget_updated" } });
    fireEvent.click(screen.getByRole("button", { name: "7 days" }));
    expect(argsOf("auditLogs:list").at(-1)).toEqual({ actionFilter: "budget_updated", days: 7, limit: 200 });
    act(() => backend.answer("auditLogs:list", []));
    expect(screen.queryAllByTestId("audit-row")).toHaveLength(0);
    expect(screen.queryByRole("table", { name: "Audit log" })).toBeNull();
    expect(screen.getByTestId("audit-count").textContent).toBe("0 entries");
    expect(document.body.textContent).toContain("No audit log entries found for this period.");
  });

  it("Org Settings: domains added clean, the blank name left out, the message after the save; a push resets the form", async () => {
    render(<AdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Org Settings" }));
    expect(screen.getByRole("status").textContent).toBe("Loading settings...");
    act(() => backend.answer("organizations:getSettings", { name: "Northwind Labs", allowedDomains: ["northwind.test"], defaultMemberRole: "member" }));
    const domain = screen.getByLabelText("New domain") as HTMLInputElement;
    for (const typed of [" Example.COM ", "example.com", "   "]) {
      fireEvent.change(domain, { target: { value: typed } });
      fireEvent.keyDown(domain, { key: "Enter" });
      expect(domain.value).toBe("");
    }
    expect(
      within(screen.getByRole("list", { name: "Allowed domains" }))
        .getAllByRole("listitem")
        .map((li) => li.textContent),
    ).toEqual(["@northwind.test×", "@example.com×"]);
    fireEvent.change(screen.getByPlaceholderText("Your organization name"), { target: { value: "   " } });
    fireEvent.change(screen.getByLabelText(/Default Role for New Members/), { target: { value: "viewer" } });
    fireEvent.click(screen.getByRole("button", { name: "Save Settings" }));
    await flush();
    expect(backend.callsOf("organizations:updateSettings")).toEqual([{ allowedDomains: ["northwind.test", "example.com"], defaultMemberRole: "viewer" }]);
    expect(screen.getByRole("status").textContent).toBe("Settings saved successfully.");
    expect(toasts.errors()).toEqual([]);

    backend.failNext("organizations:updateSettings", "Domains are managed by your identity provider");
    fireEvent.click(screen.getByRole("button", { name: "Save Settings" }));
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Domains are managed by your identity provider");
    expect(toasts.errors()).toEqual(["Domains are managed by your identity provider"]);
    backend.reject("organizations:updateSettings", "");
    fireEvent.click(screen.getByRole("button", { name: "Save Settings" }));
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Failed to save settings.");
    expect(screen.getAllByRole("listitem")).toHaveLength(2);

    act(() => backend.answer("organizations:getSettings", { name: "Renamed elsewhere", allowedDomains: [], defaultMemberRole: "admin" }));
    expect((screen.getByPlaceholderText("Your organization name") as HTMLInputElement).value).toBe("Renamed elsewhere");
    expect(screen.queryAllByRole("listitem")).toHaveLength(0);
    expect((screen.getByLabelText(/Default Role for New Members/) as HTMLSelectElement).value).toBe("admin");
  });
});
