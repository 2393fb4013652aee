import type { Doc } from "../store";
import { seedNotificationChannels, seedSlackChannels } from "../seed/notificationChannels";
import { boolean, object, oneOf, record, text } from "./args";
import { defineModule, mutation, orgRows, query, requireOrg } from "./registry";

// Extra channels the service sends notices to. The configuration holds bot
// tokens, access tokens, signing secrets and webhook addresses: it is merged
// on every save and answered only as flags beside the few plain settings.

/** Configuration keys answered as they are stored: ids, not credentials. */
const plainKeys = ["chatId", "channelId"] as const;

/** Credentials answered as a flag each: `botToken` as `hasBotToken` … */
const flaggedKeys = { botToken: "hasBotToken", slackToken: "hasSlackToken", slackSigningSecret: "hasSlackSigningSecret", webhookUrl: "hasWebhookUrl" } as const;

const stored = (value: unknown) => typeof value === "string" && value !== "";

function configAnswer(config: Record<string, unknown>): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of plainKeys) if (stored(config[key])) out[key] = config[key];
  for (const [key, flag] of Object.entries(flaggedKeys)) out[flag] = stored(config[key]);
  return out;
}

function channelAnswer(d: Doc): Record<string, unknown> {
  const out: Record<string, unknown> = { _id: d._id, _creationTime: d._creationTime, channel: d.channel, enabled: d.enabled };
  if (typeof d.label === "string") out.label = d.label;
  out.config = configAnswer((d.config as Record<string, unknown> | undefined) ?? {});
  if (d.filters) out.filters = d.filters;
  if (typeof d.lastDeliveredAt === "number") out.lastDeliveredAt = d.lastDeliveredAt;
  if (typeof d.deliveryErrors === "number") out.deliveryErrors = d.deliveryErrors;
  return out;
}

/**
 * A save's configuration merged into the stored one: a key left out keeps
 * its value, a text replaces it, an empty text removes it.
 */
export function mergeChannelConfig(current: Record<string, string>, update: Record<string, string>): Record<string, string> {
  const merged = { ...current };
  for (const [key, value] of Object.entries(update)) {
    if (value === "") delete merged[key];
    else merged[key] = value;
  }
  return merged;
}

export const notificationChannels = defineModule(
  "notificationChannels",
  {
    list: query((ctx) =>
      orgRows(ctx, "notificationChannels")
        .sort((a, b) => String(a.channel).localeCompare(String(b.channel)))
        .map(channelAnswer),
    ),
    upsert: mutation({
      args: {
        channel: oneOf("discord", "whatsapp", "teams", "custom-webhook", "telegram", "slack"),
        enabled: boolean,
        config: record(text),
        filters: object({ approvals: boolean, escalations: boolean, errors: boolean, taskUpdates: boolean }),
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const existing = orgRows(ctx, "notificationChannels").find((d) => d.channel === args.channel);
        if (existing) {
          const config = mergeChannelConfig((existing.config as Record<string, string> | undefined) ?? {}, args.config);
          ctx.db.patch("notificationChannels", existing._id, { enabled: args.enabled, config, filters: args.filters });
        } else {
          ctx.db.insert("notificationChannels", {
            organizationId,
            channel: args.channel,
            enabled: args.enabled,
            config: mergeChannelConfig({}, args.config),
            filters: args.filters,
          });
        }
        return null;
      },
    }),
  },
  (ctx) => {
    seedNotificationChannels(ctx);
    seedSlackChannels(ctx);
  },
);
