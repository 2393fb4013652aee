import { boolean, id, list, optional, text } from "./args";
import { defineModule, mutation, orgDoc, requireOrg } from "./registry";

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
});
