// Every colour a style sheet names, by its role, with its value in the light
// and the dark theme: the one definition of both themes. The theme tokens of
// `themeTokens` are its first rows; `colorRoleSheet` writes all of them as
// custom properties ("--druvo-<role>") under :root, and those that differ in
// the dark theme again under :root.dark, which is the only rule of the
// program that selects on the theme. A role written once stands for both.
import { palette } from "./palette";
import { readableTone } from "./readableTone";

/** A role's colour: one for both themes, or [light, dark]. */
export type RoleColor = string | readonly [light: string, dark: string];

const accentNames = ["blue", "pink", "yellow", "green", "lilac", "coral", "amber", "violet", "rose", "emerald", "sky"] as const;
export type AccentName = (typeof accentNames)[number];
export const accents: readonly AccentName[] = accentNames;

// The theme tokens (ThemeTokens), under the names the sheets read.
const themeRoles = {
  bg: [palette.cream, palette.inkBg],
  "bg-deep": [palette.creamDeep, palette.inkBgDeep],
  "bg-soft": [palette.creamSoft, palette.inkBgSoft],
  fg: [palette.ink, palette.creamOnInk],
  "fg-soft": [palette.inkSoft, palette.creamOnInkSoft],
  "fg-muted": [palette.inkMuted, palette.creamOnInkMuted],
  line: [palette.inkLine, palette.inkBorderOnDark],
  "line-soft": [palette.inkLineSoft, "rgba(245,241,232,0.05)"],
  border: [palette.ink, "rgba(245,241,232,0.18)"],
} as const satisfies Record<string, RoleColor>;

// Each accent as text: in each theme the nearest tone of it that reads on
// that theme's grounds.
const textGrounds = { light: [palette.cream, palette.creamSoft, palette.creamDeep, "#FFFFFF"], dark: [palette.inkBg, palette.inkBgSoft, palette.inkBgDeep] };
const accentTextRoles = Object.fromEntries(
  accentNames.map((name) => [
    `${name}-text`,
    [readableTone(palette[name], palette.ink, textGrounds.light), readableTone(palette[name], palette.cream, textGrounds.dark)] as const,
  ]),
);

