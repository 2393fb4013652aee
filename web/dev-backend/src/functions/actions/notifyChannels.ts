import type { Doc } from "../../store";
import { oneOf } from "../args";
import { action, defineModule, orgRows, requireOrg, type Ctx } from "../registry";

// Test messages and the Telegram webhook, as the service answers them. No
// message leaves this machine: a channel that has what a delivery needs
// answers success, one that lacks it answers the service's error.

/** Where the service would register its Telegram webhook. */
export const TELEGRAM_WEBHOOK_URL = "https://api.druvo.test/api/telegram/webhook";

const has = (config: Record<string, unknown>, key: string) => typeof config[key] === "string" && config[key] !== "";

function channelDoc(ctx: Ctx, channel: string): Doc | undefined {
  return orgRows(ctx, "notificationChannels").find((d) => d.channel === channel);
}

/** What stops a test delivery through the channel, or null when nothing does. */
function deliveryProblem(doc: Doc | undefined, channel: "telegram" | "slack"): string | null {
  const name = channel === "telegram" ? "Telegram" : "Slack";
  if (!doc) return `${name} channel is not configured`;
  if (doc.enabled !== true) return `${name} channel is disabled`;
  const config = (doc.config as Record<string, unknown> | undefined) ?? {};
  if (channel === "telegram") return has(config, "chatId") ? null : "Telegram chat ID is not set";
  return has(config, "slackToken") || has(config, "webhookUrl") ? null : "Slack has neither a bot token nor a webhook URL";
}

export const notifyChannels = defineModule("actions/notifyChannels", {
  sendTestNotification: action({
    args: { channel: oneOf("telegram", "slack") },
    handler(ctx, args) {
      requireOrg(ctx);
      const doc = channelDoc(ctx, args.channel);
      const problem = deliveryProblem(doc, args.channel);
      if (problem) return { success: false, error: problem };
      ctx.db.patch("notificationChannels", doc!._id, { lastDeliveredAt: Date.now() });
      return { success: true };
    },
  }),
  setupTelegramWebhook: action((ctx) => {
    requireOrg(ctx);
    const doc = channelDoc(ctx, "telegram");
    if (!doc || doc.enabled !== true) return { success: false, error: "Telegram channel is not enabled" };
    return { success: true, webhookUrl: TELEGRAM_WEBHOOK_URL };
  }),
});
