import { id, optional } from "./args";
import { defineModule, orgRows, query } from "./registry";

// The plans, reports and deliverables tasks produced.
export const documents = defineModule("documents", {
  list: query({
    args: { taskId: optional(id("tasks")) },
    handler: (ctx, args) =>
      orgRows(ctx, "taskDocuments")
        .filter((d) => args.taskId === undefined || d.taskId === args.taskId)
        .sort((a, b) => a._creationTime - b._creationTime)
        .map((d) => ({ _id: d._id, taskId: d.taskId, title: d.title, type: d.type })),
  }),
});
