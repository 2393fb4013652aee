import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { answerConfirmation } from "../../../test/confirmation";

// The team page against the shared back-end table.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
const { backend } = await import("../../../test/backendMock");
const { default: TeamManagement } = await import("./TeamManagement");

const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
const org = { _id: "o1", name: "Northwind Labs" };
const members = [
  { _id: "u-owner", name: "Olivia Owner", email: "olivia@n.test", role: "owner", status: "active" },
  { _id: "u-admin", name: "Adam Admin", email: "adam@n.test", role: "admin", status: "active" },
  { _id: "u-mia", name: "Mia Member", email: "mia@n.test", role: "member", status: "invited" },
  { _id: "u-anon", email: "", role: "viewer" },
];
const signedInAs = (role: string, organization: typeof org | null = org) =>
  backend.answer("users:me", { _id: role === "admin" ? "u-admin" : "u-x", name: "Adam Admin", email: "adam@n.test", role, organization });
const row = (label: string) => screen.getAllByTestId("team-row").find((r) => r.getAttribute("aria-label") === label)!;

beforeEach(() => {
  backend.reset();
  toast.error.mockClear();
  backend.answer("users:listTeamMembers", members);
});
afterEach(() => vi.restoreAllMocks());

describe("team page", () => {
  it.each(["member", "viewer"])("a %s sees no Invite, no Actions and no role choice", (role) => {
    signedInAs(role);
    render(<TeamManagement />);
    expect(screen.getAllByTestId("team-row")).toHaveLength(4);
    expect(screen.queryByRole("button", { name: "Invite Member" })).toBeNull();
    expect(screen.queryByRole("columnheader", { name: "Actions" })).toBeNull();
    expect(screen.queryAllByRole("combobox")).toHaveLength(0);
    expect(
      within(row("mia@n.test"))
        .getAllByRole("cell")
        .map((c) => c.textContent),
    ).toEqual(["MMia Membermia@n.test", "Member", "Invited"]);
  });

  it("an admin may change the other rows only; an unnamed member is 'Unnamed' and removed as 'this member'", async () => {
    signedInAs("admin");
    render(<TeamManagement />);
    expect(within(row("olivia@n.test")).queryByRole("combobox")).toBeNull();
    expect(within(row("olivia@n.test")).queryByRole("button", { name: "Remove" })).toBeNull();
    expect(within(row("adam@n.test")).getAllByRole("cell")[0]!.textContent).toBe("AAdam Admin(you)adam@n.test");
    expect(within(row("adam@n.test")).queryByRole("button", { name: "Remove" })).toBeNull();
    const anon = row("");
    expect(anon.textContent).toContain("UUnnamed");
    expect(within(anon).getAllByRole("cell")[2]!.textContent).toBe("Active");

    fireEvent.click(within(anon).getByRole("button", { name: "Remove" }));
    await answerConfirmation(false);
    expect(backend.callsOf("users:removeMember")).toEqual([]);
    fireEvent.click(within(anon).getByRole("button", { name: "Remove" }));
    expect(await answerConfirmation(true)).toBe("Remove this member from the team?");
    expect(backend.callsOf("users:removeMember")).toEqual([{ memberId: "u-anon" }]);

    fireEvent.change(within(row("mia@n.test")).getByRole("combobox"), { target: { value: "admin" } });
    expect(backend.callsOf("users:updateMemberRole")).toEqual([{ memberId: "u-mia", role: "admin" }]);
  });

  it.each([
    [
      "role change",
      "users:updateMemberRole",
      (r: HTMLElement) => fireEvent.change(within(r).getByRole("combobox"), { target: { value: "viewer" } }),
      "Failed to update role",
    ],
    [
      "removal",
      "users:removeMember",
      async (r: HTMLElement) => {
        fireEvent.click(within(r).getByRole("button", { name: "Remove" }));
        await answerConfirmation(true);
      },
      "Failed to remove member",
    ],
  ])("a refused %s shows an error toast, with a fallback for an empty message", async (_what, name, act_, fallback) => {
    signedInAs("admin");
    backend.failNext(name, "Not authorized: owner or admin role required");
    render(<TeamManagement />);
    await act_(row("mia@n.test"));
    await flush();
    expect(toast.error).toHaveBeenLastCalledWith("Not authorized: owner or admin role required");
    backend.reject(name, "");
    await act_(row("mia@n.test"));
    await flush();
    expect(toast.error).toHaveBeenLastCalledWith(fallback);
  });
});

