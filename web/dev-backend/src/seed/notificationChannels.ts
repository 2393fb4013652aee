import type { SeedContext } from "./context";

// Discord connected (with a bot token the page must never see), Teams set up
// but switched off, WhatsApp and the custom webhook not set up.
export function seedNotificationChannels({ db, organizationId }: SeedContext): void {
  const filters = { approvals: true, escalations: true, errors: true, taskUpdates: true };
  db.insert("notificationChannels", {
    organizationId,
    channel: "discord",
    enabled: true,
    config: { discordBotToken: "dev-discord-bot-token-0001", discordChannelId: "1187654321098765432" },
    filters,
  });
  db.insert("notificationChannels", {
    organizationId,
    channel: "teams",
    enabled: false,
    config: { teamsWebhookUrl: "https://northwind.webhook.office.test/webhookb2/ops" },
    filters,
  });
}

// The alert channels of the automation tab and the channel monitor's known
// Slack channels: Slack set up with a bot token, a signing secret and a
// delivery history, and a second Slack channel record switched off. Telegram
// is not set up.
export function seedSlackChannels({ db, organizationId, now }: SeedContext): void {
  const filters = { approvals: true, escalations: true, errors: true, taskUpdates: false };
  db.insert("notificationChannels", {
    organizationId,
    channel: "slack",
    label: "#eng-alerts",
    enabled: true,
    config: { channelId: "C0ENGALERT", slackToken: "xoxb-dev-northwind-0001", slackSigningSecret: "dev-signing-secret-0001" },
    filters,
    lastDeliveredAt: now - 5 * 60_000,
    deliveryErrors: 2,
  });
  db.insert("notificationChannels", { organizationId, channel: "slack", label: "#support", enabled: false, config: { channelId: "C0SUPPORT1" }, filters });
}
