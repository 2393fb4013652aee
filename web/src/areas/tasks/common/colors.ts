// The board's colour tables. The palette's loud accents serve directly; the
// few hues it lacks (red, orange, teal, grey) are mixed from its colours.
import { palette, type StickerTone } from "../../../frame/design";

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

export const priorityStickerTones: Readonly<Record<string, StickerTone>> = {
  low: "green",
  medium: "blue",
  high: "amber",
  urgent: "coral",
};

export const statusStickerTones: Readonly<Record<string, StickerTone>> = {
  backlog: "cream",
  todo: "cream",
  in_progress: "yellow",
  testing: "yellow",
  review: "coral",
  done: "green",
};

const pick = (table: Readonly<Record<string, StickerTone>>, key: string | undefined): StickerTone =>
  key !== undefined && Object.hasOwn(table, key) ? table[key]! : "cream";

/** A priority sticker's ground: cream for anything unknown. */
export function priorityStickerTone(priority: string | undefined): StickerTone {
  return pick(priorityStickerTones, priority);
}

/** A status sticker's ground: cream for anything unknown. */
export function statusStickerTone(status: string | undefined): StickerTone {
  return pick(statusStickerTones, status);
}

/** The escalation badge's hue: blue at depth 2, amber at 3, orange at 4, red from 5. */
export function depthColor(depth: number): string {
  if (depth >= 5) return tones.red;
  if (depth === 4) return tones.orange;
  if (depth === 3) return tones.amber;
  return tones.blue;
}
