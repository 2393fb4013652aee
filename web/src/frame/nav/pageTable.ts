import { palette } from "../design";

// Every page of the shell, once: its tab id and the words that stand for it,
// its labels, where the sidebar and the palette show it, who may see it and
// how the shell frames it. The tab list, the sidebar, the palette, the route
// words, the title-bar labels and the role gates are all read from here.
// Which module a tab mounts is not: the frame names no page area. The app's
// page registry (`src/pageRegistry.ts`) maps every tab id to its module and
// is handed to the shell at the top.

export type SidebarGroupName = "Main" | "Work" | "Guardrails" | "Insights" | "Workspace" | "Admin";
export type SidebarCountName = "tasks" | "agents" | "approvals" | "improvements";

/** Who may see a tab: admins (role owner or admin) or super-admins. Everyone else gets the overview. */
export type RoleGate = "admins" | "superAdmins";

export interface SidebarPlace {
  /** The item's own id when the sidebar names the tab differently. */
  item?: string;
  group: SidebarGroupName;
  /** Position in the whole sidebar, from 1. */
  at: number;
  label: string;
  glyph: string;
  /** Display only: no key is bound to it. */
  shortcut?: string;
  sticker?: string;
  /** A count from the shell; `hideZero` hides it at 0, `tint` colours it. */
  count?: { of: SidebarCountName; hideZero?: boolean; tint?: string };
  /** Shown only to owners. */
  gate?: "owner";
}

export interface PaletteEntry {
  /** Position in the palette's list, from 1. */
  at: number;
  label: string;
  keywords: readonly string[];
  /** A settings tab opened through "#settings/<subSection>". */
  subSection?: string;
}

export interface PageEntry<Id extends string = string> {
  id: Id;
  /** Other route words that open this tab. */
  aliases?: readonly string[];
  /** The words of this tab (id or aliases) the address bar shows as a path. */
  routeWords: readonly string[];
  /** The top bar's breadcrumb. */
  screenLabel: string;
  /** The desktop title bar's label; the tab id when absent. */
  titleBarLabel?: string;
  sidebar: SidebarPlace;
  palette?: readonly PaletteEntry[];
  gate?: RoleGate;
  /** Framed pages show in the page frame; the others fill the page area as they are. Each has its own error boundary. */
  framed: boolean;
  /** Inner spacing of a container around the page. */
  inset?: string;
}

export interface SidebarGroupFacts {
  label: SidebarGroupName;
  /** Shown only to admins. */
  gate?: "admin";
}

export const sidebarGroupOrder: readonly SidebarGroupFacts[] = [
  { label: "Main" },
  { label: "Work" },
  { label: "Guardrails" },
  { label: "Insights" },
  { label: "Workspace" },
  { label: "Admin", gate: "admin" },
];

/** Route words that are no tab. */
export const nonPageRouteWords: readonly string[] = ["logout"];

function page<const Id extends string>(entry: PageEntry<Id>): PageEntry<Id> {
  return entry;
}

