// The small stateless building blocks every page composes. Their look is
// atoms.css; what differs from one to the next (a colour, a size, a tilt)
// reaches it as the atom's custom properties. `style`, where offered, is
// merged over them last.
import type { CSSProperties, ReactNode } from "react";
import { hardShadow } from "./palette";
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

export interface StickerProps {
  children?: ReactNode;
  bg?: string;
  rotate?: number;
  fg?: string;
  size?: number;
  border?: string;
  style?: CSSProperties;
}

export function Sticker({ children, bg, rotate, fg, size = 11, border, style }: StickerProps) {
  return (
    <span
      className="druvo-sticker"
      data-small={size <= 10 || undefined}
      style={atomStyle(
        {
          "--druvo-atom-bg": bg,
          "--druvo-atom-fg": fg,
          "--druvo-atom-border": border,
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
  bg?: string;
  fg?: string;
  mono?: boolean;
  style?: CSSProperties;
}

export function Chip({ children, bg, fg, mono = true, style }: ChipProps) {
  return (
    <span className="druvo-chip" data-sans={!mono || undefined} style={atomStyle({ "--druvo-atom-bg": bg, "--druvo-atom-fg": fg }, style)}>
      {children}
    </span>
  );
}

export interface StatusDotProps {
  c?: string;
  size?: number;
}

export function StatusDot({ c, size }: StatusDotProps) {
  return <span className="druvo-status-dot" style={atomStyle({ "--druvo-atom-tone": c, "--druvo-atom-size": px(size) })} />;
}

export interface LetterAvatarProps {
  c?: string;
  letter?: string;
  size?: number;
  square?: boolean;
}

export function LetterAvatar({ c, letter = "·", size, square = false }: LetterAvatarProps) {
  return (
    <span className="druvo-letter-avatar" data-square={square || undefined} style={atomStyle({ "--druvo-atom-tone": c, "--druvo-atom-size": px(size) })}>
      {letter}
    </span>
  );
}

export function LogoMark({ height }: { height?: number }) {
  return <img src="/logo-mark.png" alt="Druvo" className="druvo-logo-mark" style={atomStyle({ "--druvo-atom-size": px(height) })} />;
}

export interface MonoLabelProps {
  children?: ReactNode;
  c?: string;
  style?: CSSProperties;
}

export function MonoLabel({ children, c, style }: MonoLabelProps) {
  return (
    <span className="druvo-mono-label" style={atomStyle({ "--druvo-atom-tone": c }, style)}>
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
  c?: string;
  h?: number;
}

export function ProgressBar({ label, value = 0.5, c, h }: ProgressBarProps) {
  const share = clampProgress(value);
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(share * 100)}
      className="druvo-progress"
      style={atomStyle({ "--druvo-atom-size": px(h) })}
    >
      <div data-testid="progress-fill" className="druvo-progress-fill" style={atomStyle({ "--druvo-atom-share": `${share * 100}%`, "--druvo-atom-tone": c })} />
    </div>
  );
}

export interface SquiggleUnderlineProps {
  children?: ReactNode;
  c?: string;
  offset?: number;
  weight?: number;
}

export function SquiggleUnderline({ children, c, offset, weight }: SquiggleUnderlineProps) {
  return (
    <span className="druvo-squiggle">
      {children}
      <svg viewBox="0 0 200 10" preserveAspectRatio="none" aria-hidden="true" style={atomStyle({ "--druvo-atom-offset": px(offset) })}>
        <path
          d="M2 6 Q 40 1, 80 5 T 160 6 T 198 5"
          fill="none"
          strokeLinecap="round"
          style={atomStyle({ "--druvo-atom-tone": c, "--druvo-atom-weight": weight })}
        />
      </svg>
    </span>
  );
}

export function FootnoteMark({ n = 1, c }: { n?: number; c?: string }) {
  return (
    <sup className="druvo-footnote" style={atomStyle({ "--druvo-atom-tone": c })}>
      {n > 1 ? `*${n}` : "*"}
    </sup>
  );
}

export function PulseDot({ c, size }: { c?: string; size?: number }) {
  const tone = atomStyle({ "--druvo-atom-tone": c });
  return (
    <span className="druvo-pulse-dot" style={atomStyle({ "--druvo-atom-size": px(size) })}>
      <span className="druvo-pulse-halo" style={tone} />
      <span className="druvo-pulse-core" style={tone} />
    </span>
  );
}

export interface BigNumberProps {
  children?: ReactNode;
  size?: number;
  weight?: number;
  c?: string;
  style?: CSSProperties;
}

export function BigNumber({ children, size = 64, weight, c, style }: BigNumberProps) {
  return (
    <span
      className="druvo-big-number"
      data-modest={size <= 50 || undefined}
      style={atomStyle({ "--druvo-atom-size": size === 64 ? undefined : px(size), "--druvo-atom-weight": weight, "--druvo-atom-tone": c }, style)}
    >
      {children}
    </span>
  );
}

export interface KeyValueStatProps {
  k?: ReactNode;
  v?: ReactNode;
  vc?: string;
  kc?: string;
  style?: CSSProperties;
}

export function KeyValueStat({ k, v, vc, kc, style }: KeyValueStatProps) {
  return (
    <div className="druvo-key-value" style={style}>
      <span className="druvo-key-value-key" style={atomStyle({ "--druvo-atom-key-tone": kc })}>
        {k}
      </span>
      <span className="druvo-key-value-value" style={atomStyle({ "--druvo-atom-tone": vc })}>
        {v}
      </span>
    </div>
  );
}

export interface DashedDividerProps {
  children?: ReactNode;
  c?: string;
  mono?: boolean;
  style?: CSSProperties;
}

export function DashedDivider({ children, c, mono = true, style }: DashedDividerProps) {
  return (
    <div className="druvo-dashed-divider" data-sans={!mono || undefined} style={style}>
      <span className="druvo-dashed-divider-rule" />
      <span className="druvo-dashed-divider-caption" style={atomStyle({ "--druvo-atom-tone": c })}>
        {children}
      </span>
      <span className="druvo-dashed-divider-rule" />
    </div>
  );
}

export interface CardProps {
  children?: ReactNode;
  accent?: string;
  padding?: string;
  radius?: number;
  style?: CSSProperties;
}

export function Card({ children, accent, padding, radius, style }: CardProps) {
  return (
    <div
      className="druvo-card"
      style={atomStyle(
        { "--druvo-atom-shadow": accent ? hardShadow(accent, 3, 3) : undefined, "--druvo-atom-padding": padding, "--druvo-atom-radius": px(radius) },
        style,
      )}
    >
      {children}
    </div>
  );
}
