// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, q, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = Record<string, unknown> & { _id: string };
const invite = { email: " Nora@Northwind.test ", name: " Nora New ", role: "member" };
const mail = { to: "nora@northwind.test", inviteeName: "Nora New", organizationName: "Northwind Labs", invitedByName: "Adam Admin" };
const memberId = (email: string) => t.dev.backend.db.find("users", (u) => u.email === email)!._id;
const outbox = async () => (await (await t.control("outbox")).json()) as Row[];

describe("team members, invitations and the audit log", () => {
  it("an admin's invitation lists an invited member, mails only that address and is logged", async () => {
    const c = client();
    await signIn(c, "adam@northwind.test");
    await c.mutation(m("users:inviteMember"), invite);
    const members = await nextValue<Row[]>(c, "users:listTeamMembers", {}, (v) => v.some((r) => r.email === "nora@northwind.test"));
    expect(members.map((r) => r.status)).toEqual(["active", "active", "active", "active", "invited"]);
    expect(members.at(-1)).toMatchObject({ name: "Nora New", role: "member" });

    // The organisation and inviter in the mail are the stored ones, whatever the caller claims.
    await c.action(a("actions/sendInviteEmail:sendInviteEmail"), { ...mail, organizationName: "Evil Corp", invitedByName: "Your Bank" });
    const [sent] = await outbox();
    expect(sent).toMatchObject({ to: "nora@northwind.test", subject: "Adam Admin invited you to join Northwind Labs on Druvo" });
    await expect(c.action(a("actions/sendInviteEmail:sendInviteEmail"), { ...mail, to: "mia@northwind.test" })).rejects.toThrow(/No pending invitation/);
    await expect(c.mutation(m("users:inviteMember"), { ...invite, email: "MIA@northwind.test" })).rejects.toThrow(/already exists/);

    const log = await nextValue<Row[]>(c, "auditLogs:list", { days: 30, limit: 200 }, (v) => v[0]?.action === "member_invited");
    expect(log[0]).toMatchObject({ userName: "Adam Admin", description: "Invited Nora New (nora@northwind.test) as member" });
  });

  it("another organisation's invitee gets no mail from here", async () => {
    const elsewhere = addOtherOrganization(t.dev);
    const other = client();
    await signIn(other, elsewhere);
    await other.mutation(m("users:inviteMember"), { email: "ines@contoso.test", name: "Ines", role: "viewer" });
    const c = client();
    await signIn(c, "adam@northwind.test");
    await expect(c.action(a("actions/sendInviteEmail:sendInviteEmail"), { ...mail, to: "ines@contoso.test" })).rejects.toThrow(/No pending invitation/);
    expect(await outbox()).toEqual([]);
  });

  const changes: Array<[string, (id: string) => [ReturnType<typeof m>, Record<string, unknown>]]> = [
    ["an invitation", () => [m("users:inviteMember"), invite]],
    ["a role change", (id) => [m("users:updateMemberRole"), { memberId: id, role: "admin" }]],
    ["a removal", (id) => [m("users:removeMember"), { memberId: id }]],
  ];
  it.each(["mia@northwind.test", "victor@northwind.test"].flatMap((who) => changes.map(([what, call]) => [who, what, call] as const)))(
    "%s may not make %s",
    async (who, _what, call) => {
      const c = client();
      await signIn(c, who);
      const [ref, args] = call(memberId(who === "mia@northwind.test" ? "victor@northwind.test" : "mia@northwind.test"));
      await expect(c.mutation(ref, args)).rejects.toThrow(/owner or admin role required/);
    },
  );

  it.each([
    ["the owner's row", "olivia@northwind.test", /Owners cannot/],
    ["one's own row", "adam@northwind.test", /your own/],
  ])("an admin may not change or remove %s", async (_what, target, refusal) => {
    const c = client();
    await signIn(c, "adam@northwind.test");
    await expect(c.mutation(m("users:updateMemberRole"), { memberId: memberId(target), role: "viewer" })).rejects.toThrow(refusal);
    await expect(c.mutation(m("users:removeMember"), { memberId: memberId(target) })).rejects.toThrow(refusal);
  });

  it("role changes, removals, settings and budgets are logged; the filter and the range narrow the list", async () => {
    const c = client();
    await signIn(c, "adam@northwind.test");
    await c.mutation(m("users:updateMemberRole"), { memberId: memberId("mia@northwind.test"), role: "viewer" });
    await c.mutation(m("users:removeMember"), { memberId: memberId("victor@northwind.test") });
    await c.mutation(m("organizations:updateSettings"), {
      name: "  ",
      allowedDomains: [" Example.COM ", "example.com", "@northwind.test", " "],
      defaultMemberRole: "viewer",
    });
    await c.mutation(m("budgets:upsert"), { type: "weekly", limitUsd: 40, alertThreshold: 0.8, pauseOnExceed: false });
    const log = await nextValue<Row[]>(c, "auditLogs:list", { days: 1 }, (v) => v.length >= 4);
    expect(log.slice(0, 4).map((r) => [r.action, r.description])).toEqual([
      ["budget_updated", "Set the weekly budget to $40.00"],
      ["org_settings_updated", "Updated the organization's allowed domains, default role"],
      ["member_removed", "Removed Victor Viewer (victor@northwind.test)"],
      ["member_role_changed", "Changed Mia Member's role from member to viewer"],
    ]);
    expect(await c.query(q("organizations:getSettings"), {})).toEqual({
      name: "Northwind Labs",
      allowedDomains: ["example.com", "northwind.test"],
      defaultMemberRole: "viewer",
    });
    const roles = (await c.query(q("auditLogs:list"), { actionFilter: "member_role_changed", days: 90, limit: 200 })) as Row[];
    expect(roles.length).toBe(2);
    expect(roles.every((r) => r.action === "member_role_changed")).toBe(true);
    expect(((await c.query(q("auditLogs:list"), { days: 7 })) as Row[]).some((r) => r.action === "member_invited")).toBe(false);
  });

  it("a member may read neither the settings, the audit log nor the completion figures", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    for (const name of ["organizations:getSettings", "auditLogs:list"]) await expect(c.query(q(name), {})).rejects.toThrow(/owner or admin/);
    await expect(c.query(q("tasks:getCompletionStats"), { days: 30 })).rejects.toThrow(/owner or admin/);
    await expect(c.mutation(m("organizations:updateSettings"), { allowedDomains: [], defaultMemberRole: "admin" })).rejects.toThrow(/owner or admin/);
    await expect(c.action(a("actions/sendInviteEmail:sendInviteEmail"), { ...mail, to: "victor@northwind.test" })).rejects.toThrow(/owner or admin/);
  });

  it("counts the tasks created in the window for the completion figures", async () => {
    const c = client();
    await signIn(c, "adam@northwind.test");
    const stats = (await c.query(q("tasks:getCompletionStats"), { days: 30 })) as Record<string, number>;
    const rows = t.dev.backend.db.all("tasks").filter((r) => Number(r.createdAt ?? r._creationTime) >= Date.now() - 30 * 86_400_000);
    const done = rows.filter((r) => r.status === "done" || r.status === "completed").length;
    expect(stats.totalCreated).toBe(rows.length);
    expect(stats.completed).toBe(done);
    expect(stats.completionRate).toBe(Math.round((done / rows.length) * 100));
    expect(stats.avgCompletionHours).toBeGreaterThan(0);
  });
});
