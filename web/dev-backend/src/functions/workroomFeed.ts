import { boolean, id, number, optional } from "./args";
import { defineModule, orgRows, query } from "./registry";

const DEFAULT_LIMIT = 30;

// A room's activity: its agents' steps, people's actions, errors and
// approvals, for the room and, when asked, its child tasks.
export const workroomFeed = defineModule("workroomFeed", {
  listActivity: query({
    args: { taskId: id("tasks"), limit: optional(number), includeChildren: optional(boolean) },
    handler(ctx, args) {
      const rooms = new Set([args.taskId]);
      if (args.includeChildren) for (const t of orgRows(ctx, "tasks")) if (t.parentTaskId === args.taskId) rooms.add(t._id);
      const rows = orgRows(ctx, "workroomActivity")
        .filter((a) => rooms.has(String(a.taskId)))
        .sort((a, b) => Number(a.createdAt) - Number(b.createdAt) || a._creationTime - b._creationTime);
      const n = Math.max(0, Math.floor(args.limit ?? DEFAULT_LIMIT));
      return (n === 0 ? [] : rows.slice(-n)).map((a) => ({ id: a._id, type: a.type, authorKind: a.authorKind, authorId: a.authorId, body: a.body }));
    },
  }),
});
