import { formatDistanceToNow } from "date-fns";

const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;
const MONTH = 30 * DAY;

/** A short age in whole units, rounded down: "42s", "5m", "3h", "2d" (and "3mo"), with the page's suffix. */
export interface CompactAge {
  /** The time the age is measured to. */
  now: number;
  /** The smallest unit: "s" gives "42s" under a minute, "m" (the default) gives "0m". */
  smallest?: "s" | "m";
  /** After the number: " ago" (the default) or "". */
  suffix?: string;
  /** An age below `under` ms (or none that can be measured) shows `text` instead. */
  recent?: { under: number; text: string };
  /** A time ahead of `now` shows this; without it, it counts as no age at all. */
  ahead?: string;
  /** What a missing time shows (no number, not finite, or 0 with `zeroIsMissing`). */
  missing?: string;
  zeroIsMissing?: boolean;
  /** From this many days on, whole months of 30 days ("3mo"). */
  monthsFromDays?: number;
  /** From this many days on, the time's local date. */
  dateFromDays?: number;
  locale?: string;
}

export interface RelativeAgeOptions {
  /** "… ago" for a past time, "in …" for a future one. */
  addSuffix?: boolean;
  /** The short form instead of words. */
  compact?: CompactAge;
}

function compactAge(time: number | null | undefined, o: CompactAge): string {
  if (typeof time !== "number" || !Number.isFinite(time) || (o.zeroIsMissing === true && time === 0)) return o.missing ?? o.recent?.text ?? "";
  const elapsed = o.now - time;
  if (elapsed < 0 && o.ahead !== undefined) return o.ahead;
  if (o.recent && !(elapsed >= o.recent.under)) return o.recent.text;
  const age = Math.max(0, elapsed);
  const suffix = o.suffix ?? " ago";
  if (o.dateFromDays !== undefined && age >= o.dateFromDays * DAY) return new Date(time).toLocaleDateString(o.locale);
  if (age < MINUTE && o.smallest === "s") return `${Math.floor(age / SECOND)}s${suffix}`;
  if (age < HOUR) return `${Math.floor(age / MINUTE)}m${suffix}`;
  if (age < DAY) return `${Math.floor(age / HOUR)}h${suffix}`;
  if (o.monthsFromDays !== undefined && age >= o.monthsFromDays * DAY) return `${Math.floor(age / MONTH)}mo${suffix}`;
  return `${Math.floor(age / DAY)}d${suffix}`;
}

/**
 * How long ago (or how far ahead) `time` is. In English words by default:
 * "about 1 hour ago", "in 3 days", and "" for a time that is not a valid
 * date rather than breaking the page that shows it. With `compact`, the
 * short form the page asks for ("5m ago", "42s", "just now").
 */
export function relativeAge(time: number | Date | null | undefined, options: RelativeAgeOptions = {}): string {
  const when = time instanceof Date ? time.getTime() : time;
  if (options.compact) return compactAge(when, options.compact);
  if (typeof when !== "number" || !Number.isFinite(when)) return "";
  return formatDistanceToNow(when, { addSuffix: options.addSuffix ?? false });
}
