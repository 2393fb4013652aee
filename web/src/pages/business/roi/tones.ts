import { palette, themeVar } from "../../../frame/design";
import type { Tone } from "./roiModel";

/** The colour of a tone, in the palette; grey follows the theme. */
export const toneColor = (tone: Tone): string =>
  tone === "emerald" ? palette.emerald : tone === "blue" ? palette.blue : tone === "amber" ? palette.amber : tone === "red" ? palette.coral : themeVar("fgMuted");
