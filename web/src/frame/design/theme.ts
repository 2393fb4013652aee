import { useSyncExternalStore } from "react";
import { palette } from "./palette";
import { contrastRatio, readableTone } from "./readableTone";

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

function subscribeToDocumentTheme(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["class"] });
  return () => observer.disconnect();
}

/** The theme flag, following the "dark" class on the document's root element. */
export function useDocumentIsDark(): boolean {
  return useSyncExternalStore(subscribeToDocumentTheme, documentIsDark, () => false);
}

/**
 * The theme record: of the given flag, or, without one, of the document's
 * theme, following it as it changes. The records are constants, so the same
 * object comes back for as long as the theme does not change and dependants
 * are not re-rendered for nothing.
 */
export function useThemeTokens(dark?: boolean): ThemeTokens {
  const documentDark = useDocumentIsDark();
  return themeTokens(dark ?? documentDark);
}

const cssVariableNames: Readonly<Record<Exclude<keyof ThemeTokens, "dark">, string>> = {
  bg: "--druvo-bg",
  bgDeep: "--druvo-bg-deep",
  bgSoft: "--druvo-bg-soft",
  fg: "--druvo-fg",
  fgSoft: "--druvo-fg-soft",
  fgMuted: "--druvo-fg-muted",
  line: "--druvo-line",
  lineSoft: "--druvo-line-soft",
  border: "--druvo-border",
};

// The palette's accents, the same in both themes, as CSS custom properties
// ("--druvo-coral", …), with the type faces and the dimmed backdrop of dialogs.
const accentNames = ["blue", "pink", "yellow", "green", "lilac", "coral", "amber", "violet", "rose", "emerald", "sky"] as const;
export type AccentName = (typeof accentNames)[number];

const accentCssVariables: Readonly<Record<string, string>> = Object.freeze({
  ...Object.fromEntries(accentNames.map((name) => [`--druvo-${name}`, palette[name]])),
  "--druvo-on-accent": palette.ink,
  "--druvo-cream": palette.cream,
  "--druvo-on-strong": "#fff",
  "--druvo-backdrop": palette.inkMuted,
  "--druvo-sans": palette.sans,
  "--druvo-mono": palette.mono,
});

/** An accent of the palette as a CSS value: "var(--druvo-coral)". */
export function accentVar(name: AccentName): string {
  return `var(--druvo-${name})`;
}

/** An accent as text in the theme in force: "var(--druvo-coral-text)". */
export function accentTextVar(name: AccentName): string {
  return `var(--druvo-${name}-text)`;
}

const accentByHex = new Map<string, AccentName>(accentNames.map((name) => [palette[name].toLowerCase(), name]));

/**
 * A colour that may be an accent (its palette value or "var(--druvo-<name>)"),
 * as text: that accent's text tone in the theme in force; any other colour
 * as it is.
 */
export function asTextColor(color: string): string {
  const named = /^var\(--druvo-([a-z]+)\)$/.exec(color)?.[1];
  const accent = named && (accentNames as readonly string[]).includes(named) ? (named as AccentName) : accentByHex.get(color.toLowerCase());
  return accent ? accentTextVar(accent) : color;
}

/**
 * The text colour for a label on an accent ground: ink where ink reads on
 * it, else cream (on the brand blue, the design's own pair).
 */
export function textOnAccent(ground: string): string {
  const accent = accentByHex.get(ground.toLowerCase()) ?? /^var\(--druvo-([a-z]+)\)$/.exec(ground)?.[1];
  const hex = accent && accent in palette ? palette[accent as AccentName] : ground;
  return /^#[0-9a-f]{6}$/i.test(hex) && contrastRatio(palette.ink, hex) < 4.5 ? palette.cream : palette.ink;
}

// Each accent as text ("--druvo-amber-text", …): in each theme the nearest
// tone of it that reads on that theme's grounds.
const textGrounds = { light: [palette.cream, palette.creamSoft, palette.creamDeep, "#FFFFFF"], dark: [palette.inkBg, palette.inkBgSoft, palette.inkBgDeep] };
const accentTextVariables = (dark: boolean): Readonly<Record<string, string>> =>
  Object.freeze(
    Object.fromEntries(
      accentNames.map((name) => [
        `--druvo-${name}-text`,
        readableTone(palette[name], dark ? palette.cream : palette.ink, dark ? textGrounds.dark : textGrounds.light),
      ]),
    ),
  );
const accentText = { light: accentTextVariables(false), dark: accentTextVariables(true) };

/**
 * The theme tokens as CSS custom properties ("--druvo-fg" and so on), with
 * the accents ("--druvo-blue", …) and the accents as text
 * ("--druvo-blue-text", …), for styles written without the hook.
 */
export function themeCssVariables(dark: boolean): Record<string, string> {
  const t = themeTokens(dark);
  return {
    ...Object.fromEntries(Object.entries(cssVariableNames).map(([token, name]) => [name, t[token as keyof typeof cssVariableNames]])),
    ...accentCssVariables,
    ...(dark ? accentText.dark : accentText.light),
  };
}

/** A token as a CSS value: "var(--druvo-fg)". */
export function themeVar(token: keyof typeof cssVariableNames): string {
  return `var(${cssVariableNames[token]})`;
}

/** Whether the document is in dark mode right now (the "dark" class on the root). */
export function documentIsDark(): boolean {
  return typeof document !== "undefined" && document.documentElement.classList.contains("dark");
}
