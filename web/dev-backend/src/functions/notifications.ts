import { CHAT_FEED, seedChatFeed, seedNotifications } from "../seed/notifications";
import { id, number, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query } from "./registry";

export const notifications = defineModule(
  "notifications",
  {
    getForAgent: query({
      args: { agentId: text },
      handler: (ctx, args) =>
        orgRows(ctx, "notifications")
          .filter((n) => n.agentId === args.agentId)
          .sort((a, b) => Number(b.timestamp) - Number(a.timestamp)),
    }),
    markRead: mutation({
      args: { id: id("notifications") },
      handler(ctx, args) {
        orgDoc(ctx, "notifications", args.id);
        ctx.db.patch("notifications", args.id, { read: true });
        return null;
      },
    }),
    markAllRead: mutation({
      args: { agentId: text },
      handler(ctx, args) {
        for (const n of orgRows(ctx, "notifications")) {
          if (n.agentId === args.agentId && n.read !== true) ctx.db.patch("notifications", n._id, { read: true });
        }
        return null;
      },
    }),
    // The remote-control chat: the organisation's feed of commands and answers, newest first.
    getChatFeed: query({
      args: { limit: number },
      handler: (ctx, args) =>
        orgRows(ctx, CHAT_FEED)
          .sort((a, b) => Number(b.timestamp) - Number(a.timestamp) || b._creationTime - a._creationTime)
          .slice(0, Math.max(0, Math.floor(args.limit))),
    }),
  },
  (ctx) => {
    seedNotifications(ctx);
    seedChatFeed(ctx);
  },
);
