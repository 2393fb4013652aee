// The one palette of the interface: warm cream and ink with a few loud accents.

export const palette = {
  cream: "#F5F1E8",
  creamDeep: "#EDE7D8",
  creamSoft: "#FBF7EE",
  ink: "#0F0E0D",
  inkSoft: "rgba(15,14,13,0.62)",
  inkMuted: "rgba(15,14,13,0.42)",
  inkLine: "rgba(15,14,13,0.10)",
  inkLineSoft: "rgba(15,14,13,0.06)",
  blue: "#2F6FED",
  pink: "#FF7BB8",
  yellow: "#FFD93D",
  green: "#7CC96F",
  lilac: "#C5B8FF",
  coral: "#FF6B4A",
  amber: "#F4A338",
  violet: "#8B5CF6",
  rose: "#F472B6",
  emerald: "#10B981",
  sky: "#38BDF8",
  inkBg: "#141210",
  inkBgDeep: "#0B0A09",
  inkBgSoft: "#1E1B17",
  creamOnInk: "rgba(245,241,232,0.92)",
  creamOnInkSoft: "rgba(245,241,232,0.62)",
  creamOnInkMuted: "rgba(245,241,232,0.38)",
  inkBorderOnDark: "rgba(245,241,232,0.12)",
  boardInk: "#0E0D0B",
  washOnInk: "rgba(255,255,255,0.02)",
  washOnCream: "rgba(255,255,255,0.45)",
  sans: '"Inter Tight", Inter, -apple-system, system-ui, sans-serif',
  mono: '"JetBrains Mono", ui-monospace, SFMono-Regular, Menlo, monospace',
} as const;

export type Palette = typeof palette;

/** A hard, unblurred offset shadow: "<x>px <y>px 0 <color>". */
export function hardShadow(color: string = palette.ink, x = 4, y = 4): string {
  return `${x}px ${y}px 0 ${color}`;
}
