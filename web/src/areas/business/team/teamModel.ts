// The team page's rules: who may manage whom, how a member is shown, and
// what an invitation sends.
import type { CurrentUser, InvitableRole, TeamMember } from "../../../frame/backend";

/** The roles a member can be given here, with their names in the table's choice. */
export const memberRoles: ReadonlyArray<{ role: InvitableRole; label: string }> = [
  { role: "admin", label: "Admin" },
  { role: "member", label: "Member" },
  { role: "viewer", label: "Viewer" },
];

/** The same roles with what each may do, for the invite form and the default role of new members. */
export const roleDescriptions: ReadonlyArray<{ role: InvitableRole; label: string }> = [
  { role: "admin", label: "Admin - Can manage agents and tasks" },
  { role: "member", label: "Member - Can view and comment" },
  { role: "viewer", label: "Viewer - Read-only access" },
];

export const capitalized = (word: string): string => word.charAt(0).toUpperCase() + word.slice(1);

/** Owners and admins manage members. */
export const managesMembers = (me: Pick<CurrentUser, "role"> | null | undefined): boolean => me?.role === "owner" || me?.role === "admin";

/** Whether the signed-in user may change this row: a manager, on a row that is neither an owner's nor their own. */
export function rowEditable(member: Pick<TeamMember, "_id" | "role">, me: Pick<CurrentUser, "_id" | "role"> | null | undefined): boolean {
  return managesMembers(me) && member.role !== "owner" && member._id !== me?._id;
}

/** The role held, read as member when there is none. */
export const roleOf = (member: Pick<TeamMember, "role">): string => member.role ?? "member";
export const statusOf = (member: Pick<TeamMember, "status">): string => member.status ?? "active";

export type StatusTone = "green" | "yellow" | "red";
export function statusTone(status: string): StatusTone {
  return status === "invited" ? "yellow" : status === "suspended" ? "red" : "green";
}

const filled = (v: string | undefined): v is string => typeof v === "string" && v.trim() !== "";

/** The badge letter: of the name, else of the e-mail, else "U". */
export function memberBadge(member: { name?: string; email?: string }): string {
  const source = filled(member.name) ? member.name.trim() : filled(member.email) ? member.email.trim() : "U";
  return source.charAt(0).toUpperCase();
}

export const memberName = (member: { name?: string; email?: string }): string => (filled(member.name) ? member.name : "Unnamed");

export const removeQuestion = (member: { name?: string; email?: string }): string =>
  `Remove ${filled(member.name) ? member.name : "this member"} from the team?`;

export interface InviteForm {
  name: string;
  email: string;
  role: InvitableRole;
}
export const emptyInvite: InviteForm = { name: "", email: "", role: "member" };

export interface Invitation {
  member: { email: string; name: string; role: InvitableRole };
  mail: { to: string; inviteeName: string; organizationName: string; invitedByName: string };
}

/** What an invitation sends, or null when the name or the e-mail is blank. */
export function invitation(form: InviteForm, me: Pick<CurrentUser, "name" | "email" | "organization"> | null | undefined): Invitation | null {
  const email = form.email.trim();
  const name = form.name.trim();
  if (email === "" || name === "") return null;
  const organizationName = filled(me?.organization?.name) ? me.organization.name : "Druvo";
  const invitedByName = filled(me?.name) ? me.name : filled(me?.email) ? me.email : "Team Admin";
  return { member: { email, name, role: form.role }, mail: { to: email, inviteeName: name, organizationName, invitedByName } };
}
