import { describe, expect, it } from "vitest";
import { routeWords } from "../boot";
import type { CurrentUser } from "../backend";
import { paletteDestinations, sidebarGroups, visibleGroups } from "../chrome";
import { shellPages } from "../page";
import { screenLabels, titleBarLabel, titleBarLabels } from "./labels";
import { pages } from "./pageTable";
import { effectiveTab } from "./roles";
import { sidebarTabRenames, tabAliases, tabIds } from "./tabs";

// Every list the frame reads from the page table, against the values the
// shell is built to show.

describe("tabs", () => {
  it("24 tab ids in order, the aliases and the sidebar renames", () => {
    expect(tabIds).toEqual([
      "overview",
      "chat",
      "dashboard",
      "agents",
      "approvals",
      "improvements",
      "integrations",
      "automations",
      "campaigns",
      "skills",
      "swarm",
      "projects",
      "costs",
      "roi",
      "knowledge",
      "search",
      "settings",
      "support",
      "team",
      "admin",
      "platform",
      "devices",
      "workrooms",
      "briefs",
    ]);
    expect(tabAliases).toEqual({
      tasks: "dashboard",
      ask: "chat",
      fleet: "swarm",
      improve: "improvements",
      remote: "devices",
      usage: "costs",
      campaign: "campaigns",
      growth: "campaigns",
    });
    expect(sidebarTabRenames).toEqual({ dashboard: "tasks", chat: "ask", swarm: "fleet", improvements: "improve" });
  });

  it("the 25 route words: no workrooms, campaigns or the other aliases; logout without a tab", () => {
    expect([...routeWords].sort()).toEqual(
      [
        "overview",
        "chat",
        "dashboard",
        "agents",
        "approvals",
        "improvements",
        "integrations",
        "automations",
        "skills",
        "swarm",
        "projects",
        "costs",
        "roi",
        "knowledge",
        "search",
        "settings",
        "support",
        "team",
        "admin",
        "platform",
        "devices",
        "briefs",
        "fleet",
        "tasks",
        "logout",
      ].sort(),
    );
  });
});

describe("sidebar", () => {
  it("groups, items, labels, glyphs, hints and stickers in order", () => {
    const rows = sidebarGroups({ tasks: 0, agents: 0, approvals: 0, improvements: 0 }).flatMap((g) =>
      g.items.map((i) => [g.label, i.id, i.label, i.glyph, i.shortcut ?? "", i.sticker ?? ""].join(" | ")),
    );
    expect(rows).toEqual([
      "Main | overview | Overview | ◉ | 1 | ",
      "Main | ask | Ask AI | ✱ | 2 | ",
      "Main | briefs | Briefs | ◧ | 3 | ",
      "Main | search | Search | ⌖ | 4 | ",
      "Work | tasks | Tasks | ☰ | 5 | ",
      "Work | workrooms | Workrooms | ◎ |  | NEW",
      "Work | agents | Agents | ◐ | 6 | ",
      "Work | fleet | Agent Fleet | ⌘ | 7 | ",
      "Work | projects | Projects | ⛁ | 8 | ",
      "Work | automations | Automations | ⚙ | 9 | ",
      "Work | campaigns | Growth | 📣 |  | ",
      "Guardrails | approvals | Approvals | ◇ | 0 | ",
      "Guardrails | improve | Improvements | ✦ |  | ",
      "Insights | costs | Usage / Costs | $ |  | ",
      "Insights | roi | Impact / ROI | ↑ |  | ",
      "Insights | knowledge | Knowledge | ⌬ |  | ",
      "Workspace | devices | Devices | ▢ |  | ",
      "Workspace | skills | Skills | ⚗ |  | ",
      "Workspace | integrations | Integrations | ⌗ |  | ",
      "Workspace | support | Support | ? |  | ",
      "Admin | settings | Settings | ⚙ |  | ",
      "Admin | team | Team | ⌥ |  | ",
      "Admin | admin | Admin | ⌘ |  | ",
      "Admin | platform | Platform | ⚒ |  | ",
    ]);
  });

  it("counts: tasks and agents always, approvals in coral and improvements only above 0", () => {
    const counted = (c: Parameters<typeof sidebarGroups>[0]) =>
      sidebarGroups(c)
        .flatMap((g) => g.items)
        .filter((i) => i.count !== undefined)
        .map((i) => [i.id, i.count, i.dotC]);
    expect(counted({ tasks: 0, agents: 0, approvals: 0, improvements: 0 })).toEqual([
      ["tasks", 0, undefined],
      ["agents", 0, undefined],
    ]);
    expect(counted({ tasks: 9, agents: 4, approvals: 2, improvements: 1 })).toEqual([
      ["tasks", 9, undefined],
      ["agents", 4, undefined],
      ["approvals", 2, "#FF6B4A"],
      ["improve", 1, undefined],
    ]);
  });

  it("the Admin group only for admins, Platform only for owners", () => {
    const groups = sidebarGroups({ tasks: 0, agents: 0, approvals: 0, improvements: 0 });
    expect(groups.filter((g) => g.gate).map((g) => [g.label, g.gate])).toEqual([["Admin", "admin"]]);
    expect(
      groups
        .flatMap((g) => g.items)
        .filter((i) => i.gate)
        .map((i) => [i.id, i.gate]),
    ).toEqual([["platform", "owner"]]);
    expect(
      visibleGroups(groups, true, false)
        .at(-1)
        ?.items.map((i) => i.id),
    ).toEqual(["settings", "team", "admin"]);
  });
});

