import type { Store } from "../store";
import { minute } from "./context";

const taskSeeds: Array<[string, string, string, string]> = [
  // title, status, priority, assigned agent
  ["Triage flaky checkout test", "backlog", "low", ""],
  ["Add CSV export to the reports page", "todo", "medium", "kavi"],
  ["Pick an agent for the billing refactor", "bidding", "high", ""],
  ["Migrate settings page to the new API", "in_progress", "high", "kavi"],
  ["Load-test the sync endpoint", "testing", "medium", "sol"],
  ["Review the onboarding copy changes", "review", "medium", "rhea"],
  ["Approve the database index plan", "review_required", "urgent", "vudezu"],
  ["Ship dark mode for the dashboard", "done", "medium", "kavi"],
  ["Rotate the staging deploy keys", "failed", "high", "sol"],
  ["Prototype the voice assistant", "cancelled", "low", ""],
];

/** One task in every status, all in the given project; answers their ids by status. */
export function seedTasks(db: Store, organizationId: string, projectId: string, now: number): Record<string, string> {
  const ids: Record<string, string> = {};
  taskSeeds.forEach(([title, status, priority, assignedTo], i) => {
    ids[status] = db.insert("tasks", {
      organizationId,
      title,
      description: `${title}.`,
      status,
      priority,
      taskType: "feature",
      tags: [],
      assignedTo: assignedTo || undefined,
      createdBy: "human",
      projectId,
      targetDeviceId: "any",
      updatedAt: now - (taskSeeds.length - i) * minute,
    });
  });
  return ids;
}
