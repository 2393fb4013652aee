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

// The task board: cards showing every badge, and volume for benchmarks.

const hour = 60 * minute;
const day = 24 * hour;

/** Tasks that between them show every card badge: tags, risk, schedules, parallel tracks, escalation, persistence, a lock, a Linear link, an archived project. */
export function seedBoardTasks({ db, organizationId, projects, now }: SeedContext): void {
  const legacy = db.find("projects", (p) => p.organizationId === organizationId && p.slug === "legacy-admin")?._id;
  const rows: Array<Record<string, unknown>> = [
    { title: "[API] Rate-limit the public endpoints", status: "todo", priority: "high", assignedTo: "kavi", tags: ["api", "security"], riskLevel: "dangerous", riskReason: "Touches the production gateway configuration" },
    { title: "Nightly dependency audit", status: "todo", priority: "low", tags: ["maintenance"], schedule: { type: "recurring", intervalMinutes: 1440, nextRunAt: now + 6 * hour, runCount: 12, enabled: true } },
    { title: "Publish the spring release notes", status: "backlog", priority: "medium", tags: ["docs"], scheduledAt: now + 2 * day },
    {
      title: "Rebuild the search index",
      status: "in_progress",
      priority: "medium",
      assignedTo: "sol",
      executionMode: "collaborative",
      parallelStatus: "executing",
      tracks: [{ status: "completed" }, { status: "completed" }, { status: "running" }],
    },
    { title: "Fix [flaky] payment webhook retries", status: "in_progress", priority: "urgent", assignedTo: "kavi", escalationDepth: 3, riskLevel: "review_required", riskReason: "Changes the retry policy for live payments" },
    { title: "Keep the docs site in sync", status: "in_progress", priority: "low", assignedTo: "rhea", persistent: true, persistentCycleCount: 4 },
    { title: "Upgrade the build toolchain", status: "todo", priority: "medium", executionLockedBy: "executor:build-box" },
    {
      title: "Customer can't reset password",
      status: "review",
      priority: "urgent",
      assignedTo: "rhea",
      tags: ["support"],
      externalUrl: "https://linear.app/northwind/issue/NW-142",
      externalSource: "linear",
      updatedAt: now - 3 * day,
      createdAt: now - 5 * day,
    },
    { title: "Checkout times out under load", status: "review", priority: "high", assignedTo: "sol", escalationDepth: 5, updatedAt: now - day },
    { title: "Retire the old admin login", status: "done", priority: "low", projectId: legacy },
  ];
  rows.forEach((row, i) => {
    db.insert("tasks", {
      organizationId,
      description: `${String(row.title)}.`,
      taskType: "feature",
      tags: [],
      createdBy: "human",
      projectId: i % 2 === 0 ? projects.storefront : projects["billing-service"],
      targetDeviceId: "any",
      createdAt: now - (rows.length - i) * hour,
      updatedAt: now - (rows.length - i) * 10 * minute,
      ...row,
    });
  });
}

const volumeStatuses = ["backlog", "todo", "in_progress", "testing", "review", "done"] as const;
const volumePriorities = ["low", "medium", "high", "urgent"] as const;

/** `count` more tasks of the organisation, spread over the board's states; answers their ids. */
export function seedTaskVolume(db: Store, organizationId: string, count: number, now: number): string[] {
  return Array.from({ length: count }, (_, i) =>
    db.insert("tasks", {
      organizationId,
      title: `Volume task ${i + 1}`,
      description: `Volume task ${i + 1}.`,
      status: volumeStatuses[i % volumeStatuses.length],
      priority: volumePriorities[i % volumePriorities.length],
      taskType: "feature",
      tags: [],
      createdBy: "human",
      targetDeviceId: "any",
      createdAt: now - i * minute,
      updatedAt: now - i * minute,
    }),
  );
}
