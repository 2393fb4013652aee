import type { AuditLogEntry } from "./auditLogs";
import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";
import type { MemberStatus, UserRole } from "./users";

export type OrgStatus = "active" | "suspended" | "cancelled";

/** Figures across every organisation; money in US dollars. */
export interface PlatformStats {
  totalOrgs: number;
  activeOrgs: number;
  totalUsers: number;
  activeUsers: number;
  totalAgents: number;
  onlineAgents: number;
  tasksThisMonth: number;
  totalCostThisMonth: number;
}

/** A customer organisation; `createdAt` in ms since 1970. */
export interface PlatformOrganization {
  _id: Id;
  name: string;
  status: OrgStatus;
  memberCount: number;
  onlineAgents: number;
  totalAgents: number;
  usage: { costThisMonth: number };
  createdAt: number;
}

export interface OrganizationDetail {
  _id: Id;
  members: Array<{ _id: Id; name?: string; email?: string; role?: UserRole }>;
  activeTasks: number;
  taskCount: number;
  onlineAgents: number;
  agentCount: number;
  totalCost30d: number;
}

/** A user anywhere on the platform; `lastLoginAt` in ms since 1970. */
export interface PlatformUser {
  _id: Id;
  name?: string;
  email?: string;
  orgName?: string;
  role?: UserRole;
  status?: MemberStatus;
  isSuperAdmin?: boolean;
  lastLoginAt?: number;
}

/** Exactly one change per call. */
export type PlatformUserChange = { userId: Id } & ({ role: UserRole } | { status: MemberStatus } | { isSuperAdmin: boolean });

export const superAdmin = {
  getPlatformStats: query<NoArgs, PlatformStats>("superAdmin:getPlatformStats"),
  listOrganizations: query<{ search?: string; status?: OrgStatus }, PlatformOrganization[]>("superAdmin:listOrganizations"),
  getOrganizationDetail: query<{ organizationId: Id }, OrganizationDetail>("superAdmin:getOrganizationDetail"),
  updateOrganization: mutation<{ organizationId: Id; status: OrgStatus }, null>("superAdmin:updateOrganization"),
  listAllUsers: query<{ search?: string; role?: UserRole; status?: MemberStatus }, PlatformUser[]>("superAdmin:listAllUsers"),
  updateUser: mutation<PlatformUserChange, null>("superAdmin:updateUser"),
  grantSuperAdmin: mutation<{ userId: Id }, null>("superAdmin:grantSuperAdmin"),
  getCrossOrgAuditLogs: query<{ action?: string; limit?: number }, AuditLogEntry[]>("superAdmin:getCrossOrgAuditLogs"),
};
