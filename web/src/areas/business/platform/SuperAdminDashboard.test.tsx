import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { answerConfirmation } from "../../../test/confirmation";

// The platform page against the shared back-end table.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: SuperAdminDashboard } = await import("./SuperAdminDashboard");

const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
const argsOf = (name: string) => backend.subscriptions.filter((s) => s.name === name).map((s) => s.args);
const stats = { totalOrgs: 4, activeOrgs: 2, totalUsers: 21, activeUsers: 17, totalAgents: 7, onlineAgents: 4, tasksThisMonth: 60, totalCostThisMonth: 42.5 };
const org = (id: string, name: string, status: string, onlineAgents: number, totalAgents: number) => ({
  _id: id,
  name,
  status,
  memberCount: 4,
  onlineAgents,
  totalAgents,
  usage: { costThisMonth: 3.2 },
  createdAt: Date.UTC(2026, 0, 5),
});
const users = [
  {
    _id: "u-olivia",
    name: "Olivia",
    email: "olivia@northwind.test",
    orgName: "Northwind Labs",
    role: "owner",
    status: "active",
    isSuperAdmin: true,
    lastLoginAt: Date.UTC(2026, 2, 1),
  },
  { _id: "u-adam", name: "Adam", email: "adam@northwind.test", orgName: "Northwind Labs", role: "admin", status: "active", isSuperAdmin: false },
  { _id: "u-milton", email: "milton@initech.test", role: "viewer", status: "suspended" },
];
const userRow = (email: string) => screen.getAllByTestId("platform-user").find((r) => r.getAttribute("aria-label") === email)!;

beforeEach(() => {
  backend.reset();
  toasts.reset();
  backend.answer("users:me", { _id: "u-olivia", role: "owner", isSuperAdmin: true });
});
afterEach(() => vi.restoreAllMocks());

