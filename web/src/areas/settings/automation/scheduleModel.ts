import type { ScheduledReport, ScheduledReportFields } from "../../../frame/backend";

// Scheduled reports: schedule strings ("hourly", "daily:HH:MM",
// "weekly:<day>:HH:MM", in UTC), the delivery channels, the quick-start
// examples and the report form's values.

export type ScheduleType = "hourly" | "daily" | "weekly";

export interface ScheduleParts {
  type: ScheduleType;
  day: string;
  hour: string;
  minute: string;
}

export const scheduleTypes: readonly ScheduleType[] = ["hourly", "daily", "weekly"];
export const scheduleDays = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"] as const;
export const scheduleHours: readonly string[] = Array.from({ length: 24 }, (_, h) => String(h).padStart(2, "0"));
export const scheduleMinutes: readonly string[] = ["00", "15", "30", "45"];

const DEFAULTS = { day: "monday", hour: "09", minute: "00" } as const;

const twoDigits = (part: string) => (part.length === 1 ? `0${part}` : part);

export function encodeSchedule(type: string, day: string, hour: string, minute: string): string {
  if (type === "hourly") return "hourly";
  if (type === "daily") return `daily:${twoDigits(hour)}:${twoDigits(minute)}`;
  return `weekly:${day}:${twoDigits(hour)}:${twoDigits(minute)}`;
}

/** A schedule taken apart; missing parts take the defaults, present ones are kept as written (no zeros added). */
export function parseSchedule(schedule: string): ScheduleParts {
  const parts = schedule.toLowerCase().split(":");
  const at = (i: number, fallback: string) => parts[i] ?? fallback;
  switch (parts[0]) {
    case "hourly":
      return { type: "hourly", ...DEFAULTS };
    case "daily":
      return { type: "daily", day: DEFAULTS.day, hour: at(1, DEFAULTS.hour), minute: at(2, DEFAULTS.minute) };
    case "weekly":
      return { type: "weekly", day: at(1, DEFAULTS.day), hour: at(2, DEFAULTS.hour), minute: at(3, DEFAULTS.minute) };
    default:
      return { type: "daily", ...DEFAULTS };
  }
}

const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);

export function describeSchedule(schedule: string): string {
  const p = parseSchedule(schedule);
  if (p.type === "hourly") return "Every hour";
  if (p.type === "daily") return `Daily at ${p.hour}:${p.minute}`;
  return `Every ${capitalised(p.day)} at ${p.hour}:${p.minute}`;
}

export const scheduleTypeLabel = capitalised;

export interface DeliveryChannel {
  value: string;
  mark: string;
  label: string;
}

export const deliveryChannels: readonly DeliveryChannel[] = [
  { value: "slack", mark: "💬", label: "Slack" },
  { value: "telegram", mark: "✈️", label: "Telegram" },
  { value: "email", mark: "📧", label: "Email (stored in DB)" },
];

/** A channel outside the table shows no mark and its value as the label. */
export function channelOf(value: string): DeliveryChannel {
  return deliveryChannels.find((c) => c.value === value) ?? { value, mark: "", label: value };
}

/** "💬 Slack", or the bare value for an unknown channel. */
export function channelText(value: string): string {
  const c = channelOf(value);
  return c.mark ? `${c.mark} ${c.label}` : c.label;
}

export const quickStartExamples: readonly ScheduledReportFields[] = [
  {
    name: "Weekly Pipeline Summary",
    prompt: "Summarize this week's sales pipeline. What deals closed, which are at risk, and what are the key actions for next week?",
    schedule: "weekly:monday:09:00",
    deliveryChannel: "slack",
  },
  {
    name: "Daily Support Stats",
    prompt: "Summarize today's support ticket volume, resolution rate, open tickets by priority, and any escalations or recurring issues.",
    schedule: "daily:18:00",
    deliveryChannel: "slack",
  },
  {
    name: "Weekly Competitive Analysis",
    prompt: "What are the latest updates from competitors? Summarize any new features, pricing changes, or market movements relevant to us.",
    schedule: "weekly:friday:15:00",
    deliveryChannel: "telegram",
  },
  {
    name: "Monday Team Briefing",
    prompt: "Summarize last week's completed tasks, current sprint progress, and any blockers the team should know about heading into this week.",
    schedule: "weekly:monday:08:30",
    deliveryChannel: "slack",
  },
];

export interface ReportFormValues {
  name: string;
  prompt: string;
  scheduleType: ScheduleType;
  scheduleDay: string;
  scheduleHour: string;
  scheduleMinute: string;
  deliveryChannel: string;
}

export const newReportForm = (): ReportFormValues => ({
  name: "",
  prompt: "",
  scheduleType: "weekly",
  scheduleDay: "monday",
  scheduleHour: "09",
  scheduleMinute: "00",
  deliveryChannel: "slack",
});

/** An edit starts from the report's values, its schedule taken apart. */
export function formOfReport(report: Pick<ScheduledReport, "name" | "prompt" | "schedule" | "deliveryChannel">): ReportFormValues {
  const p = parseSchedule(report.schedule);
  return {
    name: report.name,
    prompt: report.prompt,
    scheduleType: p.type,
    scheduleDay: p.day,
    scheduleHour: p.hour,
    scheduleMinute: p.minute,
    deliveryChannel: report.deliveryChannel,
  };
}

/** The four fields a save sends: name and prompt as typed, the schedule encoded. */
export function reportFields(form: ReportFormValues): ScheduledReportFields {
  return {
    name: form.name,
    prompt: form.prompt,
    schedule: encodeSchedule(form.scheduleType, form.scheduleDay, form.scheduleHour, form.scheduleMinute),
    deliveryChannel: form.deliveryChannel,
  };
}

export function canSaveReport(form: ReportFormValues): boolean {
  return form.name.trim() !== "" && form.prompt.trim() !== "";
}
