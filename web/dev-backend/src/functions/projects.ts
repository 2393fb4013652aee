import { projectPageFunctions } from "./projectPage";
import { defineModule, orgRows, query } from "./registry";

export const projects = defineModule("projects", {
  list: query((ctx) => orgRows(ctx, "projects")),
  // The projects page: adding, editing and linking projects to each computer's folders.
  ...projectPageFunctions,
});
