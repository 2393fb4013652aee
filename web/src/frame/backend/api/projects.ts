import { query } from "./reference";
import type { Id } from "./records";

/** A repository known to the organisation. */
export interface Project {
  _id: Id;
  name: string;
  slug?: string;
  repoUrl?: string;
  defaultBranch?: string;
  localPath?: string;
  devicePaths?: Record<string, string>;
  gitStatus?: unknown;
  /** Set when the project was linked from a code host's repository. */
  externalRepo?: { provider?: string; workspace?: string; repoSlug?: string; fullName?: string };
}

export const projects = {
  /** With `activeOnly`, archived projects are left out. */
  list: query<{ activeOnly?: boolean }, Project[]>("projects:list"),
};