describe("palette", () => {
  it("destinations in order with their keywords, sub-section and audience", () => {
    expect(paletteDestinations.map((d) => [d.tab, d.label, d.keywords.join(", "), d.subSection ?? "", d.only ?? ""])).toEqual([
      ["overview", "Overview", "home, dashboard, summary", "", ""],
      ["dashboard", "Tasks", "task, board, kanban, todo", "", ""],
      ["agents", "Agents", "agent, bot, worker, manager", "", ""],
      ["swarm", "Swarm", "parallel, execution, orchestration", "", ""],
      ["approvals", "Approvals", "approve, reject, review, pending", "", ""],
      ["support", "Support", "ticket, help, customer, queue", "", ""],
      ["projects", "Projects", "project, folder, workspace", "", ""],
      ["skills", "Skills / MCP", "skill, mcp, tool, plugin", "", ""],
      ["integrations", "Integrations", "connect, api, linear, hubspot, slack", "", ""],
      ["automations", "Automations", "automation, workflow, schedule, trigger, rule, cron", "", ""],
      ["knowledge", "Knowledge", "knowledge, base, docs, documentation", "", ""],
      ["costs", "Costs", "cost, budget, spend, usage, tokens", "", ""],
      ["admin", "Admin", "admin, administration, security", "", "admins"],
      ["team", "Team", "team, members, users, invite", "", "admins"],
      ["settings", "Settings", "settings, preferences, config, configuration", "", ""],
      ["settings", "Enable Duvoviride", "superagent, hermes, memory, persistent, skills, long-running, install, enable", "agents", ""],
      ["devices", "Devices", "devices, remote, terminal, ssh, console, executor, mac, computer, fleet", "", ""],
      ["workrooms", "Workrooms", "workroom, room, mission, team template, research, implement, review", "", ""],
      ["platform", "Platform", "platform, superadmin, infrastructure", "", "superAdmins"],
    ]);
  });
});

describe("labels", () => {
  it("the top bar's screen labels", () => {
    expect(screenLabels).toEqual({
      overview: "Overview",
      chat: "Ask AI",
      dashboard: "Tasks",
      agents: "Agents",
      swarm: "Agent Fleet",
      briefs: "Briefs",
      devices: "Devices",
      approvals: "Approvals",
      improvements: "Improvements",
      support: "Support",
      integrations: "Integrations",
      automations: "Automations",
      skills: "Skills",
      projects: "Projects",
      costs: "Usage",
      roi: "Impact / ROI",
      knowledge: "Knowledge",
      search: "Search",
      admin: "Admin",
      team: "Team",
      settings: "Settings",
      platform: "Platform",
      workrooms: "Workrooms",
      campaigns: "Growth",
    });
  });

  it("the desktop title bar's labels; other tabs show their id", () => {
    expect(titleBarLabels).toEqual({
      overview: "Overview",
      chat: "Ask AI",
      briefs: "Briefs",
      dashboard: "Tasks",
      workrooms: "Workrooms",
      agents: "Agents",
      swarm: "Swarm",
      devices: "Devices",
      approvals: "Approvals",
      integrations: "Integrations",
      settings: "Settings",
      skills: "Skills",
      projects: "Projects",
    });
    expect(["costs", "roi", "team", "toString"].map(titleBarLabel)).toEqual(["costs", "roi", "team", "toString"]);
  });
});

describe("role gates", () => {
  const users: Array<[string, CurrentUser | undefined]> = [
    ["not answered", undefined],
    ["member", { _id: "u1", role: "member" }],
    ["admin", { _id: "u2", role: "admin" }],
    ["owner", { _id: "u3", role: "owner" }],
    ["super-admin member", { _id: "u4", role: "member", isSuperAdmin: true }],
  ];
  it.each(users)("the tabs a user who is %s is sent to the overview from", (who, user) => {
    const sentAway = tabIds.filter((tab) => effectiveTab(tab, user) !== tab);
    const expected = {
      "not answered": ["team", "admin", "platform"],
      member: ["team", "admin", "platform"],
      admin: ["platform"],
      owner: ["platform"],
      "super-admin member": ["team", "admin"],
    }[who];
    expect(sentAway).toEqual(expected);
    for (const tab of sentAway) expect(effectiveTab(tab, user)).toBe("overview");
  });
});

describe("mounting", () => {
  it("19 framed tabs; overview, chat, dashboard, agents and swarm render directly", () => {
    expect([...shellPages].sort()).toEqual(
      [
        "briefs",
        "devices",
        "workrooms",
        "approvals",
        "improvements",
        "integrations",
        "automations",
        "campaigns",
        "skills",
        "projects",
        "costs",
        "roi",
        "knowledge",
        "search",
        "settings",
        "support",
        "team",
        "admin",
        "platform",
      ].sort(),
    );
    expect(pages.filter((p) => !p.framed).map((p) => p.id)).toEqual(["overview", "chat", "dashboard", "agents", "swarm"]);
  });

  it("team sits in a 1.5 rem inset", () => {
    expect(pages.filter((p) => p.inset).map((p) => [p.id, p.inset])).toEqual([["team", "1.5rem"]]);
  });
});
