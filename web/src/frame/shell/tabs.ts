// The shell's tabs, the route words that stand for them, and the four tabs
// the sidebar names differently.

export const tabIds = [
  "overview", "chat", "dashboard", "agents", "approvals", "improvements",
  "integrations", "automations", "campaigns", "skills", "swarm", "projects",
  "costs", "roi", "knowledge", "search", "settings", "support", "team",
  "admin", "platform", "devices", "workrooms", "briefs",
] as const;

export type TabId = (typeof tabIds)[number];

export const defaultTab: TabId = "overview";

const tabSet: ReadonlySet<string> = new Set(tabIds);

export function isTabId(word: string): word is TabId {
  return tabSet.has(word);
}

export const tabAliases: Readonly<Record<string, TabId>> = {
  tasks: "dashboard",
  ask: "chat",
  fleet: "swarm",
  improve: "improvements",
  remote: "devices",
  usage: "costs",
  campaign: "campaigns",
  growth: "campaigns",
};

/** A route word as a tab: aliases resolved, anything unknown gives the default tab. */
export function tabFromWord(word: string): TabId {
  const resolved = Object.prototype.hasOwnProperty.call(tabAliases, word) ? tabAliases[word] : word;
  return isTabId(resolved) ? resolved : defaultTab;
}

export const sidebarTabRenames: Readonly<Partial<Record<TabId, string>>> = {
  dashboard: "tasks",
  chat: "ask",
  swarm: "fleet",
  improvements: "improve",
};

const sidebarToTab: Readonly<Record<string, TabId>> = Object.fromEntries(
  Object.entries(sidebarTabRenames).map(([tab, item]) => [item, tab as TabId]),
);

export function toSidebarId(tab: TabId): string {
  return sidebarTabRenames[tab] ?? tab;
}

export function fromSidebarId(item: string): TabId {
  if (Object.prototype.hasOwnProperty.call(sidebarToTab, item)) return sidebarToTab[item];
  return isTabId(item) ? item : defaultTab;
}
