// The platform page's rules: list arguments, how organisations and users are
// shown, and the bootstrap grant's exact address match.
import type { MemberStatus, OrgStatus, PlatformStats, PlatformUser, UserRole } from "../../../frame/backend";
import { memberRoles } from "../team/teamModel";

export const orgStatuses: ReadonlyArray<{ status: OrgStatus; label: string; tone: "green" | "red" | "grey" }> = [
  { status: "active", label: "Active", tone: "green" },
  { status: "suspended", label: "Suspended", tone: "red" },
  { status: "cancelled", label: "Cancelled", tone: "grey" },
];
export const orgTone = (status: string) => orgStatuses.find((s) => s.status === status)?.tone ?? "grey";

/** Every role, the owner included: an operator may make anyone an owner. */
export const userRoles: ReadonlyArray<{ role: UserRole; label: string }> = [{ role: "owner", label: "Owner" }, ...memberRoles];
export const userStatuses: ReadonlyArray<{ status: MemberStatus; label: string }> = [
  { status: "active", label: "Active" },
  { status: "invited", label: "Invited" },
  { status: "suspended", label: "Suspended" },
];

/** The audit filter's choices; "" stands for all. */
export const crossOrgAuditActions: ReadonlyArray<{ action: string; label: string }> = [
  { action: "", label: "All Actions" },
  { action: "member_invited", label: "Member Invited" },
  { action: "member_removed", label: "Member Removed" },
  { action: "member_role_changed", label: "Role Changed" },
  { action: "org_settings_updated", label: "Settings Updated" },
  { action: "approval_responded", label: "Approval Response" },
  { action: "budget_updated", label: "Budget Updated" },
];
export const auditLimits = [25, 50, 100] as const;

/** The Customers tab's badge: the active organisations, only when there are some. */
export const customersBadge = (stats: PlatformStats | undefined): number | null => (stats && stats.activeOrgs > 0 ? stats.activeOrgs : null);

export type OrgFilter = "all" | "active" | "suspended";
export const orgFilters: ReadonlyArray<{ filter: OrgFilter; label: string }> = [
  { filter: "all", label: "All" },
  { filter: "active", label: "Active" },
  { filter: "suspended", label: "Suspended" },
];

/** The organisation list's arguments: the search unless empty, the status only for the Active and Suspended filters. */
export function orgListArgs(search: string, filter: OrgFilter): { search?: string; status?: "active" | "suspended" } {
  return { ...(search === "" ? {} : { search }), ...(filter === "all" ? {} : { status: filter }) };
}

/** The user list's arguments, each left out when empty. */
export function userListArgs(search: string, role: UserRole | "", status: MemberStatus | ""): { search?: string; role?: UserRole; status?: MemberStatus } {
  return { ...(search === "" ? {} : { search }), ...(role === "" ? {} : { role }), ...(status === "" ? {} : { status }) };
}

/** The Agents column: the online count only when some are online, then "/ " and the total. */
export const agentsCell = (o: { onlineAgents: number; totalAgents: number }): { online: number | null; total: string } => ({
  online: o.onlineAgents > 0 ? o.onlineAgents : null,
  total: `/ ${o.totalAgents}`,
});

const filled = (v: string | undefined): v is string => typeof v === "string" && v.trim() !== "";

/** The initial of the name, else of the e-mail, else "?". */
export const initialOf = (p: { name?: string; email?: string }): string =>
  (filled(p.name) ? p.name.trim() : filled(p.email) ? p.email.trim() : "?").charAt(0).toUpperCase();

/** The first ten members under a heading that counts them all. */
export function detailMembers<T>(members: readonly T[]): { heading: string; shown: T[] } {
  return { heading: `Members (${members.length})`, shown: members.slice(0, 10) };
}

/** An action kind in words: every underscore a blank. */
export const actionWords = (action: string): string => action.replace(/_/g, " ");

/** The status change the Suspend or Activate button asks for. */
export const statusToggle = (u: Pick<PlatformUser, "status">): { label: "Suspend" | "Activate"; status: MemberStatus } =>
  u.status === "suspended" ? { label: "Activate", status: "active" } : { label: "Suspend", status: "suspended" };

/** The address the bootstrap grant looks up: trimmed and in lower case. */
export const bootstrapAddress = (typed: string): string => typed.trim().toLowerCase();

/** The one user whose whole address is the one typed, regardless of case. */
export function bootstrapMatch(users: readonly PlatformUser[], address: string): PlatformUser | null {
  return users.find((u) => (u.email ?? "").toLowerCase() === address) ?? null;
}

export const localDate = (ms: number | undefined, locale?: string): string | null => (typeof ms === "number" ? new Date(ms).toLocaleDateString(locale) : null);
