import type { Store } from "../store";

export const minute = 60_000;

/**
 * What every module's seed starts from: the organisation, its people by role,
 * its agents by agent id, its projects by slug, its tasks by status, and the
 * moment of seeding.
 */
export interface SeedContext {
  db: Store;
  now: number;
  organizationId: string;
  people: Record<"owner" | "admin" | "member" | "viewer", string>;
  agents: Record<string, string>;
  projects: Record<string, string>;
  tasks: Record<string, string>;
}
