import { minute, type SeedContext } from "./context";
import type { Store } from "../store";

const day = 24 * 60 * minute;

/** A catalog skill as the service stores it. */
export interface CatalogSkill {
  slug: string;
  displayName: string;
  description: string;
  icon: string;
  category: string;
  tags: string[];
  source: string;
  author: string;
  installCommand?: string;
}

/** What `skills.seed` puts in an organisation's catalog. */
export const catalogSkills: readonly CatalogSkill[] = [
  {
    slug: "github-mcp",
    displayName: "GitHub MCP",
    description: "Read issues, pull requests and code search through the GitHub MCP server.",
    icon: "🐙",
    category: "mcp-servers",
    tags: ["git", "code", "issues", "review", "ci"],
    source: "official",
    author: "GitHub",
    installCommand: "npx -y @modelcontextprotocol/server-github",
  },
  {
    slug: "postgres-mcp",
    displayName: "Postgres MCP",
    description: "Query a Postgres database read-only through an MCP server.",
    icon: "🐘",
    category: "mcp-servers",
    tags: ["database", "sql", "analytics"],
    source: "community",
    author: "Data Guild",
    installCommand: "npx -y @modelcontextprotocol/server-postgres",
  },
  {
    slug: "browser-mcp",
    displayName: "Browser MCP",
    description: "Drive a headless browser as an MCP server.",
    icon: "🧭",
    category: "mcp-servers",
    tags: ["browser", "web"],
    source: "community",
    author: "Open Tools",
  },
  {
    slug: "pdf.Tools",
    displayName: "PDF Tools",
    description: "Split, merge and extract text from PDF files.",
    icon: "📄",
    category: "documents",
    tags: ["pdf", "documents", "extraction", "ocr", "merge", "split"],
    source: "official",
    author: "Druvo",
  },
  {
    slug: "seo-audit",
    displayName: "SEO Audit",
    description: "Crawl a site and report broken links, titles and speed.",
    icon: "🔎",
    category: "marketing",
    tags: ["seo", "web", "audit"],
    source: "community",
    author: "Growth Lab",
  },
  {
    slug: "changelog-writer",
    displayName: "Changelog Writer",
    description: "Turn merged pull requests into release notes.",
    icon: "📝",
    category: "writing",
    tags: ["release", "writing"],
    source: "official",
    author: "Druvo",
  },
  {
    slug: "invoice-parser",
    displayName: "Invoice Parser",
    description: "Read supplier invoices into structured rows.",
    icon: "🧾",
    category: "finance",
    tags: ["finance", "ocr"],
    source: "community",
    author: "Ledgerly",
  },
];

/** What `skills.seedHermesSkills` adds from the runtime's catalog, once. */
export const hermesSkills: readonly CatalogSkill[] = [
  {
    slug: "hermes-web-research",
    displayName: "Web Research",
    description: "Search the web and summarise sources with citations.",
    icon: "🌐",
    category: "research",
    tags: ["research", "web"],
    source: "official",
    author: "Hermes",
  },
  {
    slug: "hermes-spreadsheet",
    displayName: "Spreadsheet Analyst",
    description: "Load CSV and spreadsheet files and answer questions about them.",
    icon: "📊",
    category: "data",
    tags: ["data", "csv"],
    source: "official",
    author: "Hermes",
  },
];

/** Inserts each catalog skill whose slug the organisation lacks; answers how many were added. */
export function addCatalogSkills(db: Store, organizationId: string, skills: readonly CatalogSkill[], now: number): number {
  const have = new Set(
    db
      .all("skills")
      .filter((s) => s.organizationId === organizationId)
      .map((s) => s.slug),
  );
  let added = 0;
  for (const skill of skills) {
    if (have.has(skill.slug)) continue;
    db.insert("skills", { organizationId, ...skill, status: "available", updatedAt: now });
    added += 1;
  }
  return added;
}

/**
 * Northwind's skill library: the catalog with two skills installed (the
 * older first) and one disabled, two skills its agents proposed, and four
 * bundles: two ready, one with a skill already on, one coming soon.
 */
export function seedSkills({ db, organizationId, now }: SeedContext): void {
  addCatalogSkills(db, organizationId, catalogSkills, now - 30 * day);
  const bySlug = (slug: string) => db.all("skills").find((s) => s.organizationId === organizationId && s.slug === slug)!;
  db.patch("skills", bySlug("changelog-writer")._id, { status: "installed", installedAt: now - 9 * day, installedAgentId: "kavi" });
  db.patch("skills", bySlug("invoice-parser")._id, { status: "installed", updatedAt: now - 2 * day });
  db.patch("skills", bySlug("seo-audit")._id, { status: "disabled", installedAt: now - 4 * day });
  for (const [slug, displayName, description, icon] of [
    ["lighthouse-runner", "Lighthouse Runner", "Proposed by Mira: score every landing page on each deploy.", "🚦"],
    ["sentry-triage", "Sentry Triage", "Proposed by Juno: group new Sentry errors into tasks.", "🚨"],
  ] as const) {
    db.insert("skills", {
      organizationId,
      slug,
      displayName,
      description,
      icon,
      category: "quality",
      tags: ["proposed"],
      source: "agent",
      author: "your agents",
      status: "available",
      proposed: true,
      updatedAt: now - day,
    });
  }
  const bundles = [
    {
      bundleId: "dev-stack",
      name: "Developer stack",
      description: "Code search, issues and database access for engineering agents.",
      authorName: "Druvo Team",
      authorRole: "Curators",
      isVerified: true,
      skillSlugs: ["github-mcp", "postgres-mcp", "browser-mcp"],
      gradient: "bundle-ocean",
    },
    {
      bundleId: "content-pack",
      name: "Content pack",
      description: "Research, writing and release notes.",
      authorName: "Growth Lab",
      authorRole: "Partner",
      isVerified: false,
      skillSlugs: ["changelog-writer", "seo-audit"],
      gradient: "bundle-sunset",
    },
    {
      bundleId: "docs-pack",
      name: "Paperwork pack",
      description: "Everything for PDFs.",
      authorName: "Ledgerly",
      authorRole: "Partner",
      isVerified: true,
      skillSlugs: ["pdf.Tools"],
      gradient: "bundle-forest",
    },
    {
      bundleId: "sales-pack",
      name: "Sales pack",
      description: "CRM enrichment and outreach, arriving soon.",
      authorName: "Druvo Team",
      authorRole: "Curators",
      isVerified: true,
      skillSlugs: [],
      gradient: "bundle-night",
    },
  ];
  for (const b of bundles) db.insert("skillBundles", { organizationId, ...b });
}
