import type { SeedContext } from "./context";

const hour = 3_600_000;

export const acmeBattleCard = [
  "# Acme Commerce",
  "## Positioning",
  "Acme sells to **mid-market** retailers and leads with *integrations*.",
  "---",
  "### Pricing",
  "| Plan | Price | Stores |",
  "|:-----|------:|:------:|",
  "| Basic | $39 | 1 |",
  "| Plus | $99 | 5 |",
  "",
  "## Where we win",
  "- Faster checkout (`p95` under 300 ms)",
  "- Simpler pricing: no **transaction fees**",
  "- Support replies within one hour",
  "***",
  "Talk track: lead with *setup in a day*.",
].join("\n");

/** Competitors with and without battle cards, one disabled, one card with a pipe table. */
export function seedCompetitors({ db, organizationId, now }: SeedContext): void {
  db.insert("competitors", {
    organizationId,
    name: "Acme Commerce",
    domain: "acme-commerce.test",
    pricingUrl: "https://acme-commerce.test/pricing",
    trackPages: ["https://acme-commerce.test/features", "https://acme-commerce.test/changelog"],
    enabled: true,
    lastCrawledAt: now - 5 * hour,
    lastChanges: "Plus plan raised from $89 to $99; new Shopify importer announced",
    battleCard: acmeBattleCard,
    battleCardUpdatedAt: now - 5 * hour,
  });
  db.insert("competitors", {
    organizationId,
    name: "Shoplane",
    domain: "shoplane.test",
    trackPages: ["https://shoplane.test/blog"],
    enabled: true,
    lastCrawledAt: now - 30 * hour,
    lastChanges: "No changes since the last crawl",
    battleCard: "## Shoplane\nCheap and simple; *no* multi-store support.\n- Wins on price\n- Loses on scale",
    battleCardUpdatedAt: now - 30 * hour,
  });
  db.insert("competitors", { organizationId, name: "Retailry", domain: "retailry.test", enabled: true });
  db.insert("competitors", {
    organizationId,
    name: "Old Rival",
    domain: "oldrival.test",
    pricingUrl: "https://oldrival.test/plans",
    enabled: false,
    lastCrawledAt: now - 400 * hour,
  });
}
