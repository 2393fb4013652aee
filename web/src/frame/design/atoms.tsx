// The small stateless building blocks every page composes. Their look is
// atoms.css; what differs from one to the next (a size, a tilt, a tone)
// reaches it as the atom's custom properties. A colour is a `Tone`, a role
// of colorRoles by name; a colour that is data (an agent's hue, a status's
// colour from a model) goes in through `dataTone` instead. `style`, where
// offered, is merged over them last.
import type { CSSProperties, ReactNode } from "react";
import type { AccentName } from "./colorRoles";
import { hardShadow, palette } from "./palette";
import { textOnAccent } from "./theme";
import "./atoms.css";
import "./design.css";

type AtomVars = Record<`--druvo-atom-${string}`, string | number | undefined>;

/** The atom's custom properties that are set, then the caller's style. */
function atomStyle(vars: AtomVars, style?: CSSProperties): CSSProperties | undefined {
  const set = Object.entries(vars).filter(([, v]) => v !== undefined);
  if (set.length === 0 && !style) return undefined;
  return { ...Object.fromEntries(set), ...style } as CSSProperties;
}

const px = (n: number | undefined) => (n === undefined ? undefined : `${n}px`);

/** A colour role of colorRoles an atom is drawn in, by name: "amber", "fg-muted", "green-text". */
export type Tone = AccentName | `${AccentName}-text` | "fg" | "fg-soft" | "fg-muted" | "ink" | "ink-muted" | "cream";

const toneVar = (tone: Tone | undefined) => (tone === undefined ? undefined : `var(--druvo-${tone})`);

/**
 * A colour computed from data, for an atom's `style`: it sets the one
 * custom property an atom's tone is drawn from, `--druvo-atom-tone` (what
 * `tone` sets from a role), on the atom's own element.
 */
export function dataTone(colour: string): CSSProperties {
  return { "--druvo-atom-tone": colour } as CSSProperties;
}

/** A sticker's ground: an accent or the palette's cream. */
export type StickerTone = AccentName | "cream";

export interface StickerProps {
  children?: ReactNode;
  /** The ground; its label is ink, or cream where ink does not read on it. */
  tone?: StickerTone;
  rotate?: number;
  size?: number;
  /** The theme's soft ground, text and border instead of an accent. */
  quiet?: boolean;
  /** The border in the theme's `border` role instead of ink. */
  themeEdge?: boolean;
  style?: CSSProperties;
}

export function Sticker({ children, tone, rotate, size = 11, quiet, themeEdge, style }: StickerProps) {
  return (
    <span
      className="druvo-sticker"
      data-small={size <= 10 || undefined}
      data-quiet={quiet || undefined}
      data-theme-edge={themeEdge || undefined}
      style={atomStyle(
        {
          "--druvo-atom-bg": toneVar(tone),
          "--druvo-atom-fg": tone && textOnAccent(palette[tone]) === palette.cream ? toneVar("cream") : undefined,
          "--druvo-atom-size": size === 11 ? undefined : px(size),
          "--druvo-atom-rotate": rotate === undefined ? undefined : `${rotate}deg`,
        },
        style,
      )}
    >
      {children}
    </span>
  );
}

export interface ChipProps {
  children?: ReactNode;
  /** The ground, with ink or cream on it (`dataTone` in `style` sets a ground from data). */
  tone?: AccentName;
  mono?: boolean;
  style?: CSSProperties;
}

export function Chip({ children, tone, mono = true, style }: ChipProps) {
  return (
    <span
      className="druvo-chip"
      data-sans={!mono || undefined}
      style={atomStyle(
        { "--druvo-atom-tone": toneVar(tone), "--druvo-atom-fg": tone && (textOnAccent(palette[tone]) === palette.cream ? toneVar("cream") : toneVar("ink")) },
        style,
      )}
    >
      {children}
    </span>
  );
}

export interface StatusDotProps {
  tone?: Tone;
  size?: number;
  style?: CSSProperties;
}

export function StatusDot({ tone, size, style }: StatusDotProps) {
  return <span className="druvo-status-dot" style={atomStyle({ "--druvo-atom-tone": toneVar(tone), "--druvo-atom-size": px(size) }, style)} />;
}

export interface LetterAvatarProps {
  tone?: Tone;
  letter?: string;
  size?: number;
  square?: boolean;
  style?: CSSProperties;
}

export function LetterAvatar({ tone, letter = "·", size, square = false, style }: LetterAvatarProps) {
  return (
    <span
      className="druvo-letter-avatar"
      data-square={square || undefined}
      style={atomStyle({ "--druvo-atom-tone": toneVar(tone), "--druvo-atom-size": px(size) }, style)}
    >
      {letter}
    </span>
  );
}

export function LogoMark({ height }: { height?: number }) {
  return <img src="/logo-mark.png" alt="Druvo" className="druvo-logo-mark" style={atomStyle({ "--druvo-atom-size": px(height) })} />;
}

export interface MonoLabelProps {
  children?: ReactNode;
  tone?: Tone;
  style?: CSSProperties;
}

