import { defineModule, mutation, orgRows, requireOrg } from "./registry";

// Demo data for a new organisation: a few sample agents, tasks and
// activities, each marked as demo data. Seeding twice adds nothing.

const minute = 60_000;

const demoAgents: Array<[string, string, string, string]> = [
  ["demo-atlas", "Atlas", "lead", "Sample lead agent: plans work and hands it out"],
  ["demo-nova", "Nova", "engineer", "Sample engineer"],
  ["demo-iris", "Iris", "reviewer", "Sample reviewer"],
];

const demoTasks: Array<[string, string, string]> = [
  ["Sample: tidy the README", "backlog", "low"],
  ["Sample: add a health check endpoint", "in_progress", "medium"],
  ["Sample: review the login form", "review_required", "high"],
  ["Sample: write release notes", "done", "medium"],
];

export const seed = defineModule("seed", {
  all: mutation((ctx) => {
    const organizationId = requireOrg(ctx);
    if (orgRows(ctx, "agents").some((a) => a.demo === true)) return null;
    const now = Date.now();
    for (const [agentId, name, role, persona] of demoAgents) {
      ctx.db.insert("agents", { organizationId, agentId, name, role, persona, status: "idle", lastHeartbeat: now, demo: true });
    }
    demoTasks.forEach(([title, status, priority], i) => {
      ctx.db.insert("tasks", {
        organizationId,
        title,
        description: `${title}.`,
        status,
        priority,
        taskType: "feature",
        tags: ["demo"],
        assignedTo: demoAgents[i % demoAgents.length]![0],
        createdBy: "human",
        targetDeviceId: "any",
        createdAt: now - (demoTasks.length - i) * minute,
        updatedAt: now - (demoTasks.length - i) * minute,
        demo: true,
      });
    });
    for (const [agentId, , , persona] of demoAgents) {
      ctx.db.insert("activities", {
        organizationId,
        agentId,
        type: "status",
        message: `joined the team (${persona.toLowerCase()})`,
        timestamp: now,
        demo: true,
      });
    }
    return null;
  }),
});
