import type { Doc } from "../store";
import { id, list, object, oneOf, optional, text } from "./args";
import { currentUser, defineModule, mutation, orgRows, query, requireOrg, type Ctx } from "./registry";

// The Ask-AI chat's stored conversations: each belongs to the user who saved
// it; another user's (or organisation's) is as absent as a missing one.

function ownRows(ctx: Ctx): Doc[] {
  const user = currentUser(ctx);
  return user ? orgRows(ctx, "conversations").filter((c) => c.userId === user._id) : [];
}

function ownConversation(ctx: Ctx, conversationId: string): Doc {
  requireOrg(ctx);
  const doc = ownRows(ctx).find((c) => c._id === conversationId);
  if (!doc) throw new Error(`Conversation ${conversationId} not found`);
  return doc;
}

/** A moment after the last save, so that every save moves `updatedAt` on. */
function savedAt(doc: Doc | undefined): number {
  const last = typeof doc?.updatedAt === "number" ? doc.updatedAt : 0;
  return Math.max(Date.now(), last + 1);
}

export const conversations = defineModule("conversations", {
  list: query((ctx) =>
    ownRows(ctx)
      .sort((a, b) => Number(b.updatedAt ?? 0) - Number(a.updatedAt ?? 0))
      .map((c) => ({ _id: c._id, title: c.title, updatedAt: c.updatedAt })),
  ),
  get: query({
    args: { id: id("conversations") },
    handler: (ctx, args) => {
      const doc = ownRows(ctx).find((c) => c._id === args.id);
      return doc ? { _id: doc._id, title: doc.title, updatedAt: doc.updatedAt, messages: doc.messages } : null;
    },
  }),
  save: mutation({
    args: {
      id: optional(id("conversations")),
      title: text,
      messages: list(object({ role: oneOf("user", "assistant"), content: text })),
    },
    handler: (ctx, args) => {
      const organizationId = requireOrg(ctx);
      const messages = args.messages.map(({ role, content }) => ({ role, content }));
      if (args.id !== undefined) {
        const doc = ownConversation(ctx, args.id);
        ctx.db.patch("conversations", doc._id, { title: args.title, messages, updatedAt: savedAt(doc) });
        return doc._id;
      }
      return ctx.db.insert("conversations", { organizationId, userId: currentUser(ctx)!._id, title: args.title, messages, updatedAt: savedAt(undefined) });
    },
  }),
  remove: mutation({
    args: { id: id("conversations") },
    handler: (ctx, args) => {
      ctx.db.delete("conversations", ownConversation(ctx, args.id)._id);
      return null;
    },
  }),
});
