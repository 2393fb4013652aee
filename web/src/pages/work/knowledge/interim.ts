// Stand-ins until the frame's shared link and age helpers are in place.
import { formatDistanceToNow } from "date-fns";

const SCHEMES = new Set(["http:", "https:", "mailto:", "obsidian:"]);

export function safeHref(url: string | undefined): string | null {
  if (!url) return null;
  try {
    return SCHEMES.has(new URL(url).protocol) ? url : null;
  } catch {
    return null;
  }
}

export function relativeAge(ms: number): string {
  return formatDistanceToNow(ms, { addSuffix: true });
}
