import { boolean, optional } from "./args";
import { projectPageFunctions } from "./projectPage";
import { defineModule, orgRows, query } from "./registry";

export const projects = defineModule("projects", {
  list: query({
    args: { activeOnly: optional(boolean) },
    handler: (ctx, args) => orgRows(ctx, "projects").filter((p) => args.activeOnly !== true || p.isActive !== false),
  }),
  // The projects page: adding, editing and linking projects to each computer's folders.
  ...projectPageFunctions,
});
