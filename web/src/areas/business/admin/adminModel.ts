// The administration page's figures, audit wording, settings form and spend chart geometry.
import type { InvitableRole, OrgSettings, TeamMember } from "../../../frame/backend";
import { relativeAge } from "../../../frame/design";

export function headerFigures(members: ReadonlyArray<Pick<TeamMember, "status">> | undefined): { active: number; invited: number; seats: number } {
  const rows = members ?? [];
  return { active: rows.filter((m) => m.status === "active").length, invited: rows.filter((m) => m.status === "invited").length, seats: rows.length };
}

export const usd = (amount: number | undefined): string => `$${(amount ?? 0).toFixed(2)}`;

/** The audit log's action kinds, in the order the filter offers them. */
export const auditActions: ReadonlyArray<{ action: string; label: string }> = [
  { action: "member_invited", label: "Invited" },
  { action: "member_removed", label: "Removed" },
  { action: "member_role_changed", label: "Role Changed" },
  { action: "org_settings_updated", label: "Settings" },
  { action: "approval_responded", label: "Approval" },
  { action: "budget_updated", label: "Budget" },
];

/** The kind's label; a kind this page does not know is shown as it is. */
export const auditLabel = (action: string): string => auditActions.find((a) => a.action === action)?.label ?? action;

export const auditRanges: ReadonlyArray<{ days: number; label: string }> = [
  { days: 7, label: "7 days" },
  { days: 30, label: "30 days" },
  { days: 90, label: "90 days" },
];

const minute = 60_000;

/** How long ago an entry was made; from seven days on, its local date. */
export function auditTime(timestamp: number, now: number, locale?: string): string {
  return relativeAge(timestamp, { compact: { now, recent: { under: minute, text: "Just now" }, dateFromDays: 7, locale } });
}

/** The typed domain added to the list (trimmed, lower case, once); the input is emptied in every case. */
export function addDomain(domains: readonly string[], typed: string): string[] {
  const domain = typed.trim().toLowerCase();
  return domain === "" || domains.includes(domain) ? [...domains] : [...domains, domain];
}

export interface SettingsForm {
  name: string;
  allowedDomains: string[];
  defaultMemberRole: InvitableRole;
}

export const settingsForm = (s: OrgSettings): SettingsForm => ({ name: s.name, allowedDomains: [...s.allowedDomains], defaultMemberRole: s.defaultMemberRole });

/** The update sent on save: the name trimmed, and left out when it is blank. */
export function settingsUpdate(form: SettingsForm): { name?: string; allowedDomains: string[]; defaultMemberRole: InvitableRole } {
  const name = form.name.trim();
  return { ...(name === "" ? {} : { name }), allowedDomains: [...form.allowedDomains], defaultMemberRole: form.defaultMemberRole };
}

export interface SpendBar {
  date: string;
  /** Percent of the chart's height; null draws no bar. */
  height: number | null;
  title: string;
}

/** One bar per day on the scale of the largest day (at least 0.01); a day without spend draws none. */
export function dailySpendBars(rows: ReadonlyArray<{ date: string; totalCost: number; calls: number }>): { bars: SpendBar[]; ends: [string, string] | null } {
  const scale = Math.max(0.01, ...rows.map((r) => r.totalCost));
  const bars = rows.map((r) => ({
    date: r.date,
    height: r.totalCost > 0 ? (r.totalCost / scale) * 100 : null,
    title: `${r.date}: $${r.totalCost.toFixed(2)} (${r.calls} calls)`,
  }));
  return { bars, ends: rows.length > 0 ? [rows[0]!.date, rows[rows.length - 1]!.date] : null };
}

export const tokenCount = (input: number, output: number, locale?: string): string => (input + output).toLocaleString(locale ?? "en-US");
