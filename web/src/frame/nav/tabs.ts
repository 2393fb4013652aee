// The shell's tabs, the route words that stand for them, and the tabs the
// sidebar names differently, all read from the page registry.
import { pages, type TabId } from "./pageTable";

export type { TabId } from "./pageTable";

export const tabIds: readonly TabId[] = pages.map((p) => p.id);

export const defaultTab: TabId = "overview";

const tabSet: ReadonlySet<string> = new Set(tabIds);

export function isTabId(word: string): word is TabId {
  return tabSet.has(word);
}

export const tabAliases: Readonly<Record<string, TabId>> = Object.fromEntries(pages.flatMap((p) => (p.aliases ?? []).map((alias) => [alias, p.id])));

/** A route word as a tab: aliases resolved, anything unknown gives the default tab. */
export function tabFromWord(word: string): TabId {
  const resolved = Object.prototype.hasOwnProperty.call(tabAliases, word) ? tabAliases[word] : word;
  return isTabId(resolved) ? resolved : defaultTab;
}

export const sidebarTabRenames: Readonly<Partial<Record<TabId, string>>> = Object.fromEntries(
  pages.flatMap((p) => (p.sidebar.item ? [[p.id, p.sidebar.item]] : [])),
);

const sidebarToTab: Readonly<Record<string, TabId>> = Object.fromEntries(Object.entries(sidebarTabRenames).map(([tab, item]) => [item, tab as TabId]));

export function toSidebarId(tab: TabId): string {
  return sidebarTabRenames[tab] ?? tab;
}

export function fromSidebarId(item: string): TabId {
  if (Object.prototype.hasOwnProperty.call(sidebarToTab, item)) return sidebarToTab[item];
  return isTabId(item) ? item : defaultTab;
}
