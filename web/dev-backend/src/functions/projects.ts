import { seedProjectKinds } from "../seed/projects";
import { boolean, optional } from "./args";
import { defineModule, orgRows, query } from "./registry";

export const projects = defineModule(
  "projects",
  {
    list: query({
      args: { activeOnly: optional(boolean) },
      handler: (ctx, args) => orgRows(ctx, "projects").filter((p) => args.activeOnly !== true || p.isActive !== false),
    }),
  },
  seedProjectKinds,
);
