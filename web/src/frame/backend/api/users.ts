import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

export type UserRole = "owner" | "admin" | "member" | "viewer";

export interface CurrentUser {
  _id: Id;
  name?: string;
  email?: string;
  role?: UserRole;
  isSuperAdmin?: boolean;
  organizationId?: Id;
  organizationName?: string;
  organization?: { _id: Id; name: string } | null;
  preferences?: Record<string, unknown>;
}

export const users = {
  me: query<NoArgs, CurrentUser | null>("users:me"),
  // The "Connected Channels" tab: linked chat accounts and the caller's notification preferences
  getMyIdentities: query<NoArgs, LinkedIdentity[]>("users:getMyIdentities"),
  startLinkFlow: mutation<{ channel: LinkChannel }, LinkCode>("users:startLinkFlow"),
  unlinkIdentity: mutation<{ identityId: Id }, null>("users:unlinkIdentity"),
  setPreferences: mutation<UserPreferences, null>("users:setPreferences"),
  // Team management: the organisation's members, invitations, role changes and removals
  listTeamMembers: query<NoArgs, TeamMember[]>("users:listTeamMembers"),
  inviteMember: mutation<{ email: string; name: string; role: InvitableRole }, Id>("users:inviteMember"),
  updateMemberRole: mutation<{ memberId: Id; role: InvitableRole }, null>("users:updateMemberRole"),
  removeMember: mutation<{ memberId: Id }, null>("users:removeMember"),
};

// The "Connected Channels" tab: linked chat accounts and the caller's notification preferences

/** One of the signed-in user's accounts on a chat service. */
export interface LinkedIdentity {
  _id: Id;
  channel: string;
  externalId: string;
  displayName?: string;
  preferred?: boolean;
  /** Set once the link was confirmed; only verified identities count. */
  verifiedAt?: number;
}

export type LinkChannel = "slack" | "telegram" | "whatsapp" | "teams";

/** A single-use code to send from the chat service; `expiresAt` in ms since 1970. */
export interface LinkCode {
  code: string;
  expiresAt: number;
}

export interface QuietHours {
  /** "HH:MM", 24-hour clock. */
  from: string;
  to: string;
  timezone: string;
}

/** The user's notification preferences; null means none. */
export type UserPreferences = {
  preferredReplyChannel: string | null;
  quietHours: QuietHours | null;
  language: string | null;
  channelOptOut: Record<string, true> | null;
};

// Team management

/** The roles a member can be given from the team page; an owner is never made there. */
export type InvitableRole = Exclude<UserRole, "owner">;
export type MemberStatus = "active" | "invited" | "suspended";

/** A member of the signed-in user's organisation. */
export interface TeamMember {
  _id: Id;
  name?: string;
  email: string;
  role?: UserRole;
  status?: MemberStatus;
}
