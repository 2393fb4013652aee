import type { SeedContext } from "./context";

const hour = 3_600_000;
const day = 24 * hour;

// [type, title, summary, content, tags, domain, sourceUrl, createdBy, age]
type EntrySeed = [string, string, string, string, string[], string | undefined, string | undefined, string, number];

const entries: EntrySeed[] = [
  ["doc", "Product overview", "What Northwind sells and to whom", "Northwind Labs builds a storefront platform for small retailers.\n\nCore pieces:\n- Storefront (web shop)\n- Billing Service\n- Support inbox", ["product", "overview"], "content", "https://docs.northwind.test/overview", "human", 40 * day],
  ["doc", "Refund policy", "Customer refunds within 30 days", "Refunds are granted within 30 days of purchase.\nAfter 30 days, offer store credit.\nNever refund shipping on opened items.", ["support", "policy", "refunds"], "support", "https://help.northwind.test/refunds", "kavi", 12 * day],
  ["decision", "Use Postgres for billing", "Why billing moved off the document store", "Decision: billing data lives in Postgres.\nReason: we need transactions across invoices and payments.\nRevisit: when invoice volume passes 10M rows.", ["billing", "database"], "code", undefined, "human", 30 * day],
  ["decision", "Weekly release train", "Ship every Tuesday", "We release every Tuesday at 10:00 UTC.\nHotfixes may ship any day with a lead's approval.", ["release"], undefined, undefined, "vudezu", 20 * day],
  ["process", "Release checklist", "Steps before each release", "1. Freeze main on Monday evening.\n2. Run the full test suite.\n3. Tag the release.\n4. Deploy to staging, then production.\n5. Post the changelog.", ["release", "checklist"], "code", "obsidian://open?vault=Northwind&file=Processes%2FRelease%20checklist", "human", 6 * day],
  ["process", "Support escalation", "When to hand a ticket to engineering", "Escalate when:\n- the customer reports data loss\n- a payment failed twice\n- the issue blocks checkout\n\nTag the ticket `escalated` and post in #support-eng.", ["support", "escalation"], "support", undefined, "human", 9 * day],
  ["brand", "Voice and tone", "How we write", "Plain words, short sentences.\nWe say \"you\", never \"the user\".\nNo exclamation marks in error messages.", ["writing", "brand"], "content", "obsidian://open?vault=Northwind&file=Brand%2FVoice", "human", 50 * day],
  ["brand", "Logo usage", "Clear space and colours", "Keep clear space equal to the height of the N around the logo.\nUse ink on cream, or cream on ink.", ["brand", "design"], "content", undefined, "rhea", 70 * day],
  ["api", "Storefront REST API", "Endpoints and authentication", "Base URL: https://api.northwind.test/v2\nAuthentication: bearer token per store.\nRate limit: 600 requests per minute.", ["api", "storefront"], "code", "https://docs.northwind.test/api", "human", 3 * day],
  ["api", "Webhook events", "Events the platform sends", "order.created, order.paid, order.refunded, customer.created.\nEach delivery carries a signature header.", ["api", "webhooks"], "code", "https://docs.northwind.test/webhooks", "sol", 15 * day],
  ["architecture", "System architecture", "Services and how they talk", "Storefront (Next.js) -> API gateway -> Billing Service (Go) and Catalog Service (Node).\nEvents flow through a queue; the search index is rebuilt nightly.", ["architecture", "services"], "code", undefined, "vudezu", 25 * day],
  ["architecture", "Caching strategy", "What we cache and for how long", "Product pages: 5 minutes at the edge.\nCart: never cached.\nPrices: invalidated on every catalog write.", ["performance", "cache"], "code", "obsidian://open?vault=Northwind&file=Architecture%2FCaching", "human", 2 * day],
  ["onboarding", "First week for engineers", "Accounts, repos and the first task", "Day 1: accounts and laptop.\nDay 2: clone Storefront and Billing Service.\nDay 3: pair on a small bug.\nBy Friday: ship one change.", ["onboarding", "engineering"], "code", undefined, "human", 60 * day],
  ["onboarding", "Support onboarding", "How new support staff get started", "Shadow two shifts, then answer tickets with review for a week.", ["onboarding", "support"], "support", undefined, "human", 45 * day],
  ["doc", "Pricing tiers", "Starter, Growth and Scale", "Starter: $29/month, one store.\nGrowth: $79/month, three stores.\nScale: custom pricing.", ["pricing"], "content", "https://northwind.test/pricing", "human", 4 * day],
  ["doc", "Support macros", "Canned replies for common questions", "Shipping delay, password reset, refund status, invoice copy.", ["support", "macros"], "support", undefined, "rhea", 8 * hour],
  ["memo", "Q3 planning notes", "", "Untyped note from an old import: themes for the quarter.", [], undefined, undefined, "import", 90 * day],
];

/** Knowledge entries of every type and domain, three from the Obsidian vault, one of an unknown type. */
export function seedKnowledge({ db, organizationId, now }: SeedContext): void {
  entries.forEach(([type, title, summary, content, tags, domain, sourceUrl, createdBy, age]) => {
    db.insert("knowledgeEntries", {
      organizationId,
      type,
      title,
      summary: summary || undefined,
      content,
      tags,
      domain,
      sourceUrl,
      createdBy,
      updatedAt: now - age,
    });
  });
}

/** The defaults "Seed Defaults" adds when they are missing. */
export const defaultEntries: readonly { type: string; title: string; summary: string; content: string; tags: string[] }[] = [
  { type: "process", title: "Code review guidelines", summary: "What reviewers look for", content: "Small changes, tests with every fix, no unrelated edits.", tags: ["review", "engineering"] },
  { type: "brand", title: "Brand basics", summary: "Name, colours and voice", content: "Write Northwind Labs in full on first use; ink on cream.", tags: ["brand"] },
  { type: "onboarding", title: "Agent onboarding", summary: "What every new agent reads first", content: "Read the product overview, the release checklist and the escalation process.", tags: ["onboarding", "agents"] },
];
