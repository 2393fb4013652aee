import { randomInt } from "node:crypto";
import { seedUserIdentities } from "../seed/userIdentities";
import { boolean, id, nullable, object, oneOf, record, text } from "./args";
import { currentUser, defineModule, mutation, query, type Ctx } from "./registry";

/** How long a link code may be sent from a chat service. */
export const LINK_CODE_TTL = 10 * 60_000;

function requireUser(ctx: Ctx) {
  const user = currentUser(ctx);
  if (!user) throw new Error("Not authenticated");
  return user;
}

export const users = defineModule("users", {
  me: query((ctx) => {
    const user = currentUser(ctx);
    if (!user) return null;
    const org = typeof user.organizationId === "string" ? ctx.db.get("organizations", user.organizationId) : null;
    return {
      _id: user._id,
      _creationTime: user._creationTime,
      name: user.name,
      email: user.email,
      role: user.role,
      isSuperAdmin: user.isSuperAdmin ?? false,
      organizationId: user.organizationId,
      organizationName: org?.name,
      organization: org ? { _id: org._id, name: org.name } : null,
      preferences: user.preferences ?? {},
    };
  }),

  // The "Connected Channels" tab: the caller's linked chat accounts and own notification preferences
  getMyIdentities: query((ctx) => {
    const user = currentUser(ctx);
    if (!user) return [];
    return ctx.db
      .all("userIdentities")
      .filter((d) => d.userId === user._id)
      .map(({ _id, _creationTime, channel, externalId, displayName, preferred, verifiedAt }) => ({ _id, _creationTime, channel, externalId, displayName, preferred, verifiedAt }));
  }),
  // A fresh single-use code for the channel; it replaces the caller's earlier code for that channel.
  startLinkFlow: mutation({
    args: { channel: oneOf("slack", "telegram", "whatsapp", "teams") },
    handler(ctx, args) {
      const user = requireUser(ctx);
      for (const old of ctx.db.all("linkCodes").filter((d) => d.userId === user._id && d.channel === args.channel)) ctx.db.delete("linkCodes", old._id);
      const code = String(randomInt(0, 1_000_000)).padStart(6, "0");
      const expiresAt = Date.now() + LINK_CODE_TTL;
      ctx.db.insert("linkCodes", { userId: user._id, channel: args.channel, code, expiresAt });
      return { code, expiresAt };
    },
  }),
  // Only an identity of the caller's own can be unlinked; another's is as absent as a missing one.
  unlinkIdentity: mutation({
    args: { identityId: id("userIdentities") },
    handler(ctx, args) {
      const user = requireUser(ctx);
      const doc = ctx.db.get("userIdentities", args.identityId);
      if (!doc || doc.userId !== user._id) throw new Error("Identity not found");
      ctx.db.delete("userIdentities", doc._id);
      return null;
    },
  }),
  setPreferences: mutation({
    args: {
      preferredReplyChannel: nullable(text),
      quietHours: nullable(object({ from: text, to: text, timezone: text })),
      language: nullable(text),
      channelOptOut: nullable(record(boolean)),
    },
    handler(ctx, args) {
      const user = requireUser(ctx);
      const { preferredReplyChannel, quietHours, language, channelOptOut } = args;
      ctx.db.patch("users", user._id, { preferences: { preferredReplyChannel, quietHours, language, channelOptOut } });
      return null;
    },
  }),
}, seedUserIdentities);
