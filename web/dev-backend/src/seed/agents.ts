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
    });
  }
  return ids;
}
