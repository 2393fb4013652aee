import { seedChatChannels, seedNotificationChannels } from "../seed/notificationChannels";
import { boolean, object, oneOf, record, text } from "./args";
import { defineModule, mutation, orgRows, query, requireOrg } from "./registry";

// Extra channels the service sends notices to. The configuration holds bot
// tokens, access tokens and signing secrets: it is merged on every save and
// never answered.

export const notificationChannels = defineModule(
  "notificationChannels",
  {
    list: query((ctx) =>
      orgRows(ctx, "notificationChannels")
        .sort((a, b) => String(a.channel).localeCompare(String(b.channel)))
        .map((d) => ({ _id: d._id, _creationTime: d._creationTime, channel: d.channel, enabled: d.enabled, lastDeliveredAt: d.lastDeliveredAt, deliveryErrors: d.deliveryErrors })),
    ),
    upsert: mutation({
      args: {
        channel: oneOf("discord", "whatsapp", "teams", "custom-webhook"),
        enabled: boolean,
        config: record(text),
        filters: object({ approvals: boolean, escalations: boolean, errors: boolean, taskUpdates: boolean }),
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const existing = orgRows(ctx, "notificationChannels").find((d) => d.channel === args.channel);
        if (existing) {
          const config = { ...((existing.config as Record<string, string> | undefined) ?? {}), ...args.config };
          ctx.db.patch("notificationChannels", existing._id, { enabled: args.enabled, config, filters: args.filters });
        } else {
          ctx.db.insert("notificationChannels", { organizationId, channel: args.channel, enabled: args.enabled, config: args.config, filters: args.filters });
        }
        return null;
      },
    }),
  },
  (ctx) => {
    seedNotificationChannels(ctx);
    seedChatChannels(ctx);
  },
);
