import type { Doc } from "../store";
import { id, list, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";
import { seedTaskHistory } from "../seed/tasks";

const newestFirst = (a: Doc, b: Doc) => b._creationTime - a._creationTime;

export const tasks = defineModule("tasks", {
  list: query((ctx) => orgRows(ctx, "tasks").sort(newestFirst)),
  create: mutation({
    args: {
      title: text,
      description: optional(text),
      status: optional(text),
      priority: optional(text),
      taskType: optional(text),
      tags: optional(list(text)),
      assignedTo: optional(text),
      createdBy: optional(text),
      projectId: optional(id("projects")),
      targetDeviceId: optional(text),
    },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      if (args.projectId !== undefined) orgDoc(ctx, "projects", args.projectId);
      const { title, description, taskType, tags, assignedTo, projectId, targetDeviceId } = args;
      return ctx.db.insert("tasks", {
        organizationId,
        title,
        description,
        status: args.status ?? "todo",
        priority: args.priority ?? "medium",
        taskType,
        tags,
        assignedTo,
        createdBy: args.createdBy ?? "human",
        projectId,
        targetDeviceId,
      });
    },
  }),
  updateStatus: mutation({
    args: { id: id("tasks"), status: text },
    handler(ctx, args) {
      orgDoc(ctx, "tasks", args.id);
      ctx.db.patch("tasks", args.id, { status: args.status });
      return null;
    },
  }),
}, seedTaskHistory);
