import { describe, expect, it } from "vitest";
import type { CurrentUser } from "../backend";
import { agentIdSlug, hiredTemplateName, uniqueAgentId } from "../chrome";
import { readActiveTab, readShareToken, readTaskLink, tabEntryToPush, effectiveTab, fromSidebarId, tabIds, toSidebarId } from "../nav";
import { firstNameOf, orgNameOf } from "../page";
import { sidebarUser, topBarOrgLabel } from "./derived";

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
