// The user's notification preferences: the choices offered, filling the
// form from the stored preferences and the call a save sends. Pure.
import type { UserPreferences } from "../../../frame/backend";

export const replyChannelOptions: ReadonlyArray<{ value: string; label: string }> = [
  { value: "", label: "Broadcast (org default)" },
  { value: "slack", label: "Slack" },
  { value: "telegram", label: "Telegram" },
  { value: "whatsapp", label: "WhatsApp" },
  { value: "teams", label: "Microsoft Teams" },
  { value: "ios", label: "iOS app (push)" },
  { value: "email", label: "Email" },
];

export const quietHourZones: ReadonlyArray<{ value: string; label: string }> = [
  { value: "", label: "(use device default)" },
  { value: "America/Los_Angeles", label: "Los Angeles (PT)" },
  { value: "America/New_York", label: "New York (ET)" },
  { value: "Europe/London", label: "London" },
  { value: "Europe/Berlin", label: "Berlin" },
  { value: "Europe/Helsinki", label: "Helsinki" },
  { value: "Asia/Singapore", label: "Singapore" },
  { value: "Asia/Tokyo", label: "Tokyo" },
  { value: "Australia/Sydney", label: "Sydney" },
];

export const mutableChannels: ReadonlyArray<{ key: string; label: string; hint: string }> = [
  { key: "slack", label: "Slack", hint: "Mute all Druvo notifications in Slack" },
  { key: "telegram", label: "Telegram", hint: "Mute Telegram DMs from the Druvo bot" },
  { key: "whatsapp", label: "WhatsApp", hint: "Mute Druvo Business messages" },
  { key: "teams", label: "Teams", hint: "Mute Teams bot activity messages" },
  { key: "ios", label: "iOS push", hint: "Mute APNs push notifications" },
  { key: "email", label: "Email", hint: "Mute email digests" },
];

export interface PreferencesForm {
  replyChannel: string;
  quiet: boolean;
  from: string;
  to: string;
  timezone: string;
  language: string;
  optOut: Record<string, true>;
}

export const emptyPreferencesForm: PreferencesForm = { replyChannel: "", quiet: false, from: "22:00", to: "08:00", timezone: "", language: "", optOut: {} };

const textOr = (v: unknown, fallback: string) => (typeof v === "string" && v !== "" ? v : fallback);

/** The form as stored preferences fill it; quiet hours switched off keep the times the form held. */
export function fillPreferences(current: PreferencesForm, stored: Partial<UserPreferences>): PreferencesForm {
  const q = stored.quietHours;
  const optOut: Record<string, true> = {};
  for (const [key, on] of Object.entries(stored.channelOptOut ?? {})) if (on === true) optOut[key] = true;
  return {
    replyChannel: textOr(stored.preferredReplyChannel, ""),
    quiet: Boolean(q),
    from: q ? textOr(q.from, "22:00") : current.from,
    to: q ? textOr(q.to, "08:00") : current.to,
    timezone: q ? textOr(q.timezone, "") : current.timezone,
    language: textOr(stored.language, ""),
    optOut,
  };
}

/** A mute box: ticked adds the key with true, cleared removes it. */
export function withOptOut(optOut: Record<string, true>, key: string, muted: boolean): Record<string, true> {
  const next = { ...optOut };
  if (muted) next[key] = true;
  else delete next[key];
  return next;
}

/** What a save sends: every field present, null for none; an empty zone is the browser's own. */
export function preferencesCall(form: PreferencesForm, zone: string): UserPreferences {
  return {
    preferredReplyChannel: form.replyChannel === "" ? null : form.replyChannel,
    quietHours: form.quiet ? { from: form.from, to: form.to, timezone: form.timezone === "" ? zone : form.timezone } : null,
    language: form.language === "" ? null : form.language,
    channelOptOut: Object.keys(form.optOut).length > 0 ? { ...form.optOut } : null,
  };
}
