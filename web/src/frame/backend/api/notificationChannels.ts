import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

export type NotificationChannelId = "discord" | "whatsapp" | "teams" | "custom-webhook" | "telegram" | "slack";

/**
 * A channel's configuration as the service answers it: the chat and channel
 * ids as stored, every credential only as a flag.
 */
export interface NotificationChannelConfig {
  chatId?: string;
  channelId?: string;
  hasBotToken?: boolean;
  hasSlackToken?: boolean;
  hasSlackSigningSecret?: boolean;
  hasWebhookUrl?: boolean;
}

export interface NotificationFilters {
  approvals: boolean;
  escalations: boolean;
  errors: boolean;
  taskUpdates: boolean;
}

/** A channel as the service answers it: never a credential. */
export interface NotificationChannel {
  _id: Id;
  channel: string;
  enabled: boolean;
  label?: string;
  config?: NotificationChannelConfig;
  filters?: NotificationFilters;
  /** Last successful delivery, ms since 1970. */
  lastDeliveredAt?: number;
  deliveryErrors?: number;
}

export const notificationChannels = {
  list: query<NoArgs, NotificationChannel[]>("notificationChannels:list"),
  /** Merges `config` into the stored one: a key left out keeps its stored value, "" clears it. */
  upsert: mutation<{ channel: NotificationChannelId; enabled: boolean; config: Record<string, string>; filters: NotificationFilters }, null>(
    "notificationChannels:upsert",
  ),
};

// The remote-control chat's channel cards.
export interface NotificationChannel {
  lastDeliveredAt?: number;
  deliveryErrors?: number;
}
