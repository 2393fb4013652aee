// Short ages of the home pages: "42s", "5m", "3h", "3d" (and "3mo" where the
// page counts months), "—" for no time, "soon" for a time ahead.
import { relativeAge } from "../../frame/design";

export const SECOND = 1000;
export const MINUTE = 60 * SECOND;
export const HOUR = 60 * MINUTE;
export const DAY = 24 * HOUR;

export interface ShortAgeOptions {
  /** From this many days on, whole months of 30 days followed by "mo". */
  monthsFromDays?: number;
}

/** The home pages' short age: seconds under a minute, "—" for no time (or 0), "soon" for a time ahead. */
const homeAge = (now: number, suffix: string, monthsFromDays?: number) =>
  ({ now, smallest: "s", suffix, missing: "—", zeroIsMissing: true, ahead: "soon", monthsFromDays }) as const;

export function shortAge(t: number | null | undefined, now: number, options: ShortAgeOptions = {}): string {
  return relativeAge(t, { compact: homeAge(now, "", options.monthsFromDays) });
}

/** A past time's age followed by " ago"; "—" and "soon" stay as they are. */
export function ageAgo(t: number | null | undefined, now: number): string {
  return relativeAge(t, { compact: homeAge(now, " ago") });
}

/** Whole days from `t` to `now`, 0 for a time ahead. */
export function wholeDays(t: number, now: number): number {
  return Math.max(0, Math.floor((now - t) / DAY));
}

/** h = h × 31 + c over the UTF-16 code units, wrapped to a signed 32-bit integer. */
export function signedTextHash(text: string): number {
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0;
  return h;
}

/** Counters per creation day, oldest first: counter days − 1 − d for a time d whole days back. */
export function dailyCounts(times: Iterable<number | undefined>, days: number, now: number): number[] {
  const counts = new Array<number>(days).fill(0);
  for (const t of times) {
    if (typeof t !== "number" || !Number.isFinite(t) || t === 0) continue;
    const d = Math.floor((now - t) / DAY);
    if (d >= 0 && d < days) counts[days - 1 - d]! += 1;
  }
  return counts;
}

export const plural = (n: number, word: string, many = `${word}s`) => (n === 1 ? word : many);
