import { seedPlatform } from "../seed/platform";
import type { Doc } from "../store";
import { auditEntry } from "./auditLogs";
import { boolean, id, number, oneOf, optional, text } from "./args";
import { defineModule, mutation, query, type Ctx } from "./registry";

// The platform operators' view across every organisation. Every function is
// for super-admins only; no change may leave the platform without an active
// super-admin, or nobody could reach this page again.

const day = 86_400_000;
const num = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);
const statusOf = (d: Doc): string => (typeof d.status === "string" ? d.status : "active");
const byOrg = (rows: Doc[], organizationId: string) => rows.filter((r) => r.organizationId === organizationId);
const isOnline = (agent: Doc) => agent.status === "online" || agent.status === "busy";

/** The first moment of the current calendar month (UTC). */
function monthStart(now: number): number {
  const d = new Date(now);
  return Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), 1);
}

const costSince = (rows: Doc[], since: number) => Math.round(rows.filter((e) => num(e.timestamp) >= since).reduce((s, e) => s + num(e.costUsd), 0) * 100) / 100;

function matches(search: string | undefined, ...fields: unknown[]): boolean {
  const s = search?.trim().toLowerCase();
  if (!s) return true;
  return fields.some((f) => typeof f === "string" && f.toLowerCase().includes(s));
}

const activeSuperAdmins = (ctx: Ctx) => ctx.db.all("users").filter((u) => u.isSuperAdmin === true && statusOf(u) !== "suspended");

/** Refuses a change to the user that would leave no active super-admin. */
function keepASuperAdmin(ctx: Ctx, user: Doc, change: { isSuperAdmin?: boolean; status?: string }): void {
  const losesAccess = user.isSuperAdmin === true && statusOf(user) !== "suspended" && (change.isSuperAdmin === false || change.status === "suspended");
  if (losesAccess && activeSuperAdmins(ctx).every((u) => u._id === user._id)) {
    throw new Error("At least one active super admin must remain");
  }
}

function userDoc(ctx: Ctx, userId: string): Doc {
  const user = ctx.db.get("users", userId);
  if (!user) throw new Error("User not found");
  return user;
}

