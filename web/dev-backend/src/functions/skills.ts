import { id, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// Installable skills and agent stacks of the organisation.

/** The stacks the service can create on request, by slug. */
const knownStacks: Readonly<Record<string, { name: string; skillCount: number }>> = {
  gstack: { name: "gstack", skillCount: 28 },
};

export const skills = defineModule("skills", {
  // The installable agent stacks of the settings page
  getBySlug: query({
    args: { slug: text },
    handler(ctx, args) {
      if (!currentUser(ctx)) return null;
      return orgRows(ctx, "skills").find((s) => s.slug === args.slug) ?? null;
    },
  }),
  ensureSkill: mutation({
    args: { slug: text },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const stack = knownStacks[args.slug];
      if (!stack) throw new Error(`Unknown skill: ${args.slug}`);
      if (!orgRows(ctx, "skills").some((s) => s.slug === args.slug)) {
        ctx.db.insert("skills", { organizationId, slug: args.slug, name: stack.name, skillCount: stack.skillCount, status: "available" });
      }
      return null;
    },
  }),
  install: mutation({
    args: { skillId: id("skills") },
    handler(ctx, args) {
      orgDoc(ctx, "skills", args.skillId);
      ctx.db.patch("skills", args.skillId, { status: "installed" });
      return null;
    },
  }),
  uninstall: mutation({
    args: { skillId: id("skills") },
    handler(ctx, args) {
      orgDoc(ctx, "skills", args.skillId);
      ctx.db.patch("skills", args.skillId, { status: "available" });
      return null;
    },
  }),
});
