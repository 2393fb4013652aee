import type { CSSProperties } from "react";
import { palette } from "../../frame/design";

/** The accent colours the settings styles read, set on the root of whatever shows them (the settings page, or a settings panel shown on another page). */
export const settingsAccentVariables = {
  "--s-green": palette.green,
  "--s-green-ink": palette.emerald,
  "--s-amber-ink": palette.amber,
  "--s-red": palette.coral,
  "--s-blue": palette.blue,
  "--s-blue-ring": `color-mix(in srgb, ${palette.blue} 30%, transparent)`,
  "--s-on-accent": palette.ink,
  "--s-mono": palette.mono,
} as CSSProperties;
