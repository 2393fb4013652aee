// The notification channel cards and what a save sends. Pure.
import type { NotificationChannel, NotificationChannelId, NotificationFilters } from "../../../frame/backend";

export interface ChannelField {
  label: string;
  placeholder: string;
  key: string;
  /** A secret: a password input, never read back. */
  masked: boolean;
}

export interface ChannelCard {
  channel: NotificationChannelId;
  title: string;
  description: string;
  savedText: string;
  fields: readonly ChannelField[];
}

const f = (label: string, placeholder: string, key: string, masked = false): ChannelField => ({ label, placeholder, key, masked });

export const notificationChannelCards: readonly ChannelCard[] = [
  {
    channel: "discord",
    title: "Discord",
    description: "Send notifications to a Discord channel via bot.",
    savedText: "Discord channel saved",
    fields: [
      f("Bot Token", "Bot token from Discord Developer Portal", "discordBotToken", true),
      f("Channel ID", "Right-click channel > Copy Channel ID", "discordChannelId"),
    ],
  },
  {
    channel: "whatsapp",
    title: "WhatsApp",
    description: "Send notifications via WhatsApp Business Cloud API.",
    savedText: "WhatsApp channel saved",
    fields: [
      f("Phone Number ID", "From Meta Business Suite", "whatsappPhoneNumberId"),
      f("Access Token", "Permanent access token", "whatsappAccessToken", true),
      f("Recipient Phone", "+14155550123", "whatsappRecipientPhone"),
    ],
  },
  {
    channel: "teams",
    title: "Teams",
    description: "Send notifications via Teams Incoming Webhook.",
    savedText: "Teams channel saved",
    fields: [f("Webhook URL", "https://yourorg.webhook.office.com/webhookb2/...", "teamsWebhookUrl")],
  },
  {
    channel: "custom-webhook",
    title: "Custom Webhook",
    description: "Send JSON payloads to any URL on task updates, approvals, and errors.",
    savedText: "Custom webhook saved",
    fields: [
      f("Webhook URL", "https://api.example.com/webhooks/druvo", "webhookUrl"),
      f("Secret (optional)", "HMAC signing secret for verification", "webhookSecret", true),
    ],
  },
];

export const allFilters: NotificationFilters = { approvals: true, escalations: true, errors: true, taskUpdates: true };

/**
 * The configuration a save sends: the fields as typed, every empty one left
 * out, so that an update with blanks keeps what the service stores.
 */
export function channelConfig(card: ChannelCard, typed: Readonly<Record<string, string>>): Record<string, string> {
  const out: Record<string, string> = {};
  for (const field of card.fields) {
    const value = typed[field.key] ?? "";
    if (value !== "") out[field.key] = value;
  }
  return out;
}

export const channelConnected = (list: readonly NotificationChannel[] | undefined, channel: string) =>
  (list ?? []).some((c) => c.channel === channel && c.enabled === true);

export const CONFIGURED_PLACEHOLDER = "Configured (enter new to update)";
