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
    {
      title: "[API] Rate-limit the public endpoints",
      status: "todo",
      priority: "high",
      assignedTo: "kavi",
      tags: ["api", "security"],
      riskLevel: "dangerous",
      riskReason: "Touches the production gateway configuration",
    },
    {
      title: "Nightly dependency audit",
      status: "todo",
      priority: "low",
      tags: ["maintenance"],
      schedule: { type: "recurring", intervalMinutes: 1440, nextRunAt: now + 6 * hour, runCount: 12, enabled: true },
    },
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
    {
      title: "Fix [flaky] payment webhook retries",
      status: "in_progress",
      priority: "urgent",
      assignedTo: "kavi",
      escalationDepth: 3,
      riskLevel: "review_required",
      riskReason: "Changes the retry policy for live payments",
    },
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

// The home dashboards' history: times on the seeded tasks, the live task
// assigned by document id too, a question waiting for the user, and a month
// of earlier work spread over the agents (some assigned only by document id).
const historyTitles = [
  "Write the changelog for the release",
  "Fix the flaky payment webhook test",
  "Draft the pricing page copy",
  "Profile the slow search query",
  "Add retries to the mail sender",
  "Review the auth middleware change",
  "Summarise competitor launch notes",
  "Upgrade the charting library",
  "Design the empty states for reports",
  "Clean up unused feature flags",
];

export function seedTaskHistory({ db, organizationId, agents, projects, tasks, now }: SeedContext): void {
  const ages: Record<string, number> = {
    backlog: 3 * day,
    todo: 2 * day,
    bidding: 20 * hour,
    in_progress: 20 * minute,
    testing: 6 * hour,
    review: 5 * hour,
    review_required: 4 * hour,
    done: 26 * hour,
    failed: 2 * day,
    cancelled: 5 * day,
  };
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

// The devices page's in-flight list: a mission in its rounds on the busy
// machine and a continuous task that has not counted a round yet.
export function seedInFlightRounds({ db, organizationId, now }: SeedContext): void {
  const base = { organizationId, priority: "medium", tags: [], createdBy: "human", createdAt: now - 3 * hour };
  db.insert("tasks", {
    ...base,
    title: "Harden the sync protocol",
    description: "Iterate until the fuzzer finds nothing.",
    status: "in_progress",
    taskType: "mission",
    assignedTo: "sol",
    targetDeviceId: "ci-runner",
    executionLockedBy: "ci-runner",
    autoIterateCount: 2,
    autoIterateMax: 5,
    // older than the board's own work, so the home pages' newest task stays theirs
    updatedAt: now - 2 * hour,
  });
  db.insert("tasks", {
    ...base,
    title: "Watch the error budget",
    description: "Keep the error budget above 99.5%.",
    status: "todo",
    taskType: "continuous",
    assignedTo: "juno",
    updatedAt: now - 2 * hour - minute,
  });
}
