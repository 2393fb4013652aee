import { seedCompetitors } from "../seed/competitors";
import type { Doc } from "../store";
import { boolean, id, list, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// Tracked competitors. The crawl is a stand-in: it writes a summary of
// changes and a battle card made from the competitor's own fields.

export function standInBattleCard(c: Doc): string {
  const pages = Array.isArray(c.trackPages) ? c.trackPages.length : 0;
  return [
    `# ${String(c.name)}`,
    `Monitored at \`${String(c.domain)}\`${pages > 0 ? ` and ${pages} more page${pages === 1 ? "" : "s"}` : ""}.`,
    "## Snapshot",
    "| Area | Them | Us |",
    "|---|---|---|",
    `| Pricing page | ${c.pricingUrl ? "tracked" : "not tracked"} | public |`,
    "| Support | email | **chat and email** |",
    "---",
    "## Talk track",
    "- Lead with *setup in a day*",
    "- Ask what their current checkout costs per order",
  ].join("\n");
}

export const competitors = defineModule(
  "competitors",
  {
    list: query((ctx) => orgRows(ctx, "competitors").sort((a, b) => a._creationTime - b._creationTime)),
    create: mutation({
      args: { name: text, domain: text, pricingUrl: optional(text), trackPages: optional(list(text)), enabled: boolean },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const { name, domain, pricingUrl, trackPages, enabled } = args;
        return ctx.db.insert("competitors", { organizationId, name, domain, pricingUrl, trackPages, enabled });
      },
    }),
    update: mutation({
      args: { id: id("competitors"), enabled: boolean },
      handler(ctx, args) {
        orgDoc(ctx, "competitors", args.id);
        ctx.db.patch("competitors", args.id, { enabled: args.enabled });
        return null;
      },
    }),
    triggerCrawl: mutation({
      args: { id: id("competitors") },
      handler(ctx, args) {
        const c = orgDoc(ctx, "competitors", args.id);
        const at = Date.now();
        ctx.db.patch("competitors", args.id, {
          lastCrawledAt: at,
          lastChanges: c.lastCrawledAt === undefined ? "First crawl: pricing and tracked pages captured" : "No changes since the last crawl",
          battleCard: standInBattleCard(c),
          battleCardUpdatedAt: at,
        });
        return null;
      },
    }),
    remove: mutation({
      args: { id: id("competitors") },
      handler(ctx, args) {
        orgDoc(ctx, "competitors", args.id);
        ctx.db.delete("competitors", args.id);
        return null;
      },
    }),
  },
  seedCompetitors,
);
