import type { Store } from "../store";
import { minute } from "./context";

const agentRows: Array<[string, string, string, string]> = [
  ["vudezu", "Vudezu", "lead", "Lead agent: plans work and routes it to the team"],
  ["kavi", "Kavi", "engineer", "Full-stack engineer"],
  ["rhea", "Rhea", "reviewer", "Code reviewer and QA"],
  ["sol", "Sol", "researcher", "Research and operations"],
];

/** Agents led by "vudezu"; answers their ids by agent id. */
export function seedAgents(db: Store, organizationId: string, now: number): Record<string, string> {
  const ids: Record<string, string> = {};
  for (const [agentId, name, role, persona] of agentRows) {
    ids[agentId] = db.insert("agents", {
      organizationId,
      agentId,
      name,
      role,
      persona,
      status: agentId === "kavi" ? "working" : "idle",
      lastHeartbeat: now - minute,
      ...dashboardProfile(agentId, now),
    });
  }
  for (const extra of extraAgents) {
    const { agentId, name, role, persona } = extra;
    ids[agentId] = db.insert("agents", { organizationId, agentId, name, role, persona, ...dashboardProfile(agentId, now) });
  }
  return ids;
}

// What the home dashboards read of an agent: kind, level, skills, colour,
// spend, and a status with last-seen times from hours to weeks old.
const hour = 60 * minute;
const day = 24 * hour;

const extraAgents = [
  { agentId: "mira", name: "Mira", role: "Design/Content", persona: "Designs pages and writes their copy" },
  { agentId: "juno", name: "Juno", role: "Quality", persona: "Runs the regression suites" },
  { agentId: "pax", name: "Pax", role: "Researcher", persona: "Intern researcher" },
];

function dashboardProfile(agentId: string, now: number): Record<string, unknown> {
  switch (agentId) {
    case "vudezu":
      return {
        type: "orchestrator",
        level: "lead",
        status: "online",
        description: "Plans the week's work, splits it into tasks and routes them to the team.",
        capabilities: ["planning", "routing", "review"],
        color: "#7CC96F",
        totalCostUsd: 14.82,
        lastActiveAt: now - 2 * minute,
        lastSeenAt: now - 2 * minute,
      };
    case "kavi":
      return {
        type: "engineer",
        level: "specialist",
        status: "busy",
        description: "Full-stack engineer: ships features with tests and tidy commits.",
        capabilities: ["typescript", "react", "sql", "testing", "ci"],
        totalCostUsd: 22.4,
        lastActiveAt: now - 30 * 1000,
        lastSeenAt: now - 30 * 1000,
      };
    case "rhea":
      return {
        type: "reviewer",
        level: "specialist",
        status: "online",
        description: "Reviews every diff twice and asks the right questions.",
        capabilities: ["review", "qa"],
        totalCostUsd: 6.15,
        lastActiveAt: now - 3 * hour,
        lastSeenAt: now - 3 * hour,
      };
    case "sol":
      return {
        type: "researcher",
        level: "specialist",
        status: "offline",
        description: "Research and operations: load tests, vendor notes, runbooks.",
        capabilities: ["research", "ops"],
        totalCostUsd: 3.9,
        lastActiveAt: now - 3 * day - 2 * hour,
        lastSeenAt: now - 3 * day - 2 * hour,
      };
    case "mira":
      return {
        type: "designer",
        level: "specialist",
        status: "online",
        description: "Designs landing pages and writes their copy.",
        capabilities: ["design", "copy"],
        totalCostUsd: 0.004,
        lastActiveAt: now - 5 * hour,
        lastSeenAt: now - 5 * hour,
      };
    case "juno":
      return {
        type: "quality",
        level: "specialist",
        status: "offline",
        description: "Runs the nightly regression suites.",
        capabilities: ["testing"],
        costUsd: 1.2,
        lastActiveAt: now - 10 * day,
        lastSeenAt: now - 10 * day,
      };
    case "pax":
      return { type: "researcher", level: "intern", status: "offline", description: "Short", capabilities: [], lastSeenAt: now - 21 * day };
    default:
      return {};
  }
}
