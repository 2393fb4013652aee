import { boolean, id, list, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

export const messages = defineModule("messages", {
  send: mutation({
    args: { taskId: id("tasks"), fromAgentId: text, content: text, mentions: optional(list(text)), isSystemMessage: optional(boolean) },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      orgDoc(ctx, "tasks", args.taskId);
      if (args.content.trim() === "") throw new Error("A message needs content");
      const { taskId, fromAgentId, content, mentions, isSystemMessage } = args;
      return ctx.db.insert("taskMessages", { organizationId, taskId, fromAgentId, content, mentions, isSystemMessage, timestamp: Date.now() });
    },
  }),
  // The task chat and the drawer's output card.
  listByTask: query({
    args: { taskId: id("tasks") },
    handler: (ctx, args) =>
      orgRows(ctx, "taskMessages")
        .filter((m) => m.taskId === args.taskId)
        .sort((a, b) => Number(a.timestamp) - Number(b.timestamp) || a._creationTime - b._creationTime),
  }),
});
