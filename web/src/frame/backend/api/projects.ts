import type { Id } from "./records";
import { query } from "./reference";

export interface Project {
  _id: Id;
  name?: string;
  slug?: string;
  projectType?: string;
  isActive?: boolean;
}

export const projects = {
  /** With `activeOnly`, the projects that are not archived. */
  list: query<{ activeOnly?: boolean }, Project[]>("projects:list"),
};
