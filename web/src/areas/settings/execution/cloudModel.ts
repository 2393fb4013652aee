import type { OrgPeriodSummary } from "../../../frame/backend";
import { clamp } from "./executionForm";

// The cloud sections' rules: the two time texts and the usage line.

/** A "Save" of a time text: no number or zero takes the default, then the bounds hold; fractions stay. */
export function minutesToSave(text: string, fallback: number, high: number): number {
  const value = Number(text.trim() === "" ? Number.NaN : text);
  return clamp(Number.isNaN(value) || value === 0 ? fallback : value, 1, high);
}

/** The time text after a record arrives: its stored value, else the default while the text is empty. */
export function filledMinutes(current: string, stored: number | undefined, fallback: number): string {
  if (typeof stored === "number") return String(stored);
  return current === "" ? String(fallback) : current;
}

export function usageFigures(s: OrgPeriodSummary, locale?: string): string {
  const n = (v: number | undefined) => v ?? 0;
  return [
    `${n(s.taskCount).toLocaleString(locale)} tasks`,
    `${(n(s.tokensIn) / 1_000_000).toFixed(1)}M tokens (in)`,
    `${(n(s.tokensOut) / 1000).toFixed(0)}K tokens (out)`,
    `${n(s.sandboxMinutes).toLocaleString(locale)} sandbox minutes`,
    `$${n(s.totalCostUSD).toFixed(2)} estimated bill`,
  ].join(" · ");
}
