import type { Id } from "./records";
import { query } from "./reference";

export interface Project {
  _id: Id;
  name?: string;
  slug?: string;
  projectType?: string;
  isActive?: boolean;
  // Linking code-host repositories (the integrations page)
  repoUrl?: string;
  defaultBranch?: string;
  localPath?: string;
  /** Set when the project was linked from a code host's repository. */
  externalRepo?: { provider?: string; workspace?: string; repoSlug?: string; fullName?: string };
}

export const projects = {
  /** With `activeOnly`, the projects that are not archived. */
  list: query<{ activeOnly?: boolean }, Project[]>("projects:list"),
};
