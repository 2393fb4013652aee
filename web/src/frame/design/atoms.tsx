// The small stateless building blocks every page composes. `style`, where
// offered, is merged over the atom's own style last.
import type { CSSProperties, ReactNode } from "react";
import { hardShadow, palette } from "./palette";
import { themeVar, type ThemeTokens } from "./theme";
import "./design.css";

export interface StickerProps {
  children?: ReactNode;
  bg?: string;
  rotate?: number;
  fg?: string;
  size?: number;
  border?: string;
  style?: CSSProperties;
}

export function Sticker({ children, bg = palette.yellow, rotate = -2, fg = palette.ink, size = 11, border = palette.ink, style }: StickerProps) {
  return (
    <span
      style={{
        display: "inline-block",
        background: bg,
        color: fg,
        borderRadius: 999,
        fontFamily: palette.mono,
        fontWeight: 600,
        fontSize: size,
        letterSpacing: 0.4,
        padding: size <= 10 ? "3px 8px" : "4px 10px",
        transform: `rotate(${rotate}deg)`,
        border: `1.25px solid ${border}`,
        whiteSpace: "nowrap",
        ...style,
      }}
    >
      {children}
    </span>
  );
}

export interface ChipProps {
  children?: ReactNode;
  bg?: string;
  fg?: string;
  /** @deprecated Not read: the colours come from the theme's variables. */
  t?: ThemeTokens;
  mono?: boolean;
  style?: CSSProperties;
}

export function Chip({ children, bg, fg, mono = true, style }: ChipProps) {
  return (
    <span
      style={{
        display: "inline-flex",
        alignItems: "center",
        gap: 5,
        background: bg ?? themeVar("bgSoft"),
        color: fg ?? themeVar("fg"),
        padding: "2px 7px",
        borderRadius: 4,
        fontFamily: mono ? palette.mono : palette.sans,
        fontWeight: 500,
        fontSize: 11,
        letterSpacing: mono ? 0.2 : 0,
        border: `1px solid ${themeVar("line")}`,
        lineHeight: "16px",
        whiteSpace: "nowrap",
        ...style,
      }}
    >
      {children}
    </span>
  );
}

export interface StatusDotProps {
  c?: string;
  size?: number;
  /** @deprecated Not read: the ring follows the theme's border variable. */
  t?: ThemeTokens;
}

export function StatusDot({ c, size = 8 }: StatusDotProps) {
  return (
    <span
      style={{
        display: "inline-block",
        width: size,
        height: size,
        borderRadius: "50%",
        background: c,
        border: `1px solid ${themeVar("border")}`,
        flexShrink: 0,
        boxSizing: "border-box",
      }}
    />
  );
}

export interface LetterAvatarProps {
  c?: string;
  letter?: string;
  size?: number;
  /** @deprecated Not read: the ring follows the theme's border variable. */
  t?: ThemeTokens;
  square?: boolean;
}

export function LetterAvatar({ c = palette.pink, letter = "·", size = 22, square = false }: LetterAvatarProps) {
  return (
    <span
      style={{
        display: "inline-flex",
        alignItems: "center",
        justifyContent: "center",
        width: size,
        height: size,
        borderRadius: square ? 5 : "50%",
        background: c,
        border: `1.25px solid ${themeVar("border")}`,
        color: palette.ink,
        fontFamily: palette.sans,
        fontWeight: 700,
        fontSize: 0.45 * size,
        letterSpacing: -0.4,
        flexShrink: 0,
        boxSizing: "border-box",
      }}
    >
      {letter}
    </span>
  );
}

export function LogoMark({ height = 22 }: { height?: number }) {
  return <img src="/logo-mark.png" alt="Druvo" style={{ height, width: "auto", display: "block" }} />;
}

export interface MonoLabelProps {
  children?: ReactNode;
  c?: string;
  style?: CSSProperties;
}

export function MonoLabel({ children, c, style }: MonoLabelProps) {
  return (
    <span
      style={{
        fontFamily: palette.mono,
        fontSize: 10,
        fontWeight: 600,
        letterSpacing: 1.4,
        textTransform: "uppercase",
        color: c,
        ...style,
      }}
    >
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
  /** @deprecated Not read: the track follows the theme's variables. */
  t?: ThemeTokens;
}

export function ProgressBar({ label, value = 0.5, c = palette.coral, h = 6 }: ProgressBarProps) {
  const share = clampProgress(value);
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(share * 100)}
      className="druvo-progress"
      style={{
        height: h,
        borderRadius: 999,
        border: `1px solid ${themeVar("line")}`,
        overflow: "hidden",
        boxSizing: "border-box",
      }}
    >
      <div data-testid="progress-fill" style={{ width: `${share * 100}%`, height: "100%", background: c }} />
    </div>
  );
}

