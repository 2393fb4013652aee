// Amounts, counts and windows of the usage page and the cost dashboard.
import type { DisplayMode } from "../../../frame/backend";

/** Dollars: 4 decimals below 0.01, 3 below 1, else 2; no digit grouping. */
export function formatUsd(amount: number): string {
  if (amount < 0.01) return `$${amount.toFixed(4)}`;
  if (amount < 1) return `$${amount.toFixed(3)}`;
  return `$${amount.toFixed(2)}`;
}

/** 999 → "999", 1000 → "1.0K", 1500000 → "1.5M". */
export function compactCount(n: number): string {
  if (n >= 1_000_000) return `${(n / 1_000_000).toFixed(1)}M`;
  if (n >= 1_000) return `${(n / 1_000).toFixed(1)}K`;
  return String(n);
}

/** Dollars as whole credits (one per cent) with the locale's digit grouping. */
export function toCredits(amount: number, locale?: string): string {
  return Math.round(amount * 100).toLocaleString(locale);
}

export function formatSpend(amount: number, mode: DisplayMode, locale?: string): string {
  return mode === "credits" ? `${toCredits(amount, locale)}c` : formatUsd(amount);
}

export type UsageWindow = "24h" | "7d" | "30d";

export const usageWindows: Record<UsageWindow, { days: number; label: string }> = {
  "24h": { days: 1, label: "Last 24 hours" },
  "7d": { days: 7, label: "Last 7 days" },
  "30d": { days: 30, label: "Last 30 days" },
};

/** Total spend of a window's daily rows, and the burn over the window's days (not the rows'). */
export function spendAndBurn(rows: ReadonlyArray<{ totalCost: number }> | undefined, window: UsageWindow): { total: number; burn: number } {
  const total = (rows ?? []).reduce((s, r) => s + (Number.isFinite(r.totalCost) ? r.totalCost : 0), 0);
  return { total, burn: total / usageWindows[window].days };
}

/** Below 10 % of the monthly grant; exactly 10 % is not low. */
export function isLowBalance(balance: number, monthlyGrant: number): boolean {
  return balance < monthlyGrant * 0.1;
}

/** "monthly_grant" → "Monthly Grant". */
export function ledgerKindLabel(kind: string): string {
  return kind
    .split("_")
    .filter(Boolean)
    .map((w) => w[0]!.toUpperCase() + w.slice(1))
    .join(" ");
}

/** A ledger delta with grouping; below 0 it is a debit, otherwise a credit with "+". */
export function ledgerDelta(delta: number, locale?: string): { text: string; debit: boolean } {
  return delta < 0 ? { text: delta.toLocaleString(locale), debit: true } : { text: `+${delta.toLocaleString(locale)}`, debit: false };
}

export function triggerLabel(trigger: { type?: string; schedule?: string; eventType?: string } | undefined): string {
  if (trigger?.type === "schedule") return trigger.schedule ?? "";
  if (trigger?.type === "event") return `event: ${trigger.eventType ?? ""}`;
  return "webhook";
}

export interface StackedBar {
  date: string;
  total: number;
  /** Fractions of the bar area's height. */
  threads: number;
  scheduled: number;
}

/** One bar per day on one scale: the largest day total, at least 1. */
export function stackedBars(rows: ReadonlyArray<{ date: string; threads: number; scheduled: number }>): StackedBar[] {
  const scale = Math.max(1, ...rows.map((r) => r.threads + r.scheduled));
  return rows.map((r) => ({ date: r.date, total: r.threads + r.scheduled, threads: r.threads / scale, scheduled: r.scheduled / scale }));
}

/** "2026-03-01" → "3/1". */
export function monthSlashDay(date: string): string {
  const [, m, d] = date.split("-");
  return `${Number(m)}/${Number(d)}`;
}

/** A picture address only when it is http or https. */
export function pictureUrl(avatar: unknown): string | null {
  if (typeof avatar !== "string") return null;
  try {
    const u = new URL(avatar);
    return u.protocol === "http:" || u.protocol === "https:" ? u.href : null;
  } catch {
    return null;
  }
}

export const initialOf = (label: string): string => (label.trim()[0] ?? "?").toUpperCase();
