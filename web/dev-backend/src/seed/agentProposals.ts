import type { SeedContext } from "./context";

export function seedAgentProposals({ db, organizationId, now }: SeedContext): void {
  db.insert("agentProposals", { organizationId, status: "pending", title: "Cache the cost summary" });

  // The improvements queue: pending proposals of both kinds and one already decided;
  // the proposal above gains the fields the queue shows.
  const minute = 60_000;
  const first = db.find("agentProposals", (p) => p.organizationId === organizationId && p.title === "Cache the cost summary");
  if (first) {
    db.patch("agentProposals", first._id, {
      kind: "skill",
      agentId: "sol",
      createdAt: now - 2 * 24 * 60 * minute,
      rationale: "Computed the same cost summary in 5 reports this week.",
      body: "Cache the monthly cost summary for an hour and reuse it across reports.",
    });
  }
  const queue = [
    {
      kind: "skill",
      agentId: "kavi",
      title: "Skill: write migration scripts",
      rationale: "Completed 4 database migration tasks this week with the same steps.",
      body: "## Skill: migrations\n1. Write the migration.\n2. Run it against a copy of production.\n3. Add a rollback.",
      createdAt: now - 59 * minute,
    },
    {
      kind: "persona",
      agentId: "rhea",
      title: "Ask for screenshots on UI reviews",
      rationale: "Three approvals this week were sent back for missing screenshots.",
      body: "When reviewing UI changes, ask for before and after screenshots.",
      createdAt: now - 25 * 60 * minute,
    },
    {
      kind: "skill",
      agentId: "sol",
      title: "Skill: competitor pricing digest",
      rationale: "Ran 3 pricing research tasks of the same type.",
      body: "Collect the pricing pages of tracked competitors and summarise changes in a table.",
      createdAt: now - 3 * 60 * minute,
    },
    {
      kind: "persona",
      agentId: "vudezu",
      title: "Split plans over five steps",
      rationale: "Plans with more than five steps were approved less often.",
      body: "Break plans longer than five steps into two approvals.",
      createdAt: now - 6 * 24 * 60 * minute,
    },
  ];
  for (const { kind, agentId, title, rationale, body, createdAt } of queue) {
    db.insert("agentProposals", { organizationId, status: "pending", kind, agentId, title, rationale, body, createdAt });
  }
  db.insert("agentProposals", {
    organizationId,
    status: "accepted",
    kind: "skill",
    agentId: "kavi",
    title: "Skill: changelog entries",
    rationale: "Wrote 5 changelog entries.",
    body: "Write one line per change.",
    createdAt: now - 10 * 24 * 60 * minute,
  });
}
