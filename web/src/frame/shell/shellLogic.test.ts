import { describe, expect, it } from "vitest";
import type { Approval, CurrentUser, Device, Task } from "../backend/api";
import { agentIdSlug, hiredTemplateName, uniqueAgentId } from "../chrome/agentId";
import { readActiveTab, readShareToken, readTaskLink, tabEntryToPush } from "./address";
import { firstNameOf, orgNameOf, sidebarUser, topBarOrgLabel } from "./derived";
import { buildNeedsYouItems } from "./needsYou";
import { effectiveTab } from "./roles";
import { fromSidebarId, tabIds, toSidebarId } from "./tabs";

describe("readActiveTab", () => {
  it.each([
    { hash: "", pathname: "/", tab: "overview" },
    { hash: "", pathname: "/dashboard", tab: "dashboard" },
    { hash: "", pathname: "/tasks", tab: "dashboard" },
    { hash: "#ask", pathname: "/", tab: "chat" },
    { hash: "#fleet", pathname: "/", tab: "swarm" },
    { hash: "#improve", pathname: "/", tab: "improvements" },
    { hash: "#remote", pathname: "/", tab: "devices" },
    { hash: "#usage", pathname: "/", tab: "costs" },
    { hash: "#growth", pathname: "/", tab: "campaigns" },
    { hash: "#campaign", pathname: "/", tab: "campaigns" },
    { hash: "#settings/agents", pathname: "/", tab: "settings" },
    { hash: "", pathname: "/settings/agents", tab: "settings" },
    { hash: "#workrooms", pathname: "/admin", tab: "workrooms" },
    { hash: "#frame/abc", pathname: "/", tab: "overview" },
    { hash: "#brief/abc", pathname: "/dashboard", tab: "overview" },
    { hash: "", pathname: "///briefs", tab: "briefs" },
    { hash: "", pathname: "/nope", tab: "overview" },
    { hash: "#toString", pathname: "/", tab: "overview" },
    { hash: "#logout", pathname: "/", tab: "overview" },
  ])("$hash on $pathname → $tab", ({ hash, pathname, tab }) => {
    expect(readActiveTab({ hash, pathname })).toBe(tab);
  });

  it("links: share tokens and task links", () => {
    expect(readShareToken("#frame/tok-1")).toBe("tok-1");
    expect(readShareToken("#brief/tok-2")).toBe("tok-2");
    expect(readShareToken("#briefs")).toBeNull();
    expect(readShareToken("")).toBeNull();
    expect(readTaskLink("#task/k57abc")).toBe("k57abc");
    expect(readTaskLink("#task/")).toBeNull();
    expect(readTaskLink("#tasks")).toBeNull();
  });
});

describe("tabEntryToPush", () => {
  it.each([
    { pathname: "/", hash: "", search: "", tab: "overview", push: "/overview" },
    { pathname: "/overview", hash: "", search: "", tab: "overview", push: null },
    { pathname: "/tasks", hash: "", search: "", tab: "dashboard", push: "/dashboard" },
    { pathname: "/", hash: "#frame/tok", search: "", tab: "overview", push: "/overview" },
    { pathname: "/", hash: "#briefs", search: "", tab: "briefs", push: null },
    { pathname: "/admin", hash: "", search: "?invite=1", tab: "admin", push: null },
    { pathname: "/agents", hash: "", search: "?org=x", tab: "team", push: "/team?org=x" },
    { pathname: "/", hash: "", search: "?code=abc", tab: "overview", push: null },
  ])("$pathname$search$hash with $tab → $push", ({ pathname, hash, search, tab, push }) => {
    expect(tabEntryToPush({ pathname, hash, search }, tab as (typeof tabIds)[number])).toBe(push);
  });
});

describe("role gates", () => {
  const member: CurrentUser = { _id: "u1", role: "member" };
  const admin: CurrentUser = { _id: "u2", role: "admin" };
  const owner: CurrentUser = { _id: "u3", role: "owner" };
  const superAdmin: CurrentUser = { _id: "u4", role: "member", isSuperAdmin: true };
  const truthySuper = { _id: "u5", role: "owner", isSuperAdmin: "yes" } as unknown as CurrentUser;
  it.each([
    ["admin", member, "overview"],
    ["team", member, "overview"],
    ["admin", undefined, "overview"],
    ["admin", admin, "admin"],
    ["team", owner, "team"],
    ["platform", owner, "overview"],
    ["platform", truthySuper, "overview"],
    ["platform", superAdmin, "platform"],
    ["admin", superAdmin, "overview"],
    ["settings", member, "settings"],
  ] as const)("%s for %o → %s", (tab, user, shown) => {
    expect(effectiveTab(tab, user)).toBe(shown);
  });
});

describe("sidebar ids", () => {
  it("rename four tabs both ways and keep the rest", () => {
    expect(toSidebarId("dashboard")).toBe("tasks");
    expect(toSidebarId("swarm")).toBe("fleet");
    expect(toSidebarId("campaigns")).toBe("campaigns");
    for (const tab of tabIds) expect(fromSidebarId(toSidebarId(tab))).toBe(tab);
  });
});

