import { seedAuditLogs } from "../seed/auditLogs";
import { number, optional, text } from "./args";
import { currentUser, defineModule, orgRows, query, requireOrg, type Ctx } from "./registry";

const day = 86_400_000;

/** Writes one administrative action of the signed-in user into the organisation's audit log. */
export function recordAudit(ctx: Ctx, action: string, description: string): void {
  const user = currentUser(ctx);
  const organizationId = requireOrg(ctx);
  ctx.db.insert("auditLogs", {
    organizationId,
    userId: user?._id,
    userName: user?.name,
    userEmail: user?.email,
    action,
    description,
    timestamp: Date.now(),
  });
}

/** An entry as the pages read it. */
export const auditEntry = (d: Record<string, unknown>) => ({
  _id: d._id,
  action: d.action,
  description: d.description,
  userName: d.userName,
  userEmail: d.userEmail,
  timestamp: d.timestamp,
});

export const auditLogs = defineModule(
  "auditLogs",
  {
    // The organisation's entries of the last `days` days, newest first.
    list: query({
      args: { actionFilter: optional(text), days: optional(number), limit: optional(number) },
      role: "admin",
      handler(ctx, { actionFilter, days, limit }) {
        const since = Date.now() - (days ?? 30) * day;
        const max = Math.max(1, Math.min(Math.floor(limit ?? 200), 500));
        // Newest first; entries of the same millisecond in the reverse of their writing.
        return orgRows(ctx, "auditLogs")
          .filter((d) => Number(d.timestamp) >= since && (actionFilter === undefined || d.action === actionFilter))
          .reverse()
          .sort((a, b) => Number(b.timestamp) - Number(a.timestamp))
          .slice(0, max)
          .map(auditEntry);
      },
    }),
  },
  seedAuditLogs,
);
