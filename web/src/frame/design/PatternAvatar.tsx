import type { ReactNode } from "react";
import { palette } from "./palette";
import { patternFor } from "./patternAvatarModel";
import { themeVar, type ThemeTokens } from "./theme";

export interface PatternAvatarProps {
  id?: string;
  c?: string;
  letter?: string;
  size?: number;
  /** @deprecated Not read: the border follows the theme's variables. */
  t?: ThemeTokens;
}

function pattern(kind: number, accent: string): ReactNode {
  switch (kind) {
    case 0:
      return [0, 1, 2, 3, 4, 5].map((p) => <circle key={p} cx={(11 * p) % 48} cy={(17 * p) % 48} r={3 + (p % 2)} fill={accent} opacity={0.7} />);
    case 1:
      return (
        <g transform="rotate(20 24 24)">
          {[0, 1, 2, 3, 4, 5, 6, 7].map((p) => (
            <rect key={p} x={6 * p - 4} y={-4} width={3} height={56} fill={accent} opacity={0.5} />
          ))}
        </g>
      );
    case 2:
      return (
        <>
          <circle cx={34} cy={14} r={10} fill={accent} opacity={0.85} />
          <circle cx={14} cy={34} r={6} fill={accent} opacity={0.55} />
        </>
      );
    case 3:
      return <polygon points="0,48 24,0 48,48" fill={accent} opacity={0.55} />;
    case 4:
      return (
        <>
          <rect x={0} y={0} width={48} height={16} fill={accent} opacity={0.5} />
          <rect x={0} y={32} width={48} height={16} fill={accent} opacity={0.5} />
        </>
      );
    default:
      return [5, 10, 15, 20].map((r) => <circle key={r} cx={24} cy={24} r={r} fill="none" stroke={accent} strokeWidth={1.5} opacity={0.6} />);
  }
}

export function PatternAvatar({ id = "x", c = palette.pink, letter = "·", size = 48 }: PatternAvatarProps) {
  const { kind, accent } = patternFor(id);
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 48 48"
      data-pattern={kind}
      data-accent={accent}
      style={{
        borderRadius: 8,
        border: `1.25px solid ${themeVar("border")}`,
        background: c,
        overflow: "hidden",
        flexShrink: 0,
        boxSizing: "border-box",
      }}
    >
      {pattern(kind, accent)}
      <text x={24} y={32} textAnchor="middle" fontFamily="Inter Tight" fontWeight={800} fontSize={22} fill={palette.ink} letterSpacing="-1px">
        {letter}
      </text>
    </svg>
  );
}
