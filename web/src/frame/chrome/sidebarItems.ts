import { palette } from "../design/palette";
import type { SidebarCounts } from "../shell/derived";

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

/** The sidebar's groups and items, with the counts filled in. */
export function sidebarGroups(counts: SidebarCounts): SidebarGroup[] {
  return [
    {
      label: "Main",
      items: [
        { id: "overview", label: "Overview", glyph: "◉", shortcut: "1" },
        { id: "ask", label: "Ask AI", glyph: "✱", shortcut: "2" },
        { id: "briefs", label: "Briefs", glyph: "◧", shortcut: "3" },
        { id: "search", label: "Search", glyph: "⌖", shortcut: "4" },
      ],
    },
    {
      label: "Work",
      items: [
        { id: "tasks", label: "Tasks", glyph: "☰", shortcut: "5", count: counts.tasks },
        { id: "workrooms", label: "Workrooms", glyph: "◎", sticker: "NEW" },
        { id: "agents", label: "Agents", glyph: "◐", shortcut: "6", count: counts.agents },
        { id: "fleet", label: "Agent Fleet", glyph: "⌘", shortcut: "7" },
        { id: "projects", label: "Projects", glyph: "⛁", shortcut: "8" },
        { id: "automations", label: "Automations", glyph: "⚙", shortcut: "9" },
        { id: "campaigns", label: "Growth", glyph: "📣" },
      ],
    },
    {
      label: "Guardrails",
      items: [
        {
          id: "approvals",
          label: "Approvals",
          glyph: "◇",
          shortcut: "0",
          ...(counts.approvals > 0 ? { count: counts.approvals, dotC: palette.coral } : {}),
        },
        { id: "improve", label: "Improvements", glyph: "✦", ...(counts.improvements > 0 ? { count: counts.improvements } : {}) },
      ],
    },
    {
      label: "Insights",
      items: [
        { id: "costs", label: "Usage / Costs", glyph: "$" },
        { id: "roi", label: "Impact / ROI", glyph: "↑" },
        { id: "knowledge", label: "Knowledge", glyph: "⌬" },
      ],
    },
    {
      label: "Workspace",
      items: [
        { id: "devices", label: "Devices", glyph: "▢" },
        { id: "skills", label: "Skills", glyph: "⚗" },
        { id: "integrations", label: "Integrations", glyph: "⌗" },
        { id: "support", label: "Support", glyph: "?" },
      ],
    },
    {
      label: "Admin",
      gate: "admin",
      items: [
        { id: "settings", label: "Settings", glyph: "⚙" },
        { id: "team", label: "Team", glyph: "⌥" },
        { id: "admin", label: "Admin", glyph: "⌘" },
        { id: "platform", label: "Platform", glyph: "⚒", gate: "owner" },
      ],
    },
  ];
}

/** The groups a user sees: gated groups and items removed, empty groups dropped. */
export function visibleGroups(groups: SidebarGroup[], isAdmin: boolean, isOwner: boolean): SidebarGroup[] {
  return groups
    .filter((g) => g.gate !== "admin" || isAdmin)
    .map((g) => ({ ...g, items: g.items.filter((i) => i.gate !== "owner" || isOwner) }))
    .filter((g) => g.items.length > 0);
}
