import type { SeedContext } from "./context";

// Discord connected (with a bot token the page must never see), Teams set up
// but switched off, WhatsApp and the custom webhook not set up.
export function seedNotificationChannels({ db, organizationId }: SeedContext): void {
  const filters = { approvals: true, escalations: true, errors: true, taskUpdates: true };
  db.insert("notificationChannels", { organizationId, channel: "discord", enabled: true, config: { discordBotToken: "dev-discord-bot-token-0001", discordChannelId: "1187654321098765432" }, filters });
  db.insert("notificationChannels", { organizationId, channel: "teams", enabled: false, config: { teamsWebhookUrl: "https://northwind.webhook.office.test/webhookb2/ops" }, filters });
}

// The chat channels the remote-control chat shows: Telegram connected with a
// few failed deliveries; Slack not set up.
export function seedChatChannels({ db, organizationId, now }: SeedContext): void {
  const filters = { approvals: true, escalations: true, errors: true, taskUpdates: true };
  db.insert("notificationChannels", { organizationId, channel: "telegram", enabled: true, config: { telegramChatId: "-100200300" }, filters, lastDeliveredAt: now - 4 * 60_000, deliveryErrors: 2 });
}
