import type { SeedContext } from "./context";

const day = 86_400_000;

/** What the agents remember, searched by unified search. */
export function seedAgentMemories({ db, organizationId, now }: SeedContext): void {
  const rows: [string, string][] = [
    ["kavi", "The billing tests need the Postgres container running before they start."],
    ["kavi", "Checkout pricing is cached for 5 minutes at the edge; purge after price changes."],
    ["rhea", "Olivia prefers screenshots in every UI review."],
    ["sol", "Acme Commerce raised its Plus plan price to $99 in the last crawl."],
    ["vudezu", "Releases ship on Tuesdays; avoid scheduling migrations on Monday evening."],
    ["sol", "Shoplane has no multi-store support; mention it in pricing talks."],
  ];
  rows.forEach(([agentId, content], i) => {
    db.insert("agentMemories", { organizationId, agentId, content, createdAt: now - (i + 1) * day });
  });
}
