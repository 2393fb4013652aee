// Ages of past times on the settings panels: "just now", "5m ago", "3h ago", "2d ago".
import { relativeAge } from "../../../frame/design";

export function settingsAge(time: number, now: number): string {
  return relativeAge(time, { compact: { now, recent: { under: 60_000, text: "just now" } } });
}
