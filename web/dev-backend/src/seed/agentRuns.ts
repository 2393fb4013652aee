import { minute, type SeedContext } from "./context";

// The agent strip, the agent panel, the activity feed, the approvals banner
// and the run cards of a task: agents in every strip state, activities of
// every kind, approvals of every priority and type, and three tasks whose
// runs wait for a person (a plan, a question, a paused computer), with logs.

const agentStates: Record<string, { status: string; level?: string; currentTask?: string }> = {
  vudezu: { status: "offline", level: "lead" },
  kavi: { status: "busy", currentTask: "in_progress" },
  rhea: { status: "online", currentTask: "review" },
  sol: { status: "online" },
};

/** Strip states: an offline lead, a busy engineer on a task, two online agents. */
export function seedAgentStates({ db, agents, tasks }: SeedContext): void {
  for (const [agentId, state] of Object.entries(agentStates)) {
    const id = agents[agentId];
    if (!id) continue;
    db.patch("agents", id, { status: state.status, level: state.level, currentTaskId: state.currentTask ? tasks[state.currentTask] : undefined });
  }
}

const activityKinds: Array<[string, string, string, Record<string, unknown>?]> = [
  ["task_started", "kavi", "started Migrate settings page to the new API"],
  ["task_completed", "rhea", "completed Ship dark mode for the dashboard"],
  ["task_created", "vudezu", "created Triage flaky checkout test"],
  ["task_assigned", "vudezu", "assigned the CSV export to Kavi"],
  ["message_sent", "sol", "posted a summary in the task chat"],
  ["tool_used", "kavi", "ran the test suite", { executionBlock: "$ npm test\n> 212 passed\n> 0 failed" }],
  ["error", "sol", "could not reach the staging database", { code: "ECONNREFUSED", host: "staging-db" }],
  ["handoff", "kavi", "handed the review to Rhea"],
  ["status_change", "rhea", "went online"],
  ["retry", "sol", "retried Rotate the staging deploy keys"],
  ["stuck_detected", "vudezu", "noticed Load-test the sync endpoint has not moved for an hour"],
  ["undo", "kavi", "reverted the last commit of the settings migration"],
  ["dispatch", "ghost-agent", "dispatched a nightly audit"],
];

/** One activity of every kind, newest last; two carry details. */
export function seedAgentActivities({ db, organizationId, tasks, now }: SeedContext): void {
  activityKinds.forEach(([type, agentId, message, metadata], i) => {
    db.insert("activities", {
      organizationId,
      type,
      agentId,
      message,
      metadata,
      taskId: tasks.in_progress,
      timestamp: now - (activityKinds.length - i) * 3 * minute,
    });
  });
}

const pendingApprovals: Array<[string, string, string, string]> = [
  // type, priority, title, agent
  ["pr", "normal", "Merge the settings migration", "kavi"],
  ["deploy", "urgent", "Deploy the hotfix for checkout", "kavi"],
  ["expense", "low", "Buy a second CI runner", "sol"],
  ["access", "high", "Read access to the billing bucket", "sol"],
  ["decision", "normal", "Pick the charting library", "rhea"],
  ["other", "low", "Rename the staging project", "rhea"],
  ["budget", "normal", "Raise the monthly model budget", "sol"],
];

/** Pending approvals of every priority and type, oldest first. */
export function seedPendingApprovals({ db, organizationId, now }: SeedContext): void {
  pendingApprovals.forEach(([type, priority, title, agentId], i) => {
    const createdAt = now - (pendingApprovals.length - i) * 20 * minute;
    db.insert("approvals", {
      organizationId,
      type,
      priority,
      title,
      status: "pending",
      requestedBy: agentId,
      agentId,
      content: `${title}.`,
      createdAt,
      updatedAt: createdAt,
    });
  });
}

export const runPlan = "## Plan\n\n1. Add a `usage_events` table.\n2. Write the nightly roll-up job.\n3. Show the totals on the billing page.";
export const decidedPlan = "## Plan\n\n1. Record usage per request.\n2. Sum it on read.";

/** Three tasks whose runs wait for a person, their plans and their logs; answers their ids. */
export function seedRunTasks({ db, organizationId, projects, now }: SeedContext): Record<"plan" | "question" | "device", string> {
  const base = {
    organizationId,
    priority: "high",
    taskType: "feature",
    tags: [],
    createdBy: "human",
    projectId: projects.storefront,
    createdAt: now - 50 * minute,
  };
  const plan = db.insert("tasks", {
    ...base,
    title: "Track usage for billing",
    description: "Count API usage per organisation.",
    status: "in_progress",
    assignedTo: "kavi",
    targetDeviceId: "any",
    runMode: "plan",
    updatedAt: now - 10 * minute,
  });
  const question = db.insert("tasks", {
    ...base,
    title: "Choose the export format",
    description: "Reports need an export.",
    status: "in_progress",
    assignedTo: "rhea",
    targetDeviceId: "any",
    hasPendingQuestion: true,
    pendingQuestion: "Should the export be CSV or XLSX?\nCSV is simpler; XLSX keeps formatting.",
    updatedAt: now - 9 * minute,
  });
  const device = db.insert("tasks", {
    ...base,
    title: "Rebuild the Windows installer",
    description: "Needs the Windows machine.",
    status: "todo",
    assignedTo: "sol",
    targetDeviceId: "mia-desktop",
    updatedAt: now - 8 * minute,
  });

  db.insert("approvals", {
    organizationId,
    type: "plan",
    status: "rejected",
    priority: "normal",
    title: "Plan: track usage",
    content: decidedPlan,
    taskId: plan,
    requestedBy: "kavi",
    agentId: "kavi",
    responseNote: "Too slow on read",
    createdAt: now - 40 * minute,
    updatedAt: now - 35 * minute,
  });
  db.insert("approvals", {
    organizationId,
    type: "plan",
    status: "pending",
    priority: "high",
    title: "Plan: track usage, take two",
    content: runPlan,
    taskId: plan,
    requestedBy: "kavi",
    agentId: "kavi",
    createdAt: now - 12 * minute,
    updatedAt: now - 12 * minute,
  });

  const logs: Array<[string, string, string]> = [
    ["status", "kavi", "📋 Phase 1/3 PLAN — drafting with codex"],
    ["thinking", "kavi", "The roll-up job should run after midnight UTC."],
    ["tool_call", "kavi", "Reading: src/billing/usage.ts"],
    ["stdout", "kavi", "[Codex] wrote the plan to the approval queue"],
    ["tool_call", "kavi", "Writing: migrations/0042_usage_events.sql"],
    ["error", "kavi", "Lint failed: unused import in usage.ts"],
    ["completion", "kavi", "Plan submitted for approval."],
  ];
  logs.forEach(([type, agentId, content], i) => {
    db.insert("agentLogs", { organizationId, taskId: plan, agentId, type, content, timestamp: now - (logs.length - i) * minute });
  });
  db.insert("agentLogs", {
    organizationId,
    taskId: question,
    agentId: "rhea",
    type: "message",
    content: "Waiting for an answer about the export format.",
    timestamp: now - 9 * minute,
  });
  db.insert("agentLogs", {
    organizationId,
    agentId: "rhea",
    taskId: question,
    logType: "status",
    content: "Picked up the export task",
    timestamp: now - 10 * minute,
  });
  return { plan, question, device };
}
