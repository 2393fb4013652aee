import { addCatalogSkills, catalogSkills, hermesSkills, seedSkills } from "../seed/skills";
import type { Doc } from "../store";
import { id, optional, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// Installable skills and agent stacks of the organisation.

/** The stacks the service can create on request, by slug. */
const knownStacks: Readonly<Record<string, { name: string; skillCount: number }>> = {
  gstack: { name: "gstack", skillCount: 28 },
};

export const skills = defineModule(
  "skills",
  {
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
        const now = Date.now();
        ctx.db.patch("skills", args.skillId, { status: "installed", installedAt: now, updatedAt: now });
        return null;
      },
    }),
    uninstall: mutation({
      args: { skillId: id("skills") },
      handler(ctx, args) {
        orgDoc(ctx, "skills", args.skillId);
        ctx.db.patch("skills", args.skillId, { status: "available", updatedAt: Date.now() });
        return null;
      },
    }),
    // The skill library
    list: query({
      args: { search: optional(text) },
      handler(ctx, args) {
        const words = (args.search ?? "").trim().toLowerCase();
        return catalogRows(ctx).filter((s) => words === "" || searchText(s).includes(words));
      },
    }),
    listBundles: query((ctx) =>
      orgRows(ctx, "skillBundles").map((b) => {
        const slugs = b.skillSlugs as string[];
        const on = catalogRows(ctx).filter((s) => slugs.includes(s.slug as string) && s.status === "installed").length;
        const { bundleId, name, description, authorName, authorRole, isVerified, gradient } = b;
        return { id: bundleId, name, description, authorName, authorRole, isVerified, gradient, skillCount: slugs.length, installedCount: on };
      }),
    ),
    countInstalled: query((ctx) => catalogRows(ctx).filter((s) => s.status === "installed" || s.status === "disabled").length),
    seed: mutation((ctx) => {
      addCatalogSkills(ctx.db, requireOrg(ctx), catalogSkills, Date.now());
      return null;
    }),
    seedHermesSkills: mutation((ctx) => {
      const added = addCatalogSkills(ctx.db, requireOrg(ctx), hermesSkills, Date.now());
      return { added, total: catalogRows(ctx).length };
    }),
    toggleEnabled: mutation({
      args: { skillId: id("skills") },
      handler(ctx, args) {
        const skill = orgDoc(ctx, "skills", args.skillId);
        if (skill.status !== "installed" && skill.status !== "disabled") throw new Error("Install the skill before enabling or disabling it");
        ctx.db.patch("skills", args.skillId, { status: skill.status === "installed" ? "disabled" : "installed", updatedAt: Date.now() });
        return null;
      },
    }),
    installBundle: mutation({
      args: { bundleId: text },
      handler(ctx, args) {
        const bundle = orgRows(ctx, "skillBundles").find((b) => b.bundleId === args.bundleId);
        if (!bundle) throw new Error(`Unknown bundle: ${args.bundleId}`);
        const slugs = bundle.skillSlugs as string[];
        if (slugs.length === 0) throw new Error(`${bundle.name as string} is not available yet`);
        const now = Date.now();
        const open = catalogRows(ctx).filter((s) => slugs.includes(s.slug as string) && s.status === "available");
        for (const s of open) ctx.db.patch("skills", s._id, { status: "installed", installedAt: now, updatedAt: now, proposed: false });
        return { installed: open.length };
      },
    }),
    linkAgent: mutation({
      args: { skillId: id("skills"), agentId: text },
      handler(ctx, args) {
        orgDoc(ctx, "skills", args.skillId);
        if (!orgRows(ctx, "agents").some((a) => a.agentId === args.agentId)) throw new Error(`Agent ${args.agentId} not found`);
        ctx.db.patch("skills", args.skillId, { installedAgentId: args.agentId });
        return null;
      },
    }),
  },
  seedSkills,
);

// The skill library: the catalog rows (the settings page's agent stacks have no display name), oldest first.
function catalogRows(ctx: Ctx): Doc[] {
  return orgRows(ctx, "skills")
    .filter((s) => typeof s.displayName === "string")
    .sort((a, b) => a._creationTime - b._creationTime);
}

const searchText = (s: Doc) => [s.displayName, s.description, ...((s.tags as string[] | undefined) ?? [])].join(" ").toLowerCase();
