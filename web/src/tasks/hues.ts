// The hues of the agent and run views, all mixed from the palette.
import { palette } from "../frame/design";
import { tint, tones } from "./board/colors";

const mix = (a: string, b: string, share: number) => `color-mix(in srgb, ${a} ${share}%, ${b})`;

export const hues = {
  ...tones,
  indigo: mix(palette.blue, palette.violet, 55),
  fuchsia: mix(palette.pink, palette.violet, 60),
  deepRed: mix(palette.coral, palette.ink, 62),
  sky: palette.sky,
  neutral: mix(palette.ink, palette.cream, 40),
} as const;

export type HueName = keyof typeof hues;

export { tint };