export const pageTable = [
  page({
    id: "overview",
    routeWords: ["overview"],
    screenLabel: "Overview",
    titleBarLabel: "Overview",
    sidebar: { group: "Main", at: 1, label: "Overview", glyph: "◉", shortcut: "1" },
    palette: [{ at: 1, label: "Overview", keywords: ["home", "dashboard", "summary"] }],
    framed: false,
  }),
  page({
    id: "chat",
    aliases: ["ask"],
    routeWords: ["chat"],
    screenLabel: "Ask AI",
    titleBarLabel: "Ask AI",
    sidebar: { item: "ask", group: "Main", at: 2, label: "Ask AI", glyph: "✱", shortcut: "2" },
    framed: false,
  }),
  page({
    id: "dashboard",
    aliases: ["tasks"],
    routeWords: ["dashboard", "tasks"],
    screenLabel: "Tasks",
    titleBarLabel: "Tasks",
    sidebar: { item: "tasks", group: "Work", at: 5, label: "Tasks", glyph: "☰", shortcut: "5", count: { of: "tasks" } },
    palette: [{ at: 2, label: "Tasks", keywords: ["task", "board", "kanban", "todo"] }],
    framed: false,
  }),
  page({
    id: "agents",
    routeWords: ["agents"],
    screenLabel: "Agents",
    titleBarLabel: "Agents",
    sidebar: { group: "Work", at: 7, label: "Agents", glyph: "◐", shortcut: "6", count: { of: "agents" } },
    palette: [{ at: 3, label: "Agents", keywords: ["agent", "bot", "worker", "manager"] }],
    framed: false,
  }),
  page({
    id: "approvals",
    routeWords: ["approvals"],
    screenLabel: "Approvals",
    titleBarLabel: "Approvals",
    sidebar: {
      group: "Guardrails",
      at: 12,
      label: "Approvals",
      glyph: "◇",
      shortcut: "0",
      count: { of: "approvals", hideZero: true, tint: palette.coral },
    },
    palette: [{ at: 5, label: "Approvals", keywords: ["approve", "reject", "review", "pending"] }],
    framed: true,
  }),
  page({
    id: "improvements",
    aliases: ["improve"],
    routeWords: ["improvements"],
    screenLabel: "Improvements",
    sidebar: {
      item: "improve",
      group: "Guardrails",
      at: 13,
      label: "Improvements",
      glyph: "✦",
      count: { of: "improvements", hideZero: true },
    },
    framed: true,
  }),
  page({
    id: "integrations",
    routeWords: ["integrations"],
    screenLabel: "Integrations",
    titleBarLabel: "Integrations",
    sidebar: { group: "Workspace", at: 19, label: "Integrations", glyph: "⌗" },
    palette: [{ at: 9, label: "Integrations", keywords: ["connect", "api", "linear", "hubspot", "slack"] }],
    framed: true,
  }),
  page({
    id: "automations",
    routeWords: ["automations"],
    screenLabel: "Automations",
    sidebar: { group: "Work", at: 10, label: "Automations", glyph: "⚙", shortcut: "9" },
    palette: [{ at: 10, label: "Automations", keywords: ["automation", "workflow", "schedule", "trigger", "rule", "cron"] }],
    framed: true,
  }),
  page({
    id: "campaigns",
    aliases: ["campaign", "growth"],
    routeWords: [],
    screenLabel: "Growth",
    sidebar: { group: "Work", at: 11, label: "Growth", glyph: "📣" },
    framed: true,
  }),
  page({
    id: "skills",
    routeWords: ["skills"],
    screenLabel: "Skills",
    titleBarLabel: "Skills",
    sidebar: { group: "Workspace", at: 18, label: "Skills", glyph: "⚗" },
    palette: [{ at: 8, label: "Skills / MCP", keywords: ["skill", "mcp", "tool", "plugin"] }],
    framed: true,
  }),
  page({
    id: "swarm",
    aliases: ["fleet"],
    routeWords: ["swarm", "fleet"],
    screenLabel: "Agent Fleet",
    titleBarLabel: "Swarm",
    sidebar: { item: "fleet", group: "Work", at: 8, label: "Agent Fleet", glyph: "⌘", shortcut: "7" },
    palette: [{ at: 4, label: "Swarm", keywords: ["parallel", "execution", "orchestration"] }],
    framed: false,
  }),
  page({
    id: "projects",
    routeWords: ["projects"],
    screenLabel: "Projects",
    titleBarLabel: "Projects",
    sidebar: { group: "Work", at: 9, label: "Projects", glyph: "⛁", shortcut: "8" },
    palette: [{ at: 7, label: "Projects", keywords: ["project", "folder", "workspace"] }],
    framed: true,
  }),
  page({
    id: "costs",
    aliases: ["usage"],
    routeWords: ["costs"],
    screenLabel: "Usage",
    sidebar: { group: "Insights", at: 14, label: "Usage / Costs", glyph: "$" },
    palette: [{ at: 12, label: "Costs", keywords: ["cost", "budget", "spend", "usage", "tokens"] }],
    framed: true,
  }),
  page({
    id: "roi",
    routeWords: ["roi"],
    screenLabel: "Impact / ROI",
    sidebar: { group: "Insights", at: 15, label: "Impact / ROI", glyph: "↑" },
    framed: true,
  }),
  page({
    id: "knowledge",
    routeWords: ["knowledge"],
    screenLabel: "Knowledge",
    sidebar: { group: "Insights", at: 16, label: "Knowledge", glyph: "⌬" },
    palette: [{ at: 11, label: "Knowledge", keywords: ["knowledge", "base", "docs", "documentation"] }],
    framed: true,
  }),
  page({
    id: "search",
    routeWords: ["search"],
    screenLabel: "Search",
    sidebar: { group: "Main", at: 4, label: "Search", glyph: "⌖", shortcut: "4" },
    framed: true,
  }),
  page({
    id: "settings",
    routeWords: ["settings"],
    screenLabel: "Settings",
    titleBarLabel: "Settings",
    sidebar: { group: "Admin", at: 21, label: "Settings", glyph: "⚙" },
    palette: [
      { at: 15, label: "Settings", keywords: ["settings", "preferences", "config", "configuration"] },
      {
        at: 16,
        label: "Enable Duvoviride",
        subSection: "agents",
        keywords: ["superagent", "hermes", "memory", "persistent", "skills", "long-running", "install", "enable"],
      },
    ],
    framed: true,
  }),
  page({
    id: "support",
    routeWords: ["support"],
    screenLabel: "Support",
    sidebar: { group: "Workspace", at: 20, label: "Support", glyph: "?" },
    palette: [{ at: 6, label: "Support", keywords: ["ticket", "help", "customer", "queue"] }],
    framed: true,
  }),
  page({
    id: "team",
    routeWords: ["team"],
    screenLabel: "Team",
    sidebar: { group: "Admin", at: 22, label: "Team", glyph: "⌥" },
    palette: [{ at: 14, label: "Team", keywords: ["team", "members", "users", "invite"] }],
    gate: "admins",
    framed: true,
    inset: "1.5rem",
  }),
  page({
    id: "admin",
    routeWords: ["admin"],
    screenLabel: "Admin",
    sidebar: { group: "Admin", at: 23, label: "Admin", glyph: "⌘" },
    palette: [{ at: 13, label: "Admin", keywords: ["admin", "administration", "security"] }],
    gate: "admins",
    framed: true,
  }),
  page({
    id: "platform",
    routeWords: ["platform"],
    screenLabel: "Platform",
    sidebar: { group: "Admin", at: 24, label: "Platform", glyph: "⚒", gate: "owner" },
    palette: [{ at: 19, label: "Platform", keywords: ["platform", "superadmin", "infrastructure"] }],
    gate: "superAdmins",
    framed: true,
  }),
  page({
    id: "devices",
    aliases: ["remote"],
    routeWords: ["devices"],
    screenLabel: "Devices",
    titleBarLabel: "Devices",
    sidebar: { group: "Workspace", at: 17, label: "Devices", glyph: "▢" },
    palette: [
      {
        at: 17,
        label: "Devices",
        keywords: ["devices", "remote", "terminal", "ssh", "console", "executor", "mac", "computer", "fleet"],
      },
    ],
    framed: true,
  }),
  page({
    id: "workrooms",
    routeWords: [],
    screenLabel: "Workrooms",
    titleBarLabel: "Workrooms",
    sidebar: { group: "Work", at: 6, label: "Workrooms", glyph: "◎", sticker: "NEW" },
    palette: [
      {
        at: 18,
        label: "Workrooms",
        keywords: ["workroom", "room", "mission", "team template", "research", "implement", "review"],
      },
    ],
    framed: true,
  }),
  page({
    id: "briefs",
    routeWords: ["briefs"],
    screenLabel: "Briefs",
    titleBarLabel: "Briefs",
    sidebar: { group: "Main", at: 3, label: "Briefs", glyph: "◧", shortcut: "3" },
    framed: true,
  }),
] as const;

export type TabId = (typeof pageTable)[number]["id"];

/** The table, in tab order, each entry read through the general entry shape. */
export const pages: readonly PageEntry<TabId>[] = pageTable;

const byId: ReadonlyMap<string, PageEntry<TabId>> = new Map(pages.map((p) => [p.id, p]));

/** The table entry of a tab. */
export function pageOf(tab: TabId): PageEntry<TabId> {
  return byId.get(tab)!;
}
