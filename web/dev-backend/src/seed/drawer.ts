import { minute, type SeedContext } from "./context";

// The task drawer: a task in review with everything the drawer shows (its
// output, a refinement history, git, CI and review facts, the last undoable
// action) and a chat holding a plan, sub-agent notes and a long result; a
// mission whose agent asks a multiple-choice question; the parallel tracks
// of the collaborative board task.

const hour = 60 * minute;

export const drawerResult = [
  "## Pricing page redesign — done",
  "",
  "I rebuilt the pricing page around three plans and a comparison table.",
  "",
  "- `src/pages/pricing/PlanCard.tsx`: one card per plan with the yearly toggle.",
  "- `src/pages/pricing/Comparison.tsx`: the feature table, sticky header.",
  "- `src/pages/pricing/pricing.css`: the new grid and the highlighted plan.",
  "",
  "All 48 tests pass; the page scores 98 on the accessibility audit.",
].join("\n");

const planMessage = [
  "**Plan ready for review**",
  "",
  "1. Replace the two-column layout with three plan cards.",
  "2. Add a comparison table under the cards.",
  "3. Keep the existing checkout links.",
].join("\n");

export const drawerQuestion = [
  "I found two charting libraries that fit.",
  "",
  "QUESTION: Which one should the dashboard use?",
  "a) Recharts — simple, React first",
  "b) ECharts — more chart types, heavier",
  "c) Other (tell me which)",
].join("\n");

/** The drawer's tasks with their logs, chats, iterations and tracks. */
export function seedDrawerTasks(ctx: SeedContext): void {
  const { db, organizationId, projects, now } = ctx;
  const base = { organizationId, taskType: "feature", createdBy: "human", projectId: projects.storefront, targetDeviceId: "any" };
  const review = db.insert("tasks", {
    ...base,
    title: "[Web] Redesign the pricing page",
    description: "Three plans, a comparison table, the yearly toggle.",
    status: "review",
    priority: "high",
    tags: ["web", "pricing"],
    assignedTo: "kavi",
    refinementMode: true,
    refinementCount: 2,
    llmConfig: { provider: "claude-api", model: "claude-sonnet-5" },
    lastAction: { type: "status_change", timestamp: now - 2 * hour, agentId: "kavi", previousStatus: "in_progress" },
    branchName: "feature/pricing-redesign",
    commitHash: "4f2a9c1",
    prUrl: "https://github.com/northwind/storefront/pull/311",
    prNumber: 311,
    ciStatus: "success",
    ciRetryCount: 1,
    reviewStatus: "changes_requested",
    externalUrl: "https://linear.app/northwind/issue/NW-188",
    externalSource: "linear",
    createdAt: now - 30 * hour,
    updatedAt: now - 2 * hour,
  });
  const logs: Array<[string, string, Record<string, unknown>?]> = [
    ["status", "Picked up the pricing page"],
    ["thinking", "## Plan\n\n1. Three plan cards.\n2. A comparison table.\n3. Keep the checkout links."],
    ["tool_call", "Writing: src/pages/pricing/PlanCard.tsx"],
    ["completion", "src/pages/pricing/PlanCard.tsx", { type: "file", path: "src/pages/pricing/PlanCard.tsx" }],
    ["completion", drawerResult],
  ];
  logs.forEach(([type, content, metadata], i) => {
    db.insert("agentLogs", { organizationId, taskId: review, agentId: "kavi", type, content, metadata, timestamp: now - 3 * hour + i * minute });
  });
  const chat: Array<[string, string, boolean?]> = [
    ["human", "Please redesign the pricing page with three plans."],
    ["kavi", planMessage],
    ["system", "🔮 Sub-agent · Comparison table\nBuilds the feature table from the plan list.\nKeeps the header sticky.", true],
    ["system", "⟳ Re-executing task with your feedback via local executor...", true],
    ["kavi", drawerResult],
  ];
  chat.forEach(([fromAgentId, content, isSystemMessage], i) => {
    db.insert("taskMessages", { organizationId, taskId: review, fromAgentId, content, isSystemMessage, timestamp: now - 3 * hour + i * 10 * minute });
  });
  const iterations: Array<[number, string, string, string?]> = [
    [1, "completed", "Make the yearly toggle more visible.", "Moved the toggle above the cards."],
    [2, "completed", "Highlight the middle plan.", "The Team plan now has a border and a badge."],
  ];
  for (const [iterationNumber, status, feedback, output] of iterations) {
    db.insert("taskIterations", { organizationId, taskId: review, iterationNumber, status, feedback, output, completedAt: now - (5 - iterationNumber) * hour });
  }

  const mission = db.insert("tasks", {
    ...base,
    title: "Choose a charting library",
    description: "The dashboard needs charts.",
    status: "in_progress",
    priority: "medium",
    taskType: "mission",
    tags: [],
    assignedTo: "sol",
    interactiveMode: true,
    autoIterateCount: 1,
    autoIterateMax: 3,
    createdAt: now - 6 * hour,
    updatedAt: now - 4 * hour,
  });
  db.insert("taskMessages", {
    organizationId,
    taskId: mission,
    fromAgentId: "human",
    content: "Pick a charting library for the dashboard.",
    timestamp: now - 5 * hour,
  });
  db.insert("taskMessages", { organizationId, taskId: mission, fromAgentId: "sol", content: drawerQuestion, timestamp: now - 4 * hour });

  seedTaskTracks(ctx);
}

/** The tracks of the collaborative board task "Rebuild the search index". */
function seedTaskTracks({ db, organizationId }: SeedContext): void {
  const task = db.find("tasks", (t) => t.organizationId === organizationId && t.title === "Rebuild the search index");
  if (!task) return;
  db.insert("taskTracks", {
    organizationId,
    taskId: task._id,
    preset: "build_and_verify",
    tracks: [
      { id: "schema", name: "Index schema", status: "completed", assignedTo: "kavi", dependencies: [] },
      { id: "backfill", name: "Backfill", status: "completed", assignedTo: "sol", dependencies: ["schema"] },
      { id: "verify", name: "Verify results", status: "ready", assignedTo: "rhea", dependencies: ["backfill"] },
    ],
  });
}
