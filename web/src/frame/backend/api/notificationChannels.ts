import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

export type NotificationChannelId = "discord" | "whatsapp" | "teams" | "custom-webhook";

/** A channel as the service answers it: never its configuration, which holds secrets. */
export interface NotificationChannel {
  _id: Id;
  channel: string;
  enabled: boolean;
}

export interface NotificationFilters {
  approvals: boolean;
  escalations: boolean;
  errors: boolean;
  taskUpdates: boolean;
}

export const notificationChannels = {
  list: query<NoArgs, NotificationChannel[]>("notificationChannels:list"),
  /** Merges `config` into the stored one: a key left out keeps its stored value. */
  upsert: mutation<{ channel: NotificationChannelId; enabled: boolean; config: Record<string, string>; filters: NotificationFilters }, null>(
    "notificationChannels:upsert",
  ),
};

// The remote-control chat's channel cards.
export interface NotificationChannel {
  lastDeliveredAt?: number;
  deliveryErrors?: number;
}
