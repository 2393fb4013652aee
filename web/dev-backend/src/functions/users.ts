import { randomInt } from "node:crypto";
import { seedUserIdentities } from "../seed/userIdentities";
import { boolean, id, nullable, object, oneOf, record, text } from "./args";
import type { Doc } from "../store";
import { recordAudit } from "./auditLogs";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

/** How long a link code may be sent from a chat service. */
export const LINK_CODE_TTL = 10 * 60_000;

function requireUser(ctx: Ctx) {
  const user = currentUser(ctx);
  if (!user) throw new Error("Not authenticated");
  return user;
}

export const users = defineModule(
  "users",
  {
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
        .map(({ _id, _creationTime, channel, externalId, displayName, preferred, verifiedAt }) => ({
          _id,
          _creationTime,
          channel,
          externalId,
          displayName,
          preferred,
          verifiedAt,
        }));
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
    // Team management: the organisation's members, invitations, role changes and removals
    listTeamMembers: query((ctx) =>
      orgRows(ctx, "users").map(({ _id, name, email, role, status }) => ({ _id, name, email, role, status: status ?? "active" })),
    ),
    inviteMember: mutation({
      args: { email: text, name: text, role: oneOf("admin", "member", "viewer") },
      role: "admin",
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const email = args.email.trim().toLowerCase();
        const name = args.name.trim();
        if (name === "") throw new Error("A name is required");
        if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) throw new Error("A valid email address is required");
        if (ctx.db.find("users", (u) => typeof u.email === "string" && u.email.toLowerCase() === email))
          throw new Error("A user with this email already exists");
        const inviter = requireUser(ctx);
        const memberId = ctx.db.insert("users", {
          organizationId,
          email,
          name,
          role: args.role,
          status: "invited",
          isSuperAdmin: false,
          invitedBy: inviter._id,
          invitedAt: Date.now(),
          preferences: {},
        });
        recordAudit(ctx, "member_invited", `Invited ${name} (${email}) as ${args.role}`);
        return memberId;
      },
    }),
    updateMemberRole: mutation({
      args: { memberId: id("users"), role: oneOf("admin", "member", "viewer") },
      role: "admin",
      handler(ctx, args) {
        const member = manageableMember(ctx, args.memberId);
        if (member.role === args.role) return null;
        ctx.db.patch("users", member._id, { role: args.role });
        recordAudit(ctx, "member_role_changed", `Changed ${memberLabel(member)}'s role from ${String(member.role ?? "member")} to ${args.role}`);
        return null;
      },
    }),
    removeMember: mutation({
      args: { memberId: id("users") },
      role: "admin",
      handler(ctx, args) {
        const member = manageableMember(ctx, args.memberId);
        ctx.db.delete("users", member._id);
        recordAudit(ctx, "member_removed", `Removed ${memberLabel(member)}${member.email ? ` (${String(member.email)})` : ""}`);
        return null;
      },
    }),
  },
  seedUserIdentities,
);

// Team management

const memberLabel = (m: Doc) => (typeof m.name === "string" && m.name.trim() !== "" ? m.name : String(m.email ?? "a member"));

/** A member of the caller's organisation whom the caller may change: never an owner, never the caller. */
function manageableMember(ctx: Ctx, memberId: string): Doc {
  const caller = requireUser(ctx);
  const member = orgDoc(ctx, "users", memberId);
  if (member._id === caller._id) throw new Error("You cannot change your own membership");
  if (member.role === "owner") throw new Error("Owners cannot be changed or removed");
  return member;
}
