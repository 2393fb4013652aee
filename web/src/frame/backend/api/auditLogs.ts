import type { Id } from "./records";
import { query } from "./reference";

export type AuditAction = "member_invited" | "member_removed" | "member_role_changed" | "org_settings_updated" | "approval_responded" | "budget_updated";

/** One administrative action; `timestamp` in ms since 1970. `orgName` only in the platform-wide log. */
export interface AuditLogEntry {
  _id: Id;
  timestamp: number;
  /** One of `AuditAction`, or a kind this program does not know. */
  action: string;
  description?: string;
  userName?: string;
  userEmail?: string;
  orgName?: string;
}

export const auditLogs = {
  list: query<{ actionFilter?: string; days?: number; limit?: number }, AuditLogEntry[]>("auditLogs:list"),
};
