import type { ReactNode } from "react";
import { accentVar, Chip, dataTone, themeVar } from "../../../frame/design";
import type { Tone } from "./model";

// A badge tinted by one of the page's colour names.

export function toneColor(tone: Tone): string {
  switch (tone) {
    case "blue":
      return accentVar("blue");
    case "purple":
      return accentVar("lilac");
    case "green":
      return accentVar("green");
    case "pink":
      return accentVar("pink");
    case "orange":
      return accentVar("coral");
    case "cyan":
      return accentVar("sky");
    case "amber":
      return accentVar("amber");
    case "emerald":
      return accentVar("emerald");
    case "violet":
      return accentVar("violet");
    case "rose":
      return accentVar("rose");
    case "yellow":
      return accentVar("yellow");
    case "red":
      return accentVar("coral");
    case "grey":
      return themeVar("fgMuted");
    case "darkGrey":
      return themeVar("fgSoft");
    case "neutral":
      return themeVar("line");
  }
}

export function ToneBadge({ tone, children, className }: { tone: Tone; children: ReactNode; className?: string }) {
  const c = toneColor(tone);
  return (
    <span className={className} data-tone={tone}>
      <Chip style={{ ...dataTone(`color-mix(in srgb, ${c} 22%, transparent)`), borderColor: c }}>{children}</Chip>
    </span>
  );
}