export const superAdmin = defineModule(
  "superAdmin",
  {
    getPlatformStats: query({
      role: "superAdmin",
      handler(ctx) {
        const now = Date.now();
        const orgs = ctx.db.all("organizations");
        const users = ctx.db.all("users");
        const agents = ctx.db.all("agents");
        const month = monthStart(now);
        return {
          totalOrgs: orgs.length,
          activeOrgs: orgs.filter((o) => statusOf(o) === "active").length,
          totalUsers: users.length,
          activeUsers: users.filter((u) => statusOf(u) === "active").length,
          totalAgents: agents.length,
          onlineAgents: agents.filter(isOnline).length,
          tasksThisMonth: ctx.db.all("tasks").filter((t) => num(t.createdAt ?? t._creationTime) >= month).length,
          totalCostThisMonth: costSince(ctx.db.all("costEntries"), month),
        };
      },
    }),
    listOrganizations: query({
      args: { search: optional(text), status: optional(oneOf("active", "suspended", "cancelled")) },
      role: "superAdmin",
      handler(ctx, { search, status }) {
        const month = monthStart(Date.now());
        const users = ctx.db.all("users");
        const agents = ctx.db.all("agents");
        const costs = ctx.db.all("costEntries");
        return ctx.db
          .all("organizations")
          .filter((o) => matches(search, o.name, o.slug) && (status === undefined || statusOf(o) === status))
          .sort((a, b) => String(a.name).localeCompare(String(b.name)))
          .map((o) => {
            const own = byOrg(agents, o._id);
            return {
              _id: o._id,
              name: o.name,
              slug: o.slug,
              status: statusOf(o),
              memberCount: byOrg(users, o._id).length,
              onlineAgents: own.filter(isOnline).length,
              totalAgents: own.length,
              usage: { costThisMonth: costSince(byOrg(costs, o._id), month) },
              createdAt: num(o.createdAt ?? o._creationTime),
            };
          });
      },
    }),
    getOrganizationDetail: query({
      args: { organizationId: id("organizations") },
      role: "superAdmin",
      handler(ctx, { organizationId }) {
        const org = ctx.db.get("organizations", organizationId);
        if (!org) throw new Error("Organization not found");
        const agents = byOrg(ctx.db.all("agents"), organizationId);
        const tasks = byOrg(ctx.db.all("tasks"), organizationId);
        return {
          _id: org._id,
          name: org.name,
          status: statusOf(org),
          members: byOrg(ctx.db.all("users"), organizationId).map(({ _id, name, email, role }) => ({ _id, name, email, role })),
          activeTasks: tasks.filter((t) => ["in_progress", "running", "testing", "review"].includes(String(t.status))).length,
          taskCount: tasks.length,
          onlineAgents: agents.filter(isOnline).length,
          agentCount: agents.length,
          totalCost30d: costSince(byOrg(ctx.db.all("costEntries"), organizationId), Date.now() - 30 * day),
        };
      },
    }),
    updateOrganization: mutation({
      args: { organizationId: id("organizations"), status: oneOf("active", "suspended", "cancelled") },
      role: "superAdmin",
      handler(ctx, { organizationId, status }) {
        if (!ctx.db.get("organizations", organizationId)) throw new Error("Organization not found");
        ctx.db.patch("organizations", organizationId, { status });
        return null;
      },
    }),
    listAllUsers: query({
      args: { search: optional(text), role: optional(oneOf("owner", "admin", "member", "viewer")), status: optional(oneOf("active", "invited", "suspended")) },
      role: "superAdmin",
      handler(ctx, { search, role, status }) {
        const orgNames = new Map(ctx.db.all("organizations").map((o) => [o._id, o.name]));
        return ctx.db
          .all("users")
          .filter((u) => matches(search, u.name, u.email) && (role === undefined || u.role === role) && (status === undefined || statusOf(u) === status))
          .map((u) => ({
            _id: u._id,
            name: u.name,
            email: u.email,
            organizationId: u.organizationId,
            orgName: typeof u.organizationId === "string" ? orgNames.get(u.organizationId) : undefined,
            role: u.role,
            status: statusOf(u),
            isSuperAdmin: u.isSuperAdmin === true,
            lastLoginAt: typeof u.lastLoginAt === "number" ? u.lastLoginAt : undefined,
          }));
      },
    }),
    // Exactly one of the three changes per call.
    updateUser: mutation({
      args: {
        userId: id("users"),
        role: optional(oneOf("owner", "admin", "member", "viewer")),
        status: optional(oneOf("active", "invited", "suspended")),
        isSuperAdmin: optional(boolean),
      },
      role: "superAdmin",
      handler(ctx, { userId, role, status, isSuperAdmin }) {
        const given = [role, status, isSuperAdmin].filter((v) => v !== undefined).length;
        if (given !== 1) throw new Error("Give exactly one of role, status or isSuperAdmin");
        const user = userDoc(ctx, userId);
        keepASuperAdmin(ctx, user, { status, isSuperAdmin });
        ctx.db.patch("users", userId, role !== undefined ? { role } : status !== undefined ? { status } : { isSuperAdmin });
        return null;
      },
    }),
    grantSuperAdmin: mutation({
      args: { userId: id("users") },
      role: "superAdmin",
      handler(ctx, { userId }) {
        userDoc(ctx, userId);
        ctx.db.patch("users", userId, { isSuperAdmin: true });
        return null;
      },
    }),
    getCrossOrgAuditLogs: query({
      args: { action: optional(text), limit: optional(number) },
      role: "superAdmin",
      handler(ctx, { action, limit }) {
        const orgNames = new Map(ctx.db.all("organizations").map((o) => [o._id, o.name]));
        const max = Math.max(1, Math.min(Math.floor(limit ?? 50), 500));
        return ctx.db
          .all("auditLogs")
          .filter((d) => action === undefined || d.action === action)
          .sort((a, b) => num(b.timestamp) - num(a.timestamp))
          .slice(0, max)
          .map((d) => ({ ...auditEntry(d), orgName: typeof d.organizationId === "string" ? orgNames.get(d.organizationId) : undefined }));
      },
    }),
  },
  seedPlatform,
);
