import type { SeedContext } from "./context";

const day = 86_400_000;

/** Website sources in every status. */
export function seedKnowledgeSources({ db, organizationId, now }: SeedContext): void {
  const rows = [
    {
      name: "Northwind Docs",
      url: "https://docs.northwind.test",
      sourceType: "docs",
      status: "completed",
      pagesIndexed: 128,
      lastCrawledAt: now - 2 * day,
      maxPages: 200,
      autoRefresh: true,
      refreshIntervalDays: 7,
    },
    {
      name: "Help Center",
      url: "https://help.northwind.test",
      sourceType: "knowledgebase",
      status: "crawling",
      pagesIndexed: 40,
      lastCrawledAt: now - 9 * day,
      maxPages: 100,
      autoRefresh: false,
    },
    { name: "Marketing site", url: "https://northwind.test", sourceType: "website", status: "pending", maxPages: 50, autoRefresh: false },
    {
      name: "Partner API reference",
      url: "https://partners.northwind.test/api",
      sourceType: "api_docs",
      status: "failed",
      lastCrawledAt: now - day,
      maxPages: 50,
      crawlPattern: "/api/*",
      autoRefresh: false,
    },
    {
      name: "Old blog",
      url: "https://blog.northwind.test",
      sourceType: "website",
      status: "paused",
      pagesIndexed: 12,
      lastCrawledAt: now - 40 * day,
      maxPages: 25,
      autoRefresh: true,
      refreshIntervalDays: 30,
    },
  ];
  for (const row of rows) db.insert("knowledgeSources", { organizationId, ...row });
}

/** How many pages the active crawls have found so far. */
export function seedCrawlProgress({ db, organizationId }: SeedContext): void {
  const found: Record<string, number> = { "Help Center": 100, "Northwind Docs": 128 };
  for (const s of db.all("knowledgeSources")) {
    if (s.organizationId === organizationId && found[String(s.name)] !== undefined) db.patch("knowledgeSources", s._id, { pagesFound: found[String(s.name)] });
  }
}
