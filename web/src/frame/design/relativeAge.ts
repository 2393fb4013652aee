import { formatDistanceToNow } from "date-fns";

export interface RelativeAgeOptions {
  /** "… ago" for a past time, "in …" for a future one. */
  addSuffix?: boolean;
}

/**
 * How long ago (or how far ahead) `time` is, in English words: "about 1 hour
 * ago", "in 3 days". A time that is not a valid date gives "" rather than
 * breaking the page that shows it.
 */
export function relativeAge(time: number | Date, options: RelativeAgeOptions = {}): string {
  const when = time instanceof Date ? time.getTime() : time;
  if (!Number.isFinite(when)) return "";
  return formatDistanceToNow(when, { addSuffix: options.addSuffix ?? false });
}
