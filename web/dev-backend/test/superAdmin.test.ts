// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, q, useDevBackend } from "./client";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = Record<string, unknown> & { _id: string };
const db = () => t.dev.backend.db;
const idOf = (table: string, test: (d: Row) => boolean) => db().find(table, test)!._id;

describe("platform administration", () => {
  const calls: Array<[string, "query" | "mutation", () => Record<string, unknown>]> = [
    ["getPlatformStats", "query", () => ({})],
    ["listOrganizations", "query", () => ({})],
    ["getOrganizationDetail", "query", () => ({ organizationId: idOf("organizations", (o) => o.slug === "globex") })],
    ["updateOrganization", "mutation", () => ({ organizationId: idOf("organizations", (o) => o.slug === "globex"), status: "suspended" })],
    ["listAllUsers", "query", () => ({})],
    ["updateUser", "mutation", () => ({ userId: idOf("users", (u) => u.email === "adam@northwind.test"), isSuperAdmin: true })],
    ["grantSuperAdmin", "mutation", () => ({ userId: idOf("users", (u) => u.email === "adam@northwind.test") })],
    ["getCrossOrgAuditLogs", "query", () => ({})],
  ];
  it.each(calls)("an admin is refused superAdmin:%s", async (name, kind, args) => {
    const c = client();
    await signIn(c, "adam@northwind.test");
    const call = kind === "query" ? c.query(q(`superAdmin:${name}`), args()) : c.mutation(m(`superAdmin:${name}`), args());
    await expect(call).rejects.toThrow(/super admin access required/);
  });

  it("counts the organisations in every status and filters them by search and status", async () => {
    const c = client();
    await signIn(c);
    const stats = (await c.query(q("superAdmin:getPlatformStats"), {})) as Record<string, number>;
    expect([stats.totalOrgs, stats.activeOrgs]).toEqual([5, 3]);
    expect(stats.totalUsers).toBe(db().all("users").length);
    const names = async (args: Record<string, unknown>) => ((await c.query(q("superAdmin:listOrganizations"), args)) as Row[]).map((o) => [o.name, o.status]);
    expect(await names({})).toEqual([
      ["Fabrikam Studio", "active"],
      ["Globex Analytics", "active"],
      ["Initech Retail", "suspended"],
      ["Northwind Labs", "active"],
      ["Umbrella Studio", "cancelled"],
    ]);
    expect(await names({ status: "suspended" })).toEqual([["Initech Retail", "suspended"]]);
    expect(await names({ search: "NORTH" })).toEqual([["Northwind Labs", "active"]]);
    const globex = idOf("organizations", (o) => o.slug === "globex");
    const detail = (await c.query(q("superAdmin:getOrganizationDetail"), { organizationId: globex })) as { members: Row[] };
    expect(detail.members).toHaveLength(12);
    const north = ((await c.query(q("superAdmin:listOrganizations"), { search: "northwind" })) as Row[])[0]!;
    expect(north).toMatchObject({ memberCount: 4, totalAgents: db().all("agents").length });
  });

  it("changes exactly one thing of a user at a time; an invited user activated again is active", async () => {
    const c = client();
    await signIn(c);
    const milton = idOf("users", (u) => u.email === "milton@initech.test");
    await expect(c.mutation(m("superAdmin:updateUser"), { userId: milton, role: "admin", status: "active" })).rejects.toThrow(/exactly one/);
    await expect(c.mutation(m("superAdmin:updateUser"), { userId: milton })).rejects.toThrow(/exactly one/);
    await c.mutation(m("superAdmin:updateUser"), { userId: milton, status: "suspended" });
    await c.mutation(m("superAdmin:updateUser"), { userId: milton, status: "active" });
    const [row] = await nextValue<Row[]>(c, "superAdmin:listAllUsers", { search: "milton@initech.test" }, (v) => v[0]?.status === "active");
    expect(row).toMatchObject({ orgName: "Initech Retail", role: "viewer", isSuperAdmin: false });
  });

  it("refuses to leave the platform without an active super admin", async () => {
    const c = client();
    await signIn(c);
    const olivia = idOf("users", (u) => u.email === "olivia@northwind.test");
    await expect(c.mutation(m("superAdmin:updateUser"), { userId: olivia, isSuperAdmin: false })).rejects.toThrow(
      "At least one active super admin must remain",
    );
    await expect(c.mutation(m("superAdmin:updateUser"), { userId: olivia, status: "suspended" })).rejects.toThrow(
      "At least one active super admin must remain",
    );
    const adam = idOf("users", (u) => u.email === "adam@northwind.test");
    await c.mutation(m("superAdmin:grantSuperAdmin"), { userId: adam });
    // A suspended super admin does not count.
    await c.mutation(m("superAdmin:updateUser"), { userId: adam, status: "suspended" });
    await expect(c.mutation(m("superAdmin:updateUser"), { userId: olivia, isSuperAdmin: false })).rejects.toThrow(/must remain/);
    await c.mutation(m("superAdmin:updateUser"), { userId: adam, status: "active" });
    await c.mutation(m("superAdmin:updateUser"), { userId: olivia, isSuperAdmin: false });
    expect(db().get("users", olivia)!.isSuperAdmin).toBe(false);
  });

  it("lists the audit log of every organisation, newest first, by action and up to the limit", async () => {
    const c = client();
    await signIn(c);
    const all = (await c.query(q("superAdmin:getCrossOrgAuditLogs"), { limit: 100 })) as Row[];
    expect(new Set(all.map((r) => r.orgName))).toEqual(new Set(["Northwind Labs", "Globex Analytics", "Initech Retail", "Umbrella Studio"]));
    expect(all.map((r) => r.timestamp)).toEqual([...all.map((r) => r.timestamp as number)].sort((x, y) => y - x));
    const removed = (await c.query(q("superAdmin:getCrossOrgAuditLogs"), { action: "member_removed", limit: 25 })) as Row[];
    expect(removed.map((r) => r.orgName).sort()).toEqual(["Northwind Labs", "Umbrella Studio"]);
    expect(((await c.query(q("superAdmin:getCrossOrgAuditLogs"), { limit: 3 })) as Row[]).length).toBe(3);
  });
});
