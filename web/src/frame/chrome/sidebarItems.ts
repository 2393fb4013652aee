import { pages, sidebarGroupOrder, type SidebarCountName, toSidebarId } from "../nav";

export type SidebarCounts = Record<SidebarCountName, number>;

export interface SidebarStatus {
  agentsOnline: number;
  tasksActive: number;
  systemOnline: boolean;
  executorConnected: boolean;
}

export interface SidebarUser {
  name: string;
  email?: string;
  org: string;
  initial: string;
}

export interface SidebarItem {
  id: string;
  label: string;
  glyph: string;
  shortcut?: string;
  count?: number;
  dotC?: string;
  sticker?: string;
  gate?: "owner";
}

export interface SidebarGroup {
  label: string;
  gate?: "admin";
  items: SidebarItem[];
}

const placed = [...pages].sort((a, b) => a.sidebar.at - b.sidebar.at);

/** The sidebar's groups and items, from the page registry, with the counts filled in. */
export function sidebarGroups(counts: SidebarCounts): SidebarGroup[] {
  return sidebarGroupOrder.map((group) => ({
    label: group.label,
    ...(group.gate ? { gate: group.gate } : {}),
    items: placed
      .filter((p) => p.sidebar.group === group.label)
      .map(({ id, sidebar: s }): SidebarItem => {
        const item: SidebarItem = { id: toSidebarId(id), label: s.label, glyph: s.glyph };
        if (s.shortcut) item.shortcut = s.shortcut;
        if (s.sticker) item.sticker = s.sticker;
        if (s.gate) item.gate = s.gate;
        if (s.count && (!s.count.hideZero || counts[s.count.of] > 0)) {
          item.count = counts[s.count.of];
          if (s.count.tint) item.dotC = s.count.tint;
        }
        return item;
      }),
  }));
}

/** The groups a user sees: gated groups and items removed, empty groups dropped. */
export function visibleGroups(groups: SidebarGroup[], isAdmin: boolean, isOwner: boolean): SidebarGroup[] {
  return groups
    .filter((g) => g.gate !== "admin" || isAdmin)
    .map((g) => ({ ...g, items: g.items.filter((i) => i.gate !== "owner" || isOwner) }))
    .filter((g) => g.items.length > 0);
}
