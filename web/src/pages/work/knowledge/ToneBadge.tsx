import type { CSSProperties, ReactNode } from "react";
import { Chip, palette, type ThemeTokens } from "../../../frame/design";
import type { Tone } from "./model";

// A badge tinted by one of the page's colour names.

export function toneColor(tone: Tone, t: ThemeTokens): string {
  switch (tone) {
    case "blue": return palette.blue;
    case "purple": return palette.lilac;
    case "green": return palette.green;
    case "pink": return palette.pink;
    case "orange": return palette.coral;
    case "cyan": return palette.sky;
    case "amber": return palette.amber;
    case "emerald": return palette.emerald;
    case "violet": return palette.violet;
    case "rose": return palette.rose;
    case "yellow": return palette.yellow;
    case "red": return palette.coral;
    case "grey": return t.fgMuted;
    case "darkGrey": return t.fgSoft;
    case "neutral": return t.line;
  }
}

export function ToneBadge({ tone, t, children, className, style }: {
  tone: Tone;
  t: ThemeTokens;
  children: ReactNode;
  className?: string;
  style?: CSSProperties;
}) {
  const c = toneColor(tone, t);
  return (
    <span className={className} data-tone={tone}>
      <Chip t={t} bg={`color-mix(in srgb, ${c} 22%, transparent)`} style={{ borderColor: c, ...style }}>
        {children}
      </Chip>
    </span>
  );
}
