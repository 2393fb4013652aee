import { id, number, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// Review comments on single lines of a task's changed files.

export const reviewComments = defineModule("reviewComments", {
  listByTask: query({
    args: { taskId: id("tasks") },
    handler: (ctx, args) =>
      orgRows(ctx, "reviewComments")
        .filter((c) => c.taskId === args.taskId)
        .sort((a, b) => Number(a.createdAt) - Number(b.createdAt)),
  }),
  add: mutation({
    args: { taskId: id("tasks"), filePath: text, lineNumber: number, content: text },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      orgDoc(ctx, "tasks", args.taskId);
      if (!Number.isInteger(args.lineNumber) || args.lineNumber < 1) throw new Error("Line number must be a whole number from 1");
      const content = args.content.trim();
      if (content === "") throw new Error("Comment is empty");
      const author = String(currentUser(ctx)?.name ?? "Someone");
      return ctx.db.insert("reviewComments", {
        organizationId,
        taskId: args.taskId,
        filePath: args.filePath,
        lineNumber: args.lineNumber,
        content,
        author,
        createdAt: Date.now(),
        resolved: false,
      });
    },
  }),
  resolve: mutation({
    args: { id: id("reviewComments") },
    handler(ctx, args) {
      orgDoc(ctx, "reviewComments", args.id);
      ctx.db.patch("reviewComments", args.id, { resolved: true });
      return null;
    },
  }),
});
