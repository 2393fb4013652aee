import type { SeedContext } from "./context";

export function seedAgentProposals({ db, organizationId }: SeedContext): void {
  db.insert("agentProposals", { organizationId, status: "pending", title: "Cache the cost summary" });
}
