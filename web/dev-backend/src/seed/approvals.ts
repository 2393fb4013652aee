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
