import type { SeedContext } from "./context";

/** A pending plan for the task waiting for review, and an approved deploy. */
export function seedApprovals({ db, organizationId, tasks }: SeedContext): void {
  db.insert("approvals", {
    organizationId,
    type: "plan",
    status: "pending",
    title: "Plan: add the composite index",
    priority: "high",
    content: "1. Add an index on (orgId, createdAt).\n2. Backfill.\n3. Switch the query.",
    proposedAction: "Add a composite index to the tasks table",
    taskId: tasks.review_required,
  });
  db.insert("approvals", {
    organizationId,
    type: "deploy",
    status: "approved",
    title: "Deploy dark mode",
    content: "Deploy to production.",
    proposedAction: "Deploy",
    taskId: tasks.done,
    responseNote: "Looks good",
  });
}

const minute = 60_000;
const hour = 60 * minute;

const stepPlan =
  "## Rollout plan\n\n1. **Set up the feature flag**\n2. Migrate the billing tables\n   Runs in batches of 10k rows.\n3. Switch the read path\n4. Remove the old columns";

const checkoutDiff = [
  "diff --git a/src/checkout/retry.ts b/src/checkout/retry.ts",
  "index 3f2a1c0..8d9e4b7 100644",
  "--- a/src/checkout/retry.ts",
  "+++ b/src/checkout/retry.ts",
  "@@ -10,6 +10,8 @@ export function retryPolicy(attempt: number) {",
  "   const base = 200;",
  "-  const delay = base * attempt;",
  "+  const capped = Math.min(attempt, 6);",
  "+  const delay = base * 2 ** capped;",
  "+  // jitter keeps the retries of many clients apart",
  "   return delay + Math.random() * base;",
  " }",
].join("\n");

const deployCode = 'export const release = {\n  service: "storefront",\n  image: "storefront:2026.12.16",\n  replicas: 4,\n};\n';

/** The inbox: every kind, content type and status, with costs, retries, expiry, metadata and a decision taken in Telegram. */
export function seedInboxApprovals({ db, organizationId, tasks, now }: SeedContext): void {
  const rows: Array<Record<string, unknown>> = [
    {
      type: "plan",
      status: "pending",
      priority: "high",
      title: "Plan: split the billing tables",
      description: "Four steps to move billing onto its own tables",
      content: stepPlan,
      contentType: "markdown",
      taskId: tasks.in_progress,
      requestedBy: "kavi",
      estimatedCostUsd: 1.8734,
      createdAt: now - 25 * minute,
    },
    {
      type: "pr",
      status: "pending",
      priority: "normal",
      title: "Cap the checkout retry delay",
      description: "Exponential back-off with jitter",
      content: checkoutDiff,
      contentType: "diff",
      requestedBy: "sol",
      retryCount: 2,
      createdAt: now - 45 * minute,
    },
    {
      type: "deploy",
      status: "pending",
      priority: "high",
      title: "Deploy storefront 2026.12.16",
      description: "Four replicas of the new image",
      content: deployCode,
      contentType: "code",
      requestedBy: "system",
      expiresAt: now + 2 * hour,
      metadata: { environment: "production", region: "eu-west-1" },
      createdAt: now - 70 * minute,
    },
    {
      type: "expense",
      status: "pending",
      priority: "low",
      title: "Buy a load-testing plan",
      content: '{"vendor":"loadlab","plan":"team","monthlyUsd":49}',
      contentType: "json",
      requestedBy: "juno",
      estimatedCostUsd: 49,
      createdAt: now - 90 * minute,
    },
    {
      type: "access",
      status: "approved",
      priority: "normal",
      title: "Read access to the analytics warehouse",
      description: "For the weekly usage report",
      content: "Grant read on analytics.* to the reporting agent.",
      contentType: "text",
      requestedBy: "rhea",
      respondedBy: "human-telegram",
      respondedVia: "telegram",
      respondedAt: now - 3 * hour,
      responseNote: "Read only, please",
      createdAt: now - 5 * hour,
    },
    {
      type: "decision",
      status: "changes_requested",
      priority: "normal",
      title: "Pick the export format",
      content: "CSV or XLSX?",
      requestedBy: "rhea",
      respondedBy: "human-slack",
      respondedVia: "slack",
      respondedAt: now - 6 * hour,
      responseNote: "Offer both",
      createdAt: now - 7 * hour,
    },
    {
      type: "other",
      status: "expired",
      priority: "urgent",
      title: "Rotate the signing key",
      content: "The staging signing key is 400 days old.",
      requestedBy: "system",
      expiresAt: now - 24 * hour,
      createdAt: now - 30 * hour,
    },
    {
      type: "pr",
      status: "rejected",
      priority: "normal",
      title: "Drop the legacy admin",
      content: "Removes the legacy admin project.",
      requestedBy: "kavi",
      respondedBy: "human",
      respondedAt: now - 26 * hour,
      responseNote: "Not this quarter",
      createdAt: now - 28 * hour,
    },
  ];
  for (const row of rows) db.insert("approvals", { organizationId, ...row, updatedAt: row.respondedAt ?? row.createdAt });
}
