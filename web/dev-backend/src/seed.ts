import { hashPassword } from "./auth";
import { seedShellRecords } from "./functions/shell";
import type { Store } from "./store";

/** The password of every seeded person. */
export const SEED_PASSWORD = "Druvo-dev-1!";

export const seedPeople = [
  { name: "Olivia Owner", email: "olivia@northwind.test", role: "owner", isSuperAdmin: true },
  { name: "Adam Admin", email: "adam@northwind.test", role: "admin", isSuperAdmin: false },
  { name: "Mia Member", email: "mia@northwind.test", role: "member", isSuperAdmin: false },
  { name: "Victor Viewer", email: "victor@northwind.test", role: "viewer", isSuperAdmin: false },
] as const;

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

// A realistic organisation: four people in every role, agents led by
// "vudezu", tasks in every status, approvals, devices, projects, activities.
export function seed(db: Store): void {
  const minute = 60_000;
  const now = Date.now();
  const organizationId = db.insert("organizations", { name: "Northwind Labs", slug: "northwind", onboardingCompleted: true });
  const passwordHash = hashPassword(SEED_PASSWORD);
  for (const p of seedPeople) {
    db.insert("users", { ...p, organizationId, passwordHash, preferences: {} });
  }

  const agentRows: Array<[string, string, string, string]> = [
    ["vudezu", "Vudezu", "lead", "Lead agent: plans work and routes it to the team"],
    ["kavi", "Kavi", "engineer", "Full-stack engineer"],
    ["rhea", "Rhea", "reviewer", "Code reviewer and QA"],
    ["sol", "Sol", "researcher", "Research and operations"],
  ];
  for (const [agentId, name, role, persona] of agentRows) {
    db.insert("agents", {
      organizationId,
      agentId,
      name,
      role,
      persona,
      status: agentId === "kavi" ? "working" : "idle",
      lastHeartbeat: now - minute,
    });
  }

  const projectId = db.insert("projects", {
    organizationId,
    name: "Storefront",
    slug: "storefront",
    repoUrl: "https://github.com/northwind/storefront.git",
    defaultBranch: "main",
    devicePaths: {},
  });
  db.insert("projects", {
    organizationId,
    name: "Billing Service",
    slug: "billing-service",
    repoUrl: "https://github.com/northwind/billing-service.git",
    defaultBranch: "main",
    devicePaths: {},
  });

  const taskIds: Record<string, string> = {};
  taskSeeds.forEach(([title, status, priority, assignedTo], i) => {
    taskIds[status] = db.insert("tasks", {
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

  db.insert("approvals", {
    organizationId,
    type: "plan",
    status: "pending",
    title: "Plan: add the composite index",
    priority: "high",
    content: "1. Add an index on (orgId, createdAt).\n2. Backfill.\n3. Switch the query.",
    proposedAction: "Add a composite index to the tasks table",
    taskId: taskIds.review_required,
  });
  db.insert("approvals", {
    organizationId,
    type: "deploy",
    status: "approved",
    title: "Deploy dark mode",
    content: "Deploy to production.",
    proposedAction: "Deploy",
    taskId: taskIds.done,
    responseNote: "Looks good",
  });

  db.insert("devices", {
    organizationId,
    clientId: "dev-laptop-olivia",
    label: "Olivia's laptop",
    status: "free",
    connected: true,
    paused: false,
    busy: false,
    isPreferred: true,
    platform: "linux",
    cliAuthStatus: { claude: true, codex: false, gemini: false, grok: false, checkedAt: now - minute },
    executionDefaults: {},
  });
  db.insert("devices", {
    organizationId,
    clientId: "build-box",
    label: "Build box",
    status: "offline",
    connected: false,
    paused: false,
    busy: false,
    isPreferred: false,
    platform: "linux",
    executionDefaults: {},
  });

  const activityRows: Array<[string, string]> = [
    ["kavi", "started Migrate settings page to the new API"],
    ["vudezu", "asked for approval of the database index plan"],
    ["rhea", "reviewed Ship dark mode for the dashboard"],
  ];
  for (const [agentId, message] of activityRows) {
    db.insert("activities", { organizationId, agentId, type: "status", message, timestamp: now - minute });
  }
  seedShellRecords(db, organizationId);
}