/** The roles, by name without the "--druvo-" prefix. */
const roleTable: Record<string, RoleColor> = {
  ...themeRoles,
  // The palette's accents and its named tones, the same in both themes.
  ...Object.fromEntries(accentNames.map((name) => [name, palette[name]])),
  ...accentTextRoles,
  cream: palette.cream,
  "cream-deep": palette.creamDeep,
  ink: palette.ink,
  "ink-bg-deep": palette.inkBgDeep,
  "ink-muted": palette.inkMuted,
  "on-accent": palette.ink,
  "on-strong": "#fff",
  backdrop: palette.inkMuted,

  // The plain look of the start, the sign-in page and the shell's body:
  // white and greys in the light theme, near-black in the dark.
  "plain-ground": ["#fff", "#09090b"],
  "plain-text": ["#18181b", "#fafafa"],
  "plain-muted": ["#71717a", "#a1a1aa"],
  "plain-line": ["#d4d4d8", "#3f3f46"],
  "plain-rule": ["#e4e4e7", "#27272a"],
  "plain-link": ["#2563eb", "#3b82f6"],
  // A solid button of the plain look: dark on light, light on dark.
  "solid-ground": ["#18181b", "#fafafa"],
  "solid-text": ["#fff", "#09090b"],
  // The sign-in page's messages: an invitation, a failure, a notice.
  "info-ground": ["#eff6ff", "#172554"],
  "info-text": ["#1d4ed8", "#bfdbfe"],
  "info-line": ["#bfdbfe", "#1e3a8a"],
  "error-ground": ["#fef2f2", "#450a0a"],
  "error-text": ["#b91c1c", "#fecaca"],
  "error-line": ["#fecaca", "#7f1d1d"],
  "notice-ground": ["#f0fdf4", "#052e16"],
  "notice-text": ["#15803d", "#bbf7d0"],
  "notice-line": ["#bbf7d0", "#14532d"],
  // The sign-in page's showcase beside the form, the same in both themes.
  "showcase-from": "#1e3a8a",
  "showcase-via": "#6d28d9",
  "showcase-to": "#db2777",
  "showcase-card-from": "#2563eb",
  "showcase-card-to": "#1e40af",
  "showcase-card-shadow": "rgba(0, 0, 0, 0.35)",
  "showcase-badge-text": "#18181b",
  "showcase-badge-shadow": "rgba(0, 0, 0, 0.2)",
  "live-dot": "#22c55e",

  // White paper in either theme: the brief editor's page, a previewed
  // document, the badges on a showcase.
  paper: "#fff",
  "paper-line": "rgba(15, 14, 13, 0.1)",
  "paper-line-soft": "rgba(15, 14, 13, 0.06)",
  "paper-muted": palette.inkMuted,
  "paper-soft": palette.inkSoft,
  "rise-tint": "#10b9811f",
  "fall-tint": "#ff6b4a1f",

  // The published brief and the loading screen.
  "published-text": ["#111827", "#f4f4f5"],
  "published-soft": ["#4b5563", "#a1a1aa"],
  "published-muted": "#6b7280",
  "published-link": "#4f46e5",
  "published-chip": "#f3f4f6",
  "published-track": ["#f3f4f6", "#27272a"],
  "published-shade": ["#f9fafb", "#18181b"],
  "sheet-rule": ["#e5e7eb", "#27272a"],
  "sheet-rule-soft": ["#f3f4f6", "#27272a"],
  "quote-rule": ["#d1d5db", "#52525b"],
  "rise-text": "#15803d",
  "rise-ground": "#dcfce7",
  "fall-text": "#b91c1c",
  "fall-ground": "#fee2e2",
  "callout-ground": ["#eff6ff", "rgba(59, 130, 246, 0.12)"],
  "callout-text": ["#1e3a8a", "#bfdbfe"],
  "callout-rule": "#3b82f6",
  "loading-ground": ["#f3f4f6", "#09090b"],
  "loading-side": ["#fff", "#18181b"],
  skeleton: ["rgba(15, 14, 13, 0.08)", "rgba(245, 241, 232, 0.08)"],
  track: ["rgba(15, 14, 13, 0.06)", "rgba(245, 241, 232, 0.08)"],

  // A page's warning (a failed part, the snag report).
  "warning-ground": "#fffbeb",
  "warning-line": "#f59e0b",
  "warning-text": "#78350f",
  "warning-action-line": "#d97706",
  "warning-action-hover": "#fef3c7",
  "reconnect-dot": "#f59e0b",

  // The chrome: the sidebar's current page, the notification panel, the
  // install card, the command palette.
  "nav-current": ["#fff", "rgba(245, 241, 232, 0.07)"],
  "panel-ground": ["#fff", palette.inkBgSoft],
  "panel-text": ["#111827", "rgba(245, 241, 232, 0.92)"],
  "panel-line": ["#e5e7eb", "rgba(245, 241, 232, 0.12)"],
  "panel-shadow": "rgba(0, 0, 0, 0.18)",
  "panel-head-rule": "rgba(127, 127, 127, 0.2)",
  "panel-row-rule": "rgba(127, 127, 127, 0.12)",
  "unread-ground": "rgba(59, 130, 246, 0.06)",
  "unread-dot": "#3b82f6",
  "count-badge": "#ef4444",
  "bell-ping": "#f87171",
  "install-ground": "#111827",
  "install-text": "#f9fafb",
  "install-shadow": "rgba(0, 0, 0, 0.3)",
  "install-action": "#6366f1",
  "palette-backdrop": "rgba(0, 0, 0, 0.5)",
  "palette-selected": "rgba(255, 107, 74, 0.14)",

  // The start's loading mark, the failure screens' alarm, a provider's mark.
  "mark-stem": "#2e7d32",
  "mark-stem-light": "#9ccc65",
  "mark-arm-left": "#f48fb1",
  "mark-arm-right": "#90caf9",
  "mark-block-a": "#ffb300",
  "mark-block-b": "#d32f2f",
  "mark-block-c": "#1565c0",
  "mark-block-d": "#fb8c00",
  "mark-leaf": "#1e88e5",
  "mark-leaf-vein": "#90caf9",
  "mark-caption": "#888",
  alarm: "#dc2626",
  "google-mark-top": "#EA4335",
  "google-mark-right": "#4285F4",
  "google-mark-left": "#FBBC05",
  "google-mark-bottom": "#34A853",

  // The desktop window's own title bar: dark in both themes.
  "titlebar-ground": "#0d0d0f",
  "titlebar-text": "#d8d8dc",
  "titlebar-rule": "#1f1f23",
  "titlebar-off": "#666",
  "titlebar-failed": "#d9534f",

  // Backdrops behind a drawer or dialog of a page.
  "backdrop-light": "rgba(15, 14, 13, 0.35)",
  "backdrop-firm": "rgba(15, 14, 13, 0.5)",
  "backdrop-deep": "rgba(11, 10, 9, 0.7)",

  // A well set into the page: the briefing's live log, the fleet floor.
  "sunken-ground": [palette.creamSoft, palette.inkBgDeep],
  // The tasks dashboard's ground and its activity column.
  "dashboard-ground": [palette.cream, palette.boardInk],
  "dashboard-aside": [palette.washOnCream, palette.washOnInk],
  // The briefing's status pills.
  "pill-done-text": ["#3e6538", palette.green],
  "pill-review-text": ["#865a1f", palette.amber],
  "pill-rejected-text": ["#8c3b29", palette.coral],
  "pill-running-text": ["#2353b2", palette.sky],
  "pill-queued-ground": ["rgba(15, 14, 13, 0.08)", palette.inkLineSoft],
  // A tag and a nudge on the agents' roster, a person on a workroom's discussion.
  "tag-ground": "#2f6fed1f",
  "nudge-ground": "#8b5cf61a",
  "nudge-line": "#8b5cf655",
  "person-ground": "hsl(0 0% 90%)",
  // A previewed page's window buttons.
  "window-close": "#ff5f57",
  "window-minimize": "#febc2e",
  "window-zoom": "#28c840",

  // Code: line numbers, the lines under review comments.
  "code-number": ["#aaa", "#555"],
  "code-commented": ["rgba(245, 158, 11, 0.1)", "rgba(234, 179, 8, 0.1)"],
  "code-commented-number": ["#d97706", "#ca8a04"],
  // Highlighted code in the One Light and One Dark schemes; the themed
  // roles follow the theme, and a block that fixes its scheme sets them
  // to one of the two.
  ...codeSchemes(),

  // Markdown output.
  "md-quote-rule": "#60a5fa",
  "md-quote-text": ["#6b7280", "#9ca3af"],
  "md-rule": ["#e5e7eb", "#374151"],
  "md-tint": ["#f3f4f6", "#1f2937"],
  "md-link": ["#2563eb", "#60a5fa"],
  "md-code-text": ["#be185d", "#f472b6"],
  "md-file-text": ["#1d4ed8", "#60a5fa"],
  "md-file-ground": ["rgba(37, 99, 235, 0.08)", "rgba(96, 165, 250, 0.12)"],
  "md-head-rule": "rgba(127, 127, 127, 0.2)",
  "md-muted": "#6b7280",
};
export const colorRoles: Readonly<Record<string, RoleColor>> = Object.freeze(roleTable);

