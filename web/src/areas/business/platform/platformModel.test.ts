import { describe, expect, it } from "vitest";
import { agentsCell, bootstrapAddress, bootstrapMatch, customersBadge, detailMembers, orgListArgs, statusToggle, userListArgs } from "./platformModel";

const stats = (activeOrgs: number) => ({
  totalOrgs: 4,
  activeOrgs,
  totalUsers: 1,
  activeUsers: 1,
  totalAgents: 1,
  onlineAgents: 0,
  tasksThisMonth: 0,
  totalCostThisMonth: 0,
});

describe("platform model", () => {
  it.each([
    ["no statistics", undefined, null],
    ["no active organisation", stats(0), null],
    ["two active", stats(2), 2],
  ])("customers badge with %s", (_title, s, badge) => {
    expect(customersBadge(s)).toBe(badge);
  });

  it.each([
    ["nothing", "", "all" as const, {}],
    ["a search", "north", "all" as const, { search: "north" }],
    ["the Active filter", "", "active" as const, { status: "active" }],
    ["both", "x", "suspended" as const, { search: "x", status: "suspended" }],
  ])("organisation list arguments with %s", (_title, search, filter, args) => {
    expect(orgListArgs(search, filter)).toEqual(args);
  });

  it.each([
    ["nothing", "", "" as const, "" as const, {}],
    ["all three", "ada", "admin" as const, "invited" as const, { search: "ada", role: "admin", status: "invited" }],
  ])("user list arguments with %s", (_title, search, role, status, args) => {
    expect(userListArgs(search, role, status)).toEqual(args);
  });

  it.each([
    ["none online", { onlineAgents: 0, totalAgents: 3 }, { online: null, total: "/ 3" }],
    ["two online", { onlineAgents: 2, totalAgents: 5 }, { online: 2, total: "/ 5" }],
  ])("agents column with %s", (_title, org, cell) => {
    expect(agentsCell(org)).toEqual(cell);
  });

  it("lists ten of twelve members under a heading that counts them all", () => {
    const members = Array.from({ length: 12 }, (_, i) => ({ _id: `u${i}` }));
    const { heading, shown } = detailMembers(members);
    expect(heading).toBe("Members (12)");
    expect(shown.map((m) => m._id)).toEqual(members.slice(0, 10).map((m) => m._id));
  });

  it.each([
    ["an invited user is suspended", "invited" as const, { label: "Suspend", status: "suspended" }],
    ["a suspended one is activated, not invited again", "suspended" as const, { label: "Activate", status: "active" }],
    ["a user without a status is suspended", undefined, { label: "Suspend", status: "suspended" }],
  ])("%s", (_title, status, toggle) => {
    expect(statusToggle({ status })).toEqual(toggle);
  });

  const users = [
    { _id: "a", email: "Adam@Northwind.test" },
    { _id: "b", email: "adam@northwind.test.evil" },
  ];
  it.each([
    ["a part of an address finds nobody", "adam@", null],
    ["the whole address in capitals finds Adam", " ADAM@northwind.test ", "a"],
    ["a longer address is not a match", "adam@northwind.test.e", null],
  ])("bootstrap: %s", (_title, typed, found) => {
    expect(bootstrapMatch(users, bootstrapAddress(typed))?._id ?? null).toBe(found);
  });
});
