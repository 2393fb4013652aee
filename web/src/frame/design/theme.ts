import { useSyncExternalStore } from "react";
import { accents, type AccentName, roleColor } from "./colorRoles";
import { palette } from "./palette";
import { contrastRatio } from "./readableTone";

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

const tokenRoles = {
  bg: "bg",
  bgDeep: "bg-deep",
  bgSoft: "bg-soft",
  fg: "fg",
  fgSoft: "fg-soft",
  fgMuted: "fg-muted",
  line: "line",
  lineSoft: "line-soft",
  border: "border",
} as const satisfies Record<Exclude<keyof ThemeTokens, "dark">, string>;

const tokensOf = (dark: boolean): ThemeTokens =>
  Object.freeze({
    ...(Object.fromEntries(Object.entries(tokenRoles).map(([token, role]) => [token, roleColor(role, dark)])) as Omit<ThemeTokens, "dark">),
    dark,
  });
const lightTokens = tokensOf(false);
const darkTokens = tokensOf(true);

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

/** An accent of the palette as a CSS value: "var(--druvo-coral)". */
export function accentVar(name: AccentName): string {
  return `var(--druvo-${name})`;
}

/** An accent as text in the theme in force: "var(--druvo-coral-text)". */
export function accentTextVar(name: AccentName): string {
  return `var(--druvo-${name}-text)`;
}

const accentByHex = new Map<string, AccentName>(accents.map((name) => [palette[name].toLowerCase(), name]));

/**
 * A colour that may be an accent (its palette value or "var(--druvo-<name>)"),
 * as text: that accent's text tone in the theme in force; any other colour
 * as it is.
 */
export function asTextColor(color: string): string {
  const named = /^var\(--druvo-([a-z]+)\)$/.exec(color)?.[1];
  const accent = named && (accents as readonly string[]).includes(named) ? (named as AccentName) : accentByHex.get(color.toLowerCase());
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

/** A token as a CSS value: "var(--druvo-fg)". */
export function themeVar(token: keyof typeof tokenRoles): string {
  return `var(--druvo-${tokenRoles[token]})`;
}

/** Whether the document is in dark mode right now (the "dark" class on the root). */
export function documentIsDark(): boolean {
  return typeof document !== "undefined" && document.documentElement.classList.contains("dark");
}