describe("buildNeedsYouItems", () => {
  const approvals = (n: number): Approval[] =>
    Array.from({ length: n }, (_, i) => ({ _id: `a${i}`, title: `Approval ${i}`, priority: "high", type: "plan" }));
  const questions: Task[] = [
    { _id: "t1", title: "Fix login", hasPendingQuestion: true },
    { _id: "t2", hasPendingQuestion: true },
    { _id: "t3", title: "no question" },
  ];
  const offlinePreferred: Device[] = [
    { clientId: "c-other", label: "Other", connected: true },
    { clientId: "c-pref", label: "Studio", isPreferred: true, connected: false },
  ];

  it("15 approvals and 2 offline devices give 12 items, approvals only", () => {
    const items = buildNeedsYouItems(approvals(15), [], [
      { clientId: "c1", connected: false },
      { clientId: "c2", connected: false },
    ]);
    expect(items).toHaveLength(12);
    expect(items.map((i) => i.id)).toEqual(approvals(12).map((a) => a._id));
    expect(items.every((i) => i.kind === "approval" && i.href === "approvals")).toBe(true);
  });

  it("orders approvals, then questions, then the device item", () => {
    const items = buildNeedsYouItems(
      [{ _id: "a1", type: "deploy" }, { _id: "a2", title: "Ship it", priority: "urgent" }],
      questions,
      offlinePreferred,
    );
    expect(items).toEqual([
      { kind: "approval", id: "a1", title: "Approval needed", subtitle: "deploy", href: "approvals" },
      { kind: "approval", id: "a2", title: "Ship it", subtitle: "urgent priority", href: "approvals" },
      { kind: "question", id: "t1", title: "Fix login", subtitle: "Agent is waiting for your answer", href: "dashboard" },
      { kind: "question", id: "t2", title: "Agent question", subtitle: "Agent is waiting for your answer", href: "dashboard" },
      {
        kind: "device_offline",
        id: "c-pref",
        title: "Studio is offline",
        subtitle: "Unattended tasks will wait until this machine is back",
        href: "devices",
      },
    ]);
  });

  it("keeps an empty approval title and priority as sent", () => {
    const [item] = buildNeedsYouItems([{ _id: "a1", title: "", priority: "", type: "plan" }], [], []);
    expect(item.title).toBe("");
    expect(item.subtitle).toBe(" priority");
  });

  it.each([
    { name: "preferred offline, others online", devices: offlinePreferred, ids: ["c-pref"] },
    {
      name: "preferred without label or client id",
      devices: [{ id: "d9", isPreferred: true, connected: false }],
      ids: ["d9"],
      title: "Preferred Mac is offline",
    },
    {
      name: "preferred with nothing",
      devices: [{ isPreferred: true, connected: false }],
      ids: ["preferred"],
      title: "Preferred Mac is offline",
    },
    { name: "all offline, none preferred", devices: [{ clientId: "a" }, { clientId: "b", connected: false }], ids: ["all-offline"], title: "No Mac online" },
    { name: "preferred online, others offline", devices: [{ clientId: "p", isPreferred: true, connected: true }, { clientId: "o" }], ids: [] },
    { name: "no devices", devices: [], ids: [] },
    { name: "a non-list answer", devices: { nope: true }, ids: [] },
  ])("$name", ({ devices, ids, title }) => {
    const items = buildNeedsYouItems([], [], devices);
    expect(items.map((i) => i.id)).toEqual(ids);
    if (title) expect(items[0].title).toBe(title);
  });
});

describe("agent ids", () => {
  it.each([
    ["  Ops — Night Shift!! ", "ops-night-shift"],
    ["Researcher", "researcher"],
    ["!!!", "agent"],
    ["", "agent"],
    ["Ünïcode Name", "n-code-name"],
    ["a".repeat(50), "a".repeat(40)],
  ])("agentIdSlug(%j) = %s", (name, slug) => {
    expect(agentIdSlug(name)).toBe(slug);
  });

  it("uniqueAgentId numbers from 2 and skips taken numbers", () => {
    expect(uniqueAgentId("researcher", new Set())).toBe("researcher");
    expect(uniqueAgentId("researcher", new Set(["researcher"]))).toBe("researcher-2");
    expect(uniqueAgentId("researcher", new Set(["researcher", "researcher-2", "researcher-3"]))).toBe("researcher-4");
  });

  it("a second hire of a template is numbered like its id", () => {
    expect(hiredTemplateName("Researcher", "researcher", "researcher")).toBe("Researcher");
    expect(hiredTemplateName("Researcher", "researcher", "researcher-2")).toBe("Researcher 2");
  });
});

describe("labels from the user record", () => {
  it.each([
    [{ _id: "u", name: "Ada Lovelace", email: "ada@x.io", organization: { _id: "o", name: "Acme" } }, "Ada Lovelace", "Acme", "A", "Acme", "Ada"],
    [{ _id: "u", email: "bob@x.io" }, "bob@x.io", "Pentavo", "B", "workspace", "bob"],
    [{ _id: "u", name: "" }, "User", "Pentavo", "U", "workspace", undefined],
    [null, "User", "Pentavo", "U", "workspace", undefined],
  ] as const)("%o", (user, name, org, initial, orgLabel, first) => {
    const block = sidebarUser(user as CurrentUser | null);
    expect([block.name, block.org, block.initial]).toEqual([name, org, initial]);
    expect(topBarOrgLabel(user as CurrentUser | null)).toBe(orgLabel);
    expect(firstNameOf(user as CurrentUser | null)).toBe(first);
  });

  it("orgName prefers organizationName", () => {
    expect(orgNameOf({ _id: "u", organizationName: "Named", organization: { _id: "o", name: "Org" } })).toBe("Named");
    expect(orgNameOf({ _id: "u", organization: { _id: "o", name: "Org" } })).toBe("Org");
    expect(orgNameOf({ _id: "u" })).toBeUndefined();
  });
});
