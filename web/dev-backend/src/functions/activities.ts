import type { Doc } from "../store";
import { number, optional } from "./args";
import { defineModule, orgRows, query } from "./registry";
import { seedActivities } from "../seed/activities";
import { seedAgentActivities } from "../seed/agentRuns";

const newestFirst = (a: Doc, b: Doc) => b._creationTime - a._creationTime;

export const activities = defineModule(
  "activities",
  {
    recent: query({
      args: { limit: optional(number) },
      handler: (ctx, args) =>
        orgRows(ctx, "activities")
          .sort(newestFirst)
          .slice(0, args.limit ?? 50),
    }),
  },
  (ctx) => {
    seedActivities(ctx);
    seedAgentActivities(ctx);
  },
);
