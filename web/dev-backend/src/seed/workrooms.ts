import { minute, type SeedContext } from "./context";

const hour = 60 * minute;

/** The seeded mission room's title, for tests that look it up. */
export const SEEDED_ROOM_TITLE = "Loyalty points at checkout";

/**
 * One mission room with everything the workrooms page draws: a goal, a pin
 * to the owner's laptop, a project with folders on two computers, two child
 * lanes, a checklist, documents, activity with an error and an approval, a
 * live token stream, chat with a routed message, and a shared draft that
 * two saves have already moved to version 3.
 */
export function seedWorkrooms({ db, now, organizationId, projects, people }: SeedContext): void {
  const room = db.insert("tasks", {
    organizationId,
    title: SEEDED_ROOM_TITLE,
    description: "Award loyalty points on every paid order and show the balance at checkout.",
    status: "in_progress",
    priority: "medium",
    taskType: "mission",
    tags: ["workroom"],
    createdBy: "human",
    assignedTo: "vudezu",
    targetDeviceId: "dev-laptop-olivia",
    projectId: projects["billing-service"],
    workroomGoal: "Points on checkout live for 10% of customers by Friday",
    interactiveMode: true,
    subtasks: [
      { id: "s1", title: "Agree the points rate", status: "completed" },
      { id: "s2", title: "Ledger table and API", status: "in_progress" },
      { id: "s3", title: "Checkout balance widget", status: "todo" },
    ],
    createdAt: now - 3 * hour,
    updatedAt: now - 20 * minute,
  });
  const lane = (title: string, assignedTo: string, status: string) =>
    db.insert("tasks", {
      organizationId,
      title,
      description: title,
      status,
      priority: "medium",
      taskType: "feature",
      tags: [],
      createdBy: "human",
      assignedTo,
      parentTaskId: room,
      createdAt: now - 2 * hour,
      updatedAt: now - 2 * hour,
    });
  const research = lane("Research: loyalty tiers", "rhea", "done");
  const ledger = lane("Implement: points ledger", "kavi", "in_progress");

  db.insert("taskDocuments", { organizationId, taskId: room, title: "Mission plan", type: "plan" });
  db.insert("taskDocuments", { organizationId, taskId: research, title: "Tier research", type: "report" });
  db.insert("taskDocuments", { organizationId, taskId: ledger, title: "Ledger schema", type: "spec" });

  const activity: Array<[string, "user" | "agent", string, string, string]> = [
    [room, "user", people.owner, "comment", "Kicked off the room — ledger first, widget after."],
    [research, "agent", "rhea", "update", "Three tiers   compared;\nsilver/gold/platinum recommended."],
    [ledger, "agent", "kavi", "error", "Migration 0042 failed: column points_balance already exists"],
    [room, "agent", "vudezu", "approval", "Plan approval requested for the ledger rollout"],
    [ledger, "agent", "kavi", "update", "Retrying the migration with IF NOT EXISTS"],
  ];
  activity.forEach(([taskId, authorKind, authorId, type, body], i) =>
    db.insert("workroomActivity", { organizationId, taskId, authorKind, authorId, type, body, createdAt: now - (activity.length - i) * 4 * minute }),
  );

  const stream = [
    "## Points ledger",
    "Creating table `points_ledger` (order_id, customer_id, points).",
    "Wiring `POST /ledger/award` into the payment webhook…",
  ];
  stream.forEach((content, i) =>
    db.insert("agentLogs", { organizationId, agentId: "kavi", taskId: ledger, type: "stdout", content, timestamp: now - (stream.length - i) * 10_000 }),
  );

  const say = (fromAgentId: string, content: string, minutesAgo: number) =>
    db.insert("taskMessages", { organizationId, taskId: room, fromAgentId, content, timestamp: now - minutesAgo * minute });
  say("human", "How do we keep refunds from leaving points behind?", 50);
  say("vudezu", "Refunds post a negative ledger entry; the balance is the sum of the entries.", 45);
  say("druvo", "Routed from Slack #loyalty: **finance wants a cap of 5,000 points per order**.", 30);

  db.insert("workroomDrafts", {
    organizationId,
    taskId: room,
    content: "# Loyalty rollout\n\n- 1 point per $1 paid\n- Refunds reverse points\n- Cap: 5,000 points per order",
    version: 3,
    updatedBy: people.admin,
    updatedByName: "Adam Admin",
    updatedAt: now - 15 * minute,
  });
}
