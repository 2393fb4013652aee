import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** An installable skill or agent stack. */
export interface Skill {
  _id: Id;
  slug: string;
  name?: string;
  status?: "installed" | "available" | "disabled";
}

export const skills = {
  // The installable agent stacks of the settings page
  getBySlug: query<{ slug: string }, Skill | null>("skills:getBySlug"),
  ensureSkill: mutation<{ slug: string }, null>("skills:ensureSkill"),
  install: mutation<{ skillId: Id }, null>("skills:install"),
  uninstall: mutation<{ skillId: Id }, null>("skills:uninstall"),
  // The skill library
  list: query<{ search?: string }, Skill[]>("skills:list"),
  listBundles: query<NoArgs, SkillBundle[]>("skills:listBundles"),
  countInstalled: query<NoArgs, number>("skills:countInstalled"),
  seed: mutation<NoArgs, null>("skills:seed"),
  seedHermesSkills: mutation<NoArgs, { added?: number; total?: number }>("skills:seedHermesSkills"),
  toggleEnabled: mutation<{ skillId: Id }, null>("skills:toggleEnabled"),
  installBundle: mutation<{ bundleId: string }, { installed: number }>("skills:installBundle"),
  linkAgent: mutation<{ skillId: Id; agentId: string }, null>("skills:linkAgent"),
};

// The skill library

export interface Skill {
  displayName?: string;
  description?: string;
  /** An emoji-like glyph. */
  icon?: string;
  /** "mcp-servers" marks a skill that is an MCP server. */
  category?: string;
  tags?: string[];
  /** Proposed by an agent and not yet installed. */
  proposed?: boolean;
  /** "official" for the catalog's verified skills. */
  source?: string;
  author?: string;
  /** The command line that starts an MCP server skill. */
  installCommand?: string;
  installedAgentId?: string;
  installedAt?: number;
  updatedAt?: number;
}

/** A curated pack of skills; `skillCount` 0 means not yet available. */
export interface SkillBundle {
  id: string;
  name: string;
  description: string;
  authorName: string;
  authorRole: string;
  isVerified: boolean;
  skillCount: number;
  installedCount: number;
  /** The style class of the card's header band. */
  gradient: string;
}