function codeSchemes(): Record<string, RoleColor> {
  const schemes = {
    ground: ["hsl(230, 1%, 98%)", "hsl(220, 13%, 18%)"],
    text: ["hsl(230, 8%, 24%)", "hsl(220, 14%, 71%)"],
    comment: ["hsl(230, 4%, 64%)", "hsl(220, 10%, 40%)"],
    number: ["hsl(35, 99%, 36%)", "hsl(29, 54%, 61%)"],
    keyword: ["hsl(301, 63%, 40%)", "hsl(286, 60%, 67%)"],
    tag: ["hsl(5, 74%, 59%)", "hsl(355, 65%, 65%)"],
    string: ["hsl(119, 34%, 47%)", "hsl(95, 38%, 62%)"],
    function: ["hsl(221, 87%, 60%)", "hsl(207, 82%, 66%)"],
    url: ["hsl(198, 99%, 37%)", "hsl(187, 47%, 55%)"],
  } as const;
  return Object.fromEntries(
    Object.entries(schemes).flatMap(([part, [light, dark]]) => [
      [`hl-light-${part}`, light],
      [`hl-dark-${part}`, dark],
      [`hl-${part}`, [`var(--druvo-hl-light-${part})`, `var(--druvo-hl-dark-${part})`]],
    ]),
  );
}

// What the theme publishes beside its colours: the type faces, and how much
// of a hue a chip's words keep, the rest the text colour (on the light ground
// a pale hue, green or amber, does not read as text).
const themeMeasures: Readonly<Record<string, RoleColor>> = Object.freeze({
  sans: palette.sans,
  mono: palette.mono,
  "tone-in-text": ["40%", "100%"] as const,
});

/** A role's value in one theme. */
export function roleColor(role: string, dark: boolean): string {
  const value = colorRoles[role];
  if (value === undefined) throw new Error(`no colour role "${role}"`);
  return typeof value === "string" ? value : value[dark ? 1 : 0];
}

/** The definition as a style sheet: every role under :root, the dark theme's differences under :root.dark. */
export function colorRoleSheet(): string {
  const declare = (entries: [string, string][]) => entries.map(([name, value]) => `--druvo-${name}:${value};`).join("");
  const all = [...Object.entries(colorRoles), ...Object.entries(themeMeasures)];
  const light = all.map(([name, value]): [string, string] => [name, typeof value === "string" ? value : value[0]]);
  const dark = all.filter((e): e is [string, readonly [string, string]] => typeof e[1] !== "string" && e[1][0] !== e[1][1]);
  // The platform's own controls (select lists, scroll bars) follow the theme too.
  return `:root{color-scheme:light;${declare(light)}}:root.dark{color-scheme:dark;${declare(dark.map(([name, [, d]]) => [name, d]))}}`;
}

const SHEET_ID = "druvo-colors";

/** Puts the definition into the document, once; the "dark" class on the root then picks the theme. */
export function installColorRoles(doc: Document = document): void {
  if (doc.getElementById(SHEET_ID)) return;
  const sheet = doc.createElement("style");
  sheet.id = SHEET_ID;
  sheet.textContent = colorRoleSheet();
  doc.head.prepend(sheet);
}
