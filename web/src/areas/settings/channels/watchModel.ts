// Watch Mode and the morning check-in: the detection patterns, the
// sensitivity text, muting, and the check-in form's zone and hour. Pure.
import type { MorningCheckinConfig } from "../../../frame/backend";

export const watchPatterns: ReadonlyArray<{ key: string; label: string; description: string }> = [
  {
    key: "unanswered_question",
    label: "Unanswered question",
    description: "A '?' message with no reply + no reaction after a few hours. Watch offers to draft an answer or loop in the right person.",
  },
  {
    key: "stalled_thread",
    label: "Stalled active thread",
    description: "A burst of activity in a thread that then went quiet for 2+ hours. Watch offers to summarize and nudge for the next step.",
  },
  {
    key: "decision_needed",
    label: "Decision needed",
    description: "Multiple participants posting options without a stated decision. Watch offers to summarize and propose a decision.",
  },
  {
    key: "follow_up_overdue",
    label: "Follow-up overdue",
    description: "Someone said 'I'll get back to you by Tuesday' and didn't. Watch offers to DM the original promiser.",
  },
];

export const percentText = (value: number) => `${Math.round(value * 100)}%`;

/** The stored patterns with one key flipped. */
export function flipPattern(patterns: Record<string, boolean>, key: string): Record<string, boolean> {
  return { ...patterns, [key]: !patterns[key] };
}

export type MuteStep = { kind: "nothing" } | { kind: "already" } | { kind: "mute"; id: string; channelIds: string[] };

export function muteStep(input: string, muted: readonly string[]): MuteStep {
  const id = input.trim();
  if (id === "") return { kind: "nothing" };
  if (muted.includes(id)) return { kind: "already" };
  return { kind: "mute", id, channelIds: [...muted, id] };
}

/** The browser's own time zone, or "UTC" when it names none. */
export function browserZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || "UTC";
  } catch {
    return "UTC";
  }
}

export interface CheckinForm {
  channelId: string;
  /** As typed in the hour field. */
  hour: string;
  timezone: string;
}

/** The form as the stored config fills it: a stored "UTC" or none shows the browser's zone. */
export function checkinForm(config: Pick<MorningCheckinConfig, "channelId" | "hour" | "timezone">, zone: string): CheckinForm {
  const stored = config.timezone ?? "";
  return { channelId: config.channelId ?? "", hour: String(config.hour ?? 9), timezone: stored === "" || stored === "UTC" ? zone : stored };
}

/** The hour typed: a whole number, 0 for an empty or non-numeric entry. */
export function typedHour(text: string): number {
  const n = Number.parseInt(text, 10);
  return Number.isNaN(n) ? 0 : n;
}

/** Whether the hour field holds a whole hour of the day, 0 to 23. */
export function hourValid(text: string): boolean {
  return /^\s*\d{1,2}\s*$/.test(text) && typedHour(text) <= 23;
}

export function checkinSaveArgs(form: CheckinForm): { channelId: string; hour: number; timezone: string } {
  return { channelId: form.channelId.trim(), hour: typedHour(form.hour), timezone: form.timezone.trim() || "UTC" };
}
