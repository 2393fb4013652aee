// The board's colour tables. The palette's loud accents serve directly; the
// few hues it lacks (red, orange, teal, grey) are mixed from its colours.
import { palette } from "../../../frame/design";

const mix = (a: string, b: string, share: number) => `color-mix(in srgb, ${a} ${share}%, ${b})`;

/** Hues the board draws with, all from the palette. */
export const tones = {
  red: mix(palette.coral, palette.ink, 82),
  orange: mix(palette.coral, palette.amber, 50),
  amber: palette.amber,
  blue: palette.blue,
  green: palette.green,
  emerald: palette.emerald,
  teal: mix(palette.emerald, palette.sky, 55),
  cyan: palette.sky,
  violet: palette.violet,
  grey: mix(palette.ink, palette.cream, 40),
} as const;

/** A faint wash of a hue, for badge and box backgrounds. */
export function tint(color: string, share = 15): string {
  return `color-mix(in srgb, ${color} ${share}%, transparent)`;
}

/** The dot on a card, by priority. */
export const priorityDotColors: Readonly<Record<string, string>> = {
  urgent: tones.red,
  high: tones.orange,
  medium: tones.blue,
  low: tones.grey,
};

export const priorityStickerColors: Readonly<Record<string, string>> = {
  low: palette.green,
  medium: palette.blue,
  high: palette.amber,
  urgent: palette.coral,
};

export const statusStickerColors: Readonly<Record<string, string>> = {
  backlog: palette.cream,
  todo: palette.cream,
  in_progress: palette.yellow,
  testing: palette.yellow,
  review: palette.coral,
  done: palette.green,
};

const pick = (table: Readonly<Record<string, string>>, key: string | undefined, fallback: string) =>
  key !== undefined && Object.hasOwn(table, key) ? table[key]! : fallback;

/** A priority sticker's background: cream for anything unknown. */
export function priorityStickerColor(priority: string | undefined): string {
  return pick(priorityStickerColors, priority, palette.cream);
}

/** A status sticker's background: cream for anything unknown. */
export function statusStickerColor(status: string | undefined): string {
  return pick(statusStickerColors, status, palette.cream);
}

/** The escalation badge's hue: blue at depth 2, amber at 3, orange at 4, red from 5. */
export function depthColor(depth: number): string {
  if (depth >= 5) return tones.red;
  if (depth === 4) return tones.orange;
  if (depth === 3) return tones.amber;
  return tones.blue;
}
