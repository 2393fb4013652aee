import { palette } from "./palette";

export interface ThemeTokens {
  bg: string;
  bgDeep: string;
  bgSoft: string;
  fg: string;
  fgSoft: string;
  fgMuted: string;
  line: string;
  lineSoft: string;
  border: string;
  dark: boolean;
}

const lightTokens: ThemeTokens = Object.freeze({
  bg: palette.cream,
  bgDeep: palette.creamDeep,
  bgSoft: palette.creamSoft,
  fg: palette.ink,
  fgSoft: palette.inkSoft,
  fgMuted: palette.inkMuted,
  line: palette.inkLine,
  lineSoft: palette.inkLineSoft,
  border: palette.ink,
  dark: false,
});

const darkTokens: ThemeTokens = Object.freeze({
  bg: palette.inkBg,
  bgDeep: palette.inkBgDeep,
  bgSoft: palette.inkBgSoft,
  fg: palette.creamOnInk,
  fgSoft: palette.creamOnInkSoft,
  fgMuted: palette.creamOnInkMuted,
  line: palette.inkBorderOnDark,
  lineSoft: "rgba(245,241,232,0.05)",
  border: "rgba(245,241,232,0.18)",
  dark: true,
});

/** The theme record for a dark flag; one shared record per theme. */
export function themeTokens(dark: boolean): ThemeTokens {
  return dark ? darkTokens : lightTokens;
}

/**
 * Hook form of `themeTokens`. The records are constants, so the same object
 * comes back for as long as `dark` does not change and dependants are not
 * re-rendered for nothing.
 */
export function useThemeTokens(dark: boolean): ThemeTokens {
  return themeTokens(dark);
}

/** Whether the document is in dark mode right now (the "dark" class on the root). */
export function documentIsDark(): boolean {
  return typeof document !== "undefined" && document.documentElement.classList.contains("dark");
}
