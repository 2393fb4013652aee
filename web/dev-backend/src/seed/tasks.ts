import type { Store } from "../store";
import { minute, type SeedContext } from "./context";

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

// The home dashboards' history: times on the seeded tasks, the live task
// assigned by document id too, a question waiting for the user, and a month
// of earlier work spread over the agents (some assigned only by document id).
const hour = 60 * minute;
const day = 24 * hour;

const historyTitles = [
  "Write the changelog for the release", "Fix the flaky payment webhook test", "Draft the pricing page copy",
  "Profile the slow search query", "Add retries to the mail sender", "Review the auth middleware change",
  "Summarise competitor launch notes", "Upgrade the charting library", "Design the empty states for reports",
  "Clean up unused feature flags",
];

export function seedTaskHistory({ db, organizationId, agents, projects, tasks, now }: SeedContext): void {
  const ages: Record<string, number> = { backlog: 3 * day, todo: 2 * day, bidding: 20 * hour, in_progress: 20 * minute, testing: 6 * hour, review: 5 * hour, review_required: 4 * hour, done: 26 * hour, failed: 2 * day, cancelled: 5 * day };
  for (const [status, id] of Object.entries(tasks)) {
    const row = db.get("tasks", id);
    if (!row) continue;
    const createdAt = now - (ages[status] ?? day);
    const fields: Record<string, unknown> = { createdAt };
    if (status === "done") fields.completedAt = createdAt + 2 * hour + 5 * minute;
    if (status === "in_progress" && agents.kavi) fields.assignedAgent = agents.kavi;
    if (status === "testing") fields.hasPendingQuestion = true;
    db.patch("tasks", id, fields);
  }
  const crew = ["kavi", "rhea", "vudezu", "sol", "mira", "juno"];
  for (let i = 0; i < 36; i++) {
    const agentId = crew[i % crew.length]!;
    const createdAt = now - (i * 20 + 7) * hour;
    const failed = i % 9 === 4;
    const byDocumentId = i % 4 === 3;
    const completedAt = createdAt + (25 + ((i * 37) % 300)) * minute;
    db.insert("tasks", {
      organizationId,
      title: `${historyTitles[i % historyTitles.length]}${i >= historyTitles.length ? ` (${Math.floor(i / historyTitles.length) + 1})` : ""}`,
      description: "From the last month's work.",
      status: failed ? "failed" : "done",
      priority: "medium",
      taskType: "feature",
      tags: [],
      ...(byDocumentId ? { assignedAgent: agents[agentId] } : { assignedTo: agentId }),
      createdBy: "human",
      projectId: projects.storefront,
      targetDeviceId: "any",
      createdAt,
      updatedAt: completedAt,
      completedAt: failed ? undefined : completedAt,
    });
  }
}
