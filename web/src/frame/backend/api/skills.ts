import type { Id } from "./records";
import { mutation, query } from "./reference";

/** An installable skill or agent stack. */
export interface Skill {
  _id: Id;
  slug: string;
  name?: string;
  status?: "installed" | "available";
}

export const skills = {
  // The installable agent stacks of the settings page
  getBySlug: query<{ slug: string }, Skill | null>("skills:getBySlug"),
  ensureSkill: mutation<{ slug: string }, null>("skills:ensureSkill"),
  install: mutation<{ skillId: Id }, null>("skills:install"),
  uninstall: mutation<{ skillId: Id }, null>("skills:uninstall"),
};