describe("platform page", () => {
  it.each([
    ["no statistics", undefined, null],
    ["no active organisation", { ...stats, activeOrgs: 0 }, null],
    ["two active", stats, "2"],
  ])("Customers badge with %s", (_title, s, badge) => {
    if (s) backend.answer("superAdmin:getPlatformStats", s);
    render(<SuperAdminDashboard />);
    expect(screen.queryByTestId("customers-badge")?.textContent ?? null).toBe(badge);
  });

  it("Overview shows placeholders, then five cards and the suspended count", () => {
    render(<SuperAdminDashboard />);
    expect(screen.getAllByTestId("placeholder")).toHaveLength(6);
    act(() => backend.answer("superAdmin:getPlatformStats", stats));
    expect(
      ["platform-orgs", "platform-users", "platform-agents", "platform-tasks", "platform-spend", "platform-suspended"].map(
        (id) => screen.getByTestId(id).textContent,
      ),
    ).toEqual([
      "Total Orgs42 active",
      "Active Users1721 total",
      "Agents Online47 total",
      "Tasks This Month60Created",
      "API Spend$42.50This month",
      "Suspended OrgsInactive organizations2",
    ]);
  });

  it("Customers: the search and filter go to the back end; an expanded row lists ten members under the full count", () => {
    backend.answer("superAdmin:listOrganizations", [org("o1", "Globex", "active", 0, 3), org("o2", "Northwind", "active", 2, 5)]);
    const members = Array.from({ length: 12 }, (_, i) => ({ _id: `m${i}`, name: i === 0 ? "" : `Person ${i}`, email: `p${i}@g.test`, role: "member" }));
    render(<SuperAdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: /Customers/ }));
    expect(argsOf("superAdmin:listOrganizations").at(-1)).toEqual({});
    fireEvent.change(screen.getByPlaceholderText("Search organizations..."), { target: { value: "glo" } });
    expect(argsOf("superAdmin:listOrganizations").at(-1)).toEqual({ search: "glo" });
    fireEvent.click(screen.getByRole("button", { name: "Suspended" }));
    expect(argsOf("superAdmin:listOrganizations").at(-1)).toEqual({ search: "glo", status: "suspended" });
    fireEvent.click(screen.getByRole("button", { name: "All" }));
    expect(argsOf("superAdmin:listOrganizations").at(-1)).toEqual({ search: "glo" });

    const [globex, northwind] = screen.getAllByTestId("org-row");
    expect(within(globex!).getAllByRole("cell")[3]!.textContent).toBe("/ 3");
    expect(within(northwind!).getAllByRole("cell")[3]!.textContent).toBe("2/ 5");
    fireEvent.click(globex!);
    expect(screen.getAllByRole("row")[2]!.textContent).toBe("Loading details...");
    expect(argsOf("superAdmin:getOrganizationDetail").at(-1)).toEqual({ organizationId: "o1" });
    act(() =>
      backend.answer("superAdmin:getOrganizationDetail", { _id: "o1", members, activeTasks: 1, taskCount: 9, onlineAgents: 0, agentCount: 3, totalCost30d: 5 }),
    );
    expect(
      within(screen.getByTestId("org-detail"))
        .getAllByRole("heading")
        .map((h) => h.textContent),
    ).toEqual(["Members (12)", "Usage"]);
    const listed = screen.getAllByTestId("org-member");
    expect(listed).toHaveLength(10);
    expect(listed[0]!.textContent).toBe("Pp0@g.test" + "member");
    expect(screen.getByTestId("org-detail").textContent).toContain("Agents0 / 3Cost (30d)$5.00");
    fireEvent.click(northwind!);
    expect(screen.getAllByTestId("org-detail")).toHaveLength(1);
    expect(argsOf("superAdmin:getOrganizationDetail").at(-1)).toEqual({ organizationId: "o2" });
    fireEvent.click(northwind!);
    expect(screen.queryByTestId("org-detail")).toBeNull();
  });

  it("Edit Organization closes only after the save succeeded", async () => {
    backend.answer("superAdmin:listOrganizations", [org("o1", "Globex", "active", 0, 3)]);
    render(<SuperAdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: /Customers/ }));
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    expect(screen.queryByTestId("org-detail")).toBeNull();
    const dialog = screen.getByRole("dialog", { name: "Edit Organization" });
    fireEvent.change(within(dialog).getByLabelText("Status"), { target: { value: "suspended" } });
    backend.failNext("superAdmin:updateOrganization", "Not authorized: super admin access required");
    fireEvent.click(within(dialog).getByRole("button", { name: "Save Changes" }));
    await flush();
    expect(screen.getByRole("dialog", { name: "Edit Organization" })).toBe(dialog);
    expect(toasts.errors()).toEqual(["Not authorized: super admin access required"]);
    backend.reply("superAdmin:updateOrganization", null);
    fireEvent.click(within(dialog).getByRole("button", { name: "Save Changes" }));
    await flush();
    expect(backend.callsOf("superAdmin:updateOrganization")).toEqual([
      { organizationId: "o1", status: "suspended" },
      { organizationId: "o1", status: "suspended" },
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(backend.callsOf("superAdmin:updateOrganization")).toHaveLength(2);
  });

  it("Users: filters go to the back end; each change sends exactly one field; the own revocation asks first and a refusal is a toast", async () => {
    backend.answer("superAdmin:listAllUsers", users);
    render(<SuperAdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Users" }));
    expect(argsOf("superAdmin:listAllUsers").at(-1)).toEqual({});
    fireEvent.change(screen.getByPlaceholderText("Search by name or email..."), { target: { value: "ad" } });
    fireEvent.change(screen.getByLabelText("Role filter"), { target: { value: "admin" } });
    fireEvent.change(screen.getByLabelText("Status filter"), { target: { value: "active" } });
    expect(argsOf("superAdmin:listAllUsers").at(-1)).toEqual({ search: "ad", role: "admin", status: "active" });
    expect(
      within(userRow("milton@initech.test"))
        .getAllByRole("cell")
        .map((c) => c.textContent)
        .slice(0, 6),
    ).toEqual(["MUnnamedmilton@initech.test", "No org", "OwnerAdminMemberViewer", "suspended", "", "Never"]);

    fireEvent.change(within(userRow("adam@northwind.test")).getByRole("combobox"), { target: { value: "member" } });
    fireEvent.click(within(userRow("adam@northwind.test")).getByRole("button", { name: "Suspend" }));
    fireEvent.click(within(userRow("milton@initech.test")).getByRole("button", { name: "Activate" }));
    fireEvent.click(within(userRow("adam@northwind.test")).getByTitle("Grant Super Admin"));
    expect(backend.callsOf("superAdmin:updateUser")).toEqual([
      { userId: "u-adam", role: "member" },
      { userId: "u-adam", status: "suspended" },
      { userId: "u-milton", status: "active" },
      { userId: "u-adam", isSuperAdmin: true },
    ]);

    const revoke = within(userRow("olivia@northwind.test")).getByRole("button", { name: "Revoke SA" });
    fireEvent.click(revoke);
    expect(await answerConfirmation(false)).toBe("Revoke your own super admin access? You will no longer see the platform page.");
    expect(backend.callsOf("superAdmin:updateUser")).toHaveLength(4);
    backend.failNext("superAdmin:updateUser", "At least one active super admin must remain");
    fireEvent.click(revoke);
    await answerConfirmation(true);
    await flush();
    expect(screen.queryByTestId("confirm-dialog")).toBeNull();
    expect(backend.callsOf("superAdmin:updateUser").at(-1)).toEqual({ userId: "u-olivia", isSuperAdmin: false });
    expect(toasts.errors()).toEqual(["At least one active super admin must remain"]);
  });

  it.each([
    ["part of an address finds nobody", "adam@", "alert", "No user found with that email. They must sign in once before being granted access.", []],
    ["the whole address in capitals finds Adam", " ADAM@northwind.test ", "status", "Super admin access granted.", [{ userId: "u-adam" }]],
  ])("Bootstrap: %s", async (_title, typed, role, message, grants) => {
    backend.answer("superAdmin:listAllUsers", users);
    render(<SuperAdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Settings" }));
    const field = screen.getByLabelText("Email of the user") as HTMLInputElement;
    expect((screen.getByRole("button", { name: "Grant Access" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(field, { target: { value: typed } });
    fireEvent.click(screen.getByRole("button", { name: "Grant Access" }));
    await flush();
    expect(backend.calls.filter((c) => c.kind === "query").map((c) => c.args)).toEqual([{ search: typed.trim().toLowerCase() }]);
    expect(backend.callsOf("superAdmin:grantSuperAdmin")).toEqual(grants);
    expect(screen.getByRole(role).textContent).toBe(message);
  });

  it("Bootstrap: a failed grant shows the service's words in the form, or the fallback", async () => {
    backend.answer("superAdmin:listAllUsers", users);
    backend.failNext("superAdmin:grantSuperAdmin", "Super admin access is frozen");
    render(<SuperAdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Settings" }));
    fireEvent.change(screen.getByLabelText("Email of the user"), { target: { value: "adam@northwind.test" } });
    fireEvent.click(screen.getByRole("button", { name: "Grant Access" }));
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Super admin access is frozen");
    backend.reject("superAdmin:grantSuperAdmin", "");
    fireEvent.click(screen.getByRole("button", { name: "Grant Access" }));
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Failed to grant super admin access.");
    expect(toasts.errors()).toEqual([]);
    fireEvent.change(screen.getByLabelText("Email of the user"), { target: { value: "adam@northwind.tes" } });
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([[25], [50], [100]])("Audit: %i entries go as the limit", (limit) => {
    backend.answer("superAdmin:getCrossOrgAuditLogs", [
      { _id: "a", timestamp: 1, action: "member_role_changed", description: "d", userName: "Adam", userEmail: "adam@x" },
    ]);
    render(<SuperAdminDashboard />);
    fireEvent.click(screen.getByRole("tab", { name: "Audit" }));
    expect(argsOf("superAdmin:getCrossOrgAuditLogs").at(-1)).toEqual({ limit: 50 });
    fireEvent.change(screen.getByLabelText("Entries"), { target: { value: String(limit) } });
    fireEvent.change(screen.getByLabelText("Action"), { target: { value: "budget_updated" } });
    expect(argsOf("superAdmin:getCrossOrgAuditLogs").at(-1)).toEqual({ action: "budget_updated", limit });
    const cells = within(screen.getByTestId("cross-audit-row"))
      .getAllByRole("cell")
      .map((c) => c.textContent);
    expect(cells.slice(1)).toEqual(["--", "Adamadam@x", "member role changed", "d"]);
  });
});