export function MonoLabel({ children, tone, style }: MonoLabelProps) {
  return (
    <span className="druvo-mono-label" style={atomStyle({ "--druvo-atom-tone": toneVar(tone) }, style)}>
      {children}
    </span>
  );
}

/** The share of the bar that is filled, clamped to 0..1. */
export function clampProgress(value: number): number {
  if (Number.isNaN(value)) return 0;
  return Math.min(1, Math.max(0, value));
}

export interface ProgressBarProps {
  /** What the bar measures, read by screen readers with its percentage ("Score", "Run progress"). */
  label: string;
  value?: number;
  tone?: Tone;
  h?: number;
  style?: CSSProperties;
}

export function ProgressBar({ label, value = 0.5, tone, h, style }: ProgressBarProps) {
  const share = clampProgress(value);
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(share * 100)}
      className="druvo-progress"
      style={atomStyle({ "--druvo-atom-size": px(h), "--druvo-atom-tone": toneVar(tone) }, style)}
    >
      <div data-testid="progress-fill" className="druvo-progress-fill" style={atomStyle({ "--druvo-atom-share": `${share * 100}%` })} />
    </div>
  );
}

export interface SquiggleUnderlineProps {
  children?: ReactNode;
  tone?: Tone;
  offset?: number;
  weight?: number;
}

export function SquiggleUnderline({ children, tone, offset, weight }: SquiggleUnderlineProps) {
  return (
    <span className="druvo-squiggle" style={atomStyle({ "--druvo-atom-tone": toneVar(tone) })}>
      {children}
      <svg viewBox="0 0 200 10" preserveAspectRatio="none" aria-hidden="true" style={atomStyle({ "--druvo-atom-offset": px(offset) })}>
        <path d="M2 6 Q 40 1, 80 5 T 160 6 T 198 5" fill="none" strokeLinecap="round" style={atomStyle({ "--druvo-atom-weight": weight })} />
      </svg>
    </span>
  );
}

export function FootnoteMark({ n = 1, tone }: { n?: number; tone?: Tone }) {
  return (
    <sup className="druvo-footnote" style={atomStyle({ "--druvo-atom-tone": toneVar(tone) })}>
      {n > 1 ? `*${n}` : "*"}
    </sup>
  );
}

export interface PulseDotProps {
  tone?: Tone;
  size?: number;
  style?: CSSProperties;
}

export function PulseDot({ tone, size, style }: PulseDotProps) {
  return (
    <span className="druvo-pulse-dot" style={atomStyle({ "--druvo-atom-size": px(size), "--druvo-atom-tone": toneVar(tone) }, style)}>
      <span className="druvo-pulse-halo" />
      <span className="druvo-pulse-core" />
    </span>
  );
}

export interface BigNumberProps {
  children?: ReactNode;
  size?: number;
  weight?: number;
  tone?: Tone;
  style?: CSSProperties;
}

export function BigNumber({ children, size = 64, weight, tone, style }: BigNumberProps) {
  return (
    <span
      className="druvo-big-number"
      data-modest={size <= 50 || undefined}
      style={atomStyle({ "--druvo-atom-size": size === 64 ? undefined : px(size), "--druvo-atom-weight": weight, "--druvo-atom-tone": toneVar(tone) }, style)}
    >
      {children}
    </span>
  );
}

export interface KeyValueStatProps {
  k?: ReactNode;
  v?: ReactNode;
  /** The value's tone (`dataTone` in `style` sets it from data). */
  tone?: Tone;
  keyTone?: Tone;
  style?: CSSProperties;
}

export function KeyValueStat({ k, v, tone, keyTone, style }: KeyValueStatProps) {
  return (
    <div className="druvo-key-value" style={atomStyle({ "--druvo-atom-tone": toneVar(tone), "--druvo-atom-key-tone": toneVar(keyTone) }, style)}>
      <span className="druvo-key-value-key">{k}</span>
      <span className="druvo-key-value-value">{v}</span>
    </div>
  );
}

export interface DashedDividerProps {
  children?: ReactNode;
  tone?: Tone;
  mono?: boolean;
  style?: CSSProperties;
}

export function DashedDivider({ children, tone, mono = true, style }: DashedDividerProps) {
  return (
    <div className="druvo-dashed-divider" data-sans={!mono || undefined} style={atomStyle({ "--druvo-atom-tone": toneVar(tone) }, style)}>
      <span className="druvo-dashed-divider-rule" />
      <span className="druvo-dashed-divider-caption">{children}</span>
      <span className="druvo-dashed-divider-rule" />
    </div>
  );
}

export interface CardProps {
  children?: ReactNode;
  /** The tone of the card's hard shadow; none without. */
  tone?: Tone;
  padding?: string;
  radius?: number;
  style?: CSSProperties;
}

export function Card({ children, tone, padding, radius, style }: CardProps) {
  return (
    <div
      className="druvo-card"
      style={atomStyle(
        { "--druvo-atom-shadow": tone ? hardShadow(toneVar(tone), 3, 3) : undefined, "--druvo-atom-padding": padding, "--druvo-atom-radius": px(radius) },
        style,
      )}
    >
      {children}
    </div>
  );
}