describe("invitation", () => {
  const fill = (name: string, email: string, role?: string) => {
    fireEvent.click(screen.getByRole("button", { name: "Invite Member" }));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: name } });
    fireEvent.change(screen.getByLabelText("Email"), { target: { value: email } });
    if (role) fireEvent.change(screen.getByLabelText("Role"), { target: { value: role } });
    fireEvent.click(screen.getByRole("button", { name: "Send Invite" }));
  };

  it("creates the member, then asks for the e-mail; its failure still closes the form and says so", async () => {
    signedInAs("admin");
    backend.reject("actions/sendInviteEmail:sendInviteEmail", "Mail server down");
    render(<TeamManagement />);
    fill("  Nora New ", " nora@n.test ", "viewer");
    await flush();
    expect(backend.calls.filter((c) => c.kind !== "query").map((c) => [c.name, c.args])).toEqual([
      ["users:inviteMember", { email: "nora@n.test", name: "Nora New", role: "viewer" }],
      [
        "actions/sendInviteEmail:sendInviteEmail",
        { to: "nora@n.test", inviteeName: "Nora New", organizationName: "Northwind Labs", invitedByName: "Adam Admin" },
      ],
    ]);
    expect(screen.queryByRole("form", { name: "Invite a New Member" })).toBeNull();
    expect(toast.error).toHaveBeenCalledWith("Invitation e-mail not sent: Mail server down");
    act(() =>
      backend.answer("users:listTeamMembers", [...members, { _id: "u-nora", name: "Nora New", email: "nora@n.test", role: "viewer", status: "invited" }]),
    );
    expect(row("nora@n.test").textContent).toContain("Invited");
    // Opened again, the form is empty with the default role.
    fireEvent.click(screen.getByRole("button", { name: "Invite Member" }));
    expect([(screen.getByLabelText("Name") as HTMLInputElement).value, (screen.getByLabelText("Role") as HTMLSelectElement).value]).toEqual(["", "member"]);
  });

  it("names Druvo without an organisation name, and sends nothing for a blank name", async () => {
    signedInAs("admin", null);
    render(<TeamManagement />);
    expect(screen.getByRole("heading", { name: "Team Members" }).parentElement?.textContent).toBe("Team MembersYour organization");
    fill("   ", "x@n.test");
    await flush();
    expect(backend.calls.filter((c) => c.kind !== "query")).toEqual([]);
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Xia" } });
    fireEvent.click(screen.getByRole("button", { name: "Send Invite" }));
    await flush();
    expect(backend.callsOf("actions/sendInviteEmail:sendInviteEmail")).toEqual([
      { to: "x@n.test", inviteeName: "Xia", organizationName: "Druvo", invitedByName: "Adam Admin" },
    ]);
  });

  it("a refused invitation keeps the form with its values and the error; Cancel keeps what was typed", async () => {
    signedInAs("admin");
    backend.failNext("users:inviteMember", "A user with this email already exists");
    render(<TeamManagement />);
    fill("Mia", "mia@n.test");
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("A user with this email already exists");
    expect(backend.callsOf("actions/sendInviteEmail:sendInviteEmail")).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    fireEvent.click(screen.getByRole("button", { name: "Invite Member" }));
    expect(screen.queryByRole("alert")).toBeNull();
    expect((screen.getByLabelText("Email") as HTMLInputElement).value).toBe("mia@n.test");
    backend.reject("users:inviteMember", "");
    fireEvent.click(screen.getByRole("button", { name: "Send Invite" }));
    await flush();
    expect(screen.getByRole("alert").textContent).toBe("Failed to invite member");
  });
});
