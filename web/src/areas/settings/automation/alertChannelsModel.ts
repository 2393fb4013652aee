// The alert channel forms: filling them from the channel records, what a
// save sends, the automatic Slack switch-on and the delivery footer. Pure.
import type { NamedIntegration, NotificationChannel, NotificationFilters } from "../../../frame/backend";
import { settingsAge } from "../common/settingsAge";

/** Filters of a channel set up here: everything but task updates. */
export const defaultFilters: NotificationFilters = { approvals: true, escalations: true, errors: true, taskUpdates: false };
export const allFiltersOn: NotificationFilters = { approvals: true, escalations: true, errors: true, taskUpdates: true };

export const filterRows: ReadonlyArray<{ key: keyof NotificationFilters; label: string }> = [
  { key: "approvals", label: "Approvals" },
  { key: "escalations", label: "Escalations" },
  { key: "errors", label: "Errors" },
  { key: "taskUpdates", label: "Task Updates" },
];

/** The credentials of a form: masked, filled empty, sent only when typed. */
export type TelegramSecret = "botToken";
export type SlackSecret = "webhookUrl" | "slackToken" | "slackSigningSecret";

interface FormBase<S extends string> {
  enabled: boolean;
  filters: NotificationFilters;
  /** What the user typed into each credential field; empty keeps the stored value. */
  secrets: Record<S, string>;
  /** Stored credentials the user chose to remove with the next save. */
  removed: S[];
}

export interface TelegramForm extends FormBase<TelegramSecret> {
  chatId: string;
}
export type SlackForm = FormBase<SlackSecret>;

/** Which credential has a stored value, by the record's flag. */
export const secretFlags = {
  botToken: "hasBotToken",
  webhookUrl: "hasWebhookUrl",
  slackToken: "hasSlackToken",
  slackSigningSecret: "hasSlackSigningSecret",
} as const;

export function isStored(record: NotificationChannel | undefined, key: keyof typeof secretFlags): boolean {
  return record?.config?.[secretFlags[key]] === true;
}

const copyFilters = (f: NotificationFilters | undefined): NotificationFilters =>
  f ? { approvals: f.approvals, escalations: f.escalations, errors: f.errors, taskUpdates: f.taskUpdates } : { ...defaultFilters };

export const channelRecord = (list: readonly NotificationChannel[] | undefined, channel: "telegram" | "slack") => list?.find((c) => c.channel === channel);

export function telegramForm(record?: NotificationChannel): TelegramForm {
  return {
    enabled: record?.enabled === true,
    chatId: record?.config?.chatId ?? "",
    filters: copyFilters(record?.filters),
    secrets: { botToken: "" },
    removed: [],
  };
}

export function slackForm(record?: NotificationChannel): SlackForm {
  return {
    enabled: record?.enabled === true,
    filters: copyFilters(record?.filters),
    secrets: { webhookUrl: "", slackToken: "", slackSigningSecret: "" },
    removed: [],
  };
}

/** Typed credentials, removed ones as "" so the service clears them; untouched ones left out so it keeps them. */
function secretConfig<S extends string>(form: FormBase<S>): Record<string, string> {
  const out: Record<string, string> = {};
  for (const key of form.removed) out[key] = "";
  for (const [key, value] of Object.entries(form.secrets) as Array<[S, string]>) if (value !== "") out[key] = value;
  return out;
}

export const CHAT_ID_MESSAGE = "Chat ID must be numeric (e.g. 123456789). Send /start to @userinfobot on Telegram to get yours.";

export type SaveCall = { channel: "telegram" | "slack"; enabled: boolean; config: Record<string, string>; filters: NotificationFilters };

/** The Telegram save, or the chat-id message when the switched-on channel has an id that is not numeric. */
export function telegramSave(form: TelegramForm): { call: SaveCall } | { error: string } {
  const chatId = form.chatId.trim();
  if (form.enabled && chatId !== "" && !/^-?\d+$/.test(chatId)) return { error: CHAT_ID_MESSAGE };
  const config = { ...(chatId ? { chatId } : {}), ...secretConfig(form) };
  return { call: { channel: "telegram", enabled: form.enabled, config, filters: { ...form.filters } } };
}

export function slackSave(form: SlackForm): SaveCall {
  return { channel: "slack", enabled: form.enabled, config: secretConfig(form), filters: { ...form.filters } };
}

/** Slack counts as connected when its integration is connected with an access token. */
export function slackConnected(integration: NamedIntegration | null | undefined): boolean {
  return integration?.status === "connected" && integration.config?.hasAccessToken === true;
}

/**
 * What the automatic Slack switch-on sends when Slack is connected and the
 * channel is missing or off: the channel on, its filters (all four for a new
 * one), and no configuration, so the stored credentials stay as they are.
 * Null when the channel is already on.
 */
export function autoSwitchOnCall(record: NotificationChannel | undefined): SaveCall | null {
  if (record?.enabled === true) return null;
  return { channel: "slack", enabled: true, config: {}, filters: record?.filters ? copyFilters(record.filters) : { ...allFiltersOn } };
}

export function deliveryErrorsText(count: number): string {
  return `${count} delivery error${count === 1 ? "" : "s"}`;
}

/** The footer's left side: last delivery and error count, or that there was none. */
export function deliveryFooter(record: NotificationChannel | undefined, now: number): { delivered: string | null; errors: string | null; none: boolean } {
  const at = record?.lastDeliveredAt;
  const count = record?.deliveryErrors ?? 0;
  const delivered = typeof at === "number" ? `Last delivered: ${settingsAge(at, now)}` : null;
  const errors = count > 0 ? deliveryErrorsText(count) : null;
  return { delivered, errors, none: typeof at !== "number" && record?.deliveryErrors === undefined };
}
