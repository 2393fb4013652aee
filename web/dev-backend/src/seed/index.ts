import type { Module } from "../functions/registry";
import type { Store } from "../store";
import { seedAgents } from "./agents";
import type { SeedContext } from "./context";
import { seedOrganization } from "./organizations";
import { seedProjects } from "./projects";
import { seedTasks } from "./tasks";
import { seedUsers } from "./users";

export { SEED_PASSWORD, seedPeople } from "./users";

// A realistic organisation, "Northwind Labs": first what every module's seed
// builds on (the organisation, four people in every role, agents led by
// "vudezu", two projects, tasks in every status), then each module's own seed
// in the order of the module list.
export function seed(db: Store, modules: readonly Module[]): void {
  const now = Date.now();
  const organizationId = seedOrganization(db);
  const people = seedUsers(db, organizationId);
  const agents = seedAgents(db, organizationId, now);
  const projects = seedProjects(db, organizationId);
  const tasks = seedTasks(db, organizationId, projects.storefront!, now);
  const ctx: SeedContext = { db, now, organizationId, people, agents, projects, tasks };
  for (const m of modules) m.seed?.(ctx);
}