export interface SquiggleUnderlineProps {
  children?: ReactNode;
  c?: string;
  offset?: number;
  weight?: number;
}

export function SquiggleUnderline({ children, c = palette.coral, offset = 2, weight = 2 }: SquiggleUnderlineProps) {
  return (
    <span style={{ position: "relative", display: "inline-block", whiteSpace: "nowrap" }}>
      {children}
      <svg
        viewBox="0 0 200 10"
        preserveAspectRatio="none"
        aria-hidden="true"
        style={{
          position: "absolute",
          left: -2,
          top: `calc(100% + ${offset}px)`,
          width: "calc(100% + 4px)",
          height: 8,
          overflow: "visible",
        }}
      >
        <path d="M2 6 Q 40 1, 80 5 T 160 6 T 198 5" fill="none" stroke={c} strokeWidth={weight} strokeLinecap="round" />
      </svg>
    </span>
  );
}

export function FootnoteMark({ n = 1, c = palette.coral }: { n?: number; c?: string }) {
  return <sup style={{ fontFamily: palette.mono, fontSize: 10, fontWeight: 700, color: c }}>{n > 1 ? `*${n}` : "*"}</sup>;
}

export function PulseDot({ c = palette.coral, size = 8 }: { c?: string; size?: number }) {
  return (
    <span style={{ position: "relative", display: "inline-block", width: size, height: size, flexShrink: 0 }}>
      <span
        className="druvo-pulse-halo"
        style={{
          position: "absolute",
          inset: 0,
          borderRadius: "50%",
          background: c,
          // A few beats, then the halo rests faded out: an endless one
          // repaints the window for as long as the dot shows.
          animation: "druvo-pulse 1.6s ease-out 3 forwards",
        }}
      />
      <span
        style={{
          position: "absolute",
          inset: 0,
          borderRadius: "50%",
          background: c,
          border: `1px solid ${palette.ink}`,
          boxSizing: "border-box",
        }}
      />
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

export function BigNumber({ children, size = 64, weight = 800, c, style }: BigNumberProps) {
  return (
    <span
      style={{
        fontFamily: palette.sans,
        fontSize: size,
        fontWeight: weight,
        letterSpacing: size > 50 ? -2.4 : -1.4,
        lineHeight: 0.95,
        fontVariantNumeric: "tabular-nums",
        color: c,
        ...style,
      }}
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
    <div style={{ display: "flex", flexDirection: "column", ...style }}>
      <span
        style={{
          fontFamily: palette.mono,
          fontSize: 9.5,
          fontWeight: 600,
          letterSpacing: 1.2,
          textTransform: "uppercase",
          color: kc,
        }}
      >
        {k}
      </span>
      <span
        style={{
          fontFamily: palette.sans,
          fontSize: 18,
          fontWeight: 700,
          letterSpacing: -0.5,
          fontVariantNumeric: "tabular-nums",
          color: vc,
        }}
      >
        {v}
      </span>
    </div>
  );
}

export interface DashedDividerProps {
  children?: ReactNode;
  c?: string;
  /** @deprecated Not read: the rule and text follow the theme's variables. */
  t?: ThemeTokens;
  mono?: boolean;
  style?: CSSProperties;
}

export function DashedDivider({ children, c, mono = true, style }: DashedDividerProps) {
  const rule: CSSProperties = { flex: 1, borderTop: `1px dashed ${themeVar("line")}` };
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 10, ...style }}>
      <span style={rule} />
      <span
        style={{
          fontFamily: mono ? palette.mono : palette.sans,
          fontSize: 10,
          fontWeight: 600,
          letterSpacing: 1.2,
          textTransform: "uppercase",
          color: c ?? themeVar("fgMuted"),
        }}
      >
        {children}
      </span>
      <span style={rule} />
    </div>
  );
}

export interface CardProps {
  children?: ReactNode;
  /** @deprecated Not read: the card follows the theme's variables. */
  t?: ThemeTokens;
  accent?: string;
  padding?: string;
  radius?: number;
  style?: CSSProperties;
}

export function Card({ children, accent, padding = "14px 16px", radius = 12, style }: CardProps) {
  return (
    <div
      style={{
        background: themeVar("bg"),
        border: `1px solid ${themeVar("line")}`,
        boxShadow: accent ? hardShadow(accent, 3, 3) : "none",
        padding,
        borderRadius: radius,
        ...style,
      }}
    >
      {children}
    </div>
  );
}
