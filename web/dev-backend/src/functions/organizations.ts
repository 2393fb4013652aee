import { recordAudit } from "./auditLogs";
import { list, oneOf, optional, text } from "./args";
import { defineModule, mutation, query, requireOrg } from "./registry";

// The organisation's own settings on the administration page: its name, the
// e-mail domains allowed to join and the role new members get.

const roles = ["admin", "member", "viewer"] as const;

/** Lower-case domains without an at sign, each once, blanks dropped. */
export function cleanDomains(domains: readonly string[]): string[] {
  const out: string[] = [];
  for (const d of domains) {
    const clean = d.trim().toLowerCase().replace(/^@+/, "");
    if (clean !== "" && !out.includes(clean)) out.push(clean);
  }
  return out;
}

export const organizations = defineModule(
  "organizations",
  {
    getSettings: query({
      role: "admin",
      handler(ctx) {
        const org = ctx.db.get("organizations", requireOrg(ctx));
        return {
          name: String(org?.name ?? ""),
          allowedDomains: Array.isArray(org?.allowedDomains) ? org.allowedDomains : [],
          defaultMemberRole: roles.includes(org?.defaultMemberRole as (typeof roles)[number]) ? org!.defaultMemberRole : "member",
        };
      },
    }),
    updateSettings: mutation({
      args: { name: optional(text), allowedDomains: list(text), defaultMemberRole: oneOf(...roles) },
      role: "admin",
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const before = ctx.db.get("organizations", organizationId)!;
        const name = args.name?.trim();
        const allowedDomains = cleanDomains(args.allowedDomains);
        const patch: Record<string, unknown> = { allowedDomains, defaultMemberRole: args.defaultMemberRole };
        if (name) patch.name = name;
        const changed = [
          ...(name && name !== before.name ? ["name"] : []),
          ...(JSON.stringify(allowedDomains) !== JSON.stringify(before.allowedDomains ?? []) ? ["allowed domains"] : []),
          ...(args.defaultMemberRole !== (before.defaultMemberRole ?? "member") ? ["default role"] : []),
        ];
        ctx.db.patch("organizations", organizationId, patch);
        recordAudit(
          ctx,
          "org_settings_updated",
          changed.length > 0 ? `Updated the organization's ${changed.join(", ")}` : "Saved the organization settings unchanged",
        );
        return null;
      },
    }),
  },
  ({ db, organizationId }) => {
    db.patch("organizations", organizationId, { allowedDomains: ["northwind.test"], defaultMemberRole: "member", status: "active" });
  },
);
