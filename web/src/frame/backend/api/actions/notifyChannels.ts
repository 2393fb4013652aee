import { action, type NoArgs } from "../reference";

export interface TestNotificationResult {
  success: boolean;
  error?: string;
}

export interface TelegramWebhookResult {
  success: boolean;
  webhookUrl?: string;
  error?: string;
}

export const notifyChannels = {
  sendTestNotification: action<{ channel: "telegram" | "slack" }, TestNotificationResult>("actions/notifyChannels:sendTestNotification"),
  setupTelegramWebhook: action<NoArgs, TelegramWebhookResult>("actions/notifyChannels:setupTelegramWebhook"),
};
