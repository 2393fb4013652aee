// The ROI page's money format, thresholds and completion chart geometry.
import type { RoiPeriod, RoiTrendPoint } from "../../../frame/backend";

export function formatRoiUsd(amount: number): string {
  if (amount === 0) return "$0.00";
  if (amount < 0.01) return `$${amount.toFixed(4)}`;
  if (amount < 1) return `$${amount.toFixed(3)}`;
  return `$${amount.toFixed(2)}`;
}

export type Tone = "emerald" | "blue" | "amber" | "red" | "grey";

export const roiTone = (multiple: number): Tone => (multiple >= 10 ? "emerald" : multiple >= 3 ? "blue" : "grey");
export const successTone = (rate: number): Tone => (rate >= 80 ? "emerald" : rate >= 60 ? "amber" : "red");

export const trendDays = (period: RoiPeriod): number => (period === "week" ? 7 : 30);
export const chartLabel = (period: RoiPeriod): string => (period === "week" ? "Last 7 days" : "Last 30 days");
export const periodWord = (period: RoiPeriod): string => (period === "week" ? "week" : period === "month" ? "month" : "time");

/** A calendar date read as local midnight, as "Mar 1". */
export function shortDate(date: string): string {
  const [y, m, d] = date.split("-").map(Number);
  return new Date(y!, (m ?? 1) - 1, d ?? 1).toLocaleDateString("en-US", { month: "short", day: "numeric" });
}

export interface CompletionBar {
  point: RoiTrendPoint;
  /** Percent of the chart's height. */
  height: number;
  empty: boolean;
}

/**
 * The last 30 points as bars. The scale and the dates under the chart's ends
 * come from the points drawn, so a day scrolled out of view neither shrinks
 * the bars nor labels an end it is not under.
 */
export function completionBars(points: readonly RoiTrendPoint[]): { bars: CompletionBar[]; ends: [string, string] | null } {
  const shown = points.slice(-30);
  const scale = Math.max(1, ...shown.map((p) => p.completed));
  const bars = shown.map((point) => ({
    point,
    height: point.completed > 0 ? Math.max(8, (point.completed / scale) * 100) : 2,
    empty: point.completed <= 0,
  }));
  const ends: [string, string] | null = shown.length > 1 ? [shortDate(shown[0]!.date), shortDate(shown[shown.length - 1]!.date)] : null;
  return { bars, ends };
}

export const medal = (index: number): string => ["🥇", "🥈", "🥉"][index] ?? "";

export function statusLook(status: string | undefined): { label: string; tone: Tone } {
  switch (status) {
    case "online":
      return { label: "Online", tone: "emerald" };
    case "busy":
      return { label: "Busy", tone: "amber" };
    case "offline":
      return { label: "Offline", tone: "grey" };
    default:
      return { label: status ?? "", tone: "grey" };
  }
}
