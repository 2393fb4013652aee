import { seedTeamTemplates } from "../seed/teamTemplates";
import { optional, text } from "./args";
import { defineModule, mutation, orgRows, query, requireOrg } from "./registry";

// One-click mission rooms: launching a template creates a parent mission and
// one child task per role of the template, all on the same computer.

interface Role {
  agentId?: string;
  title: string;
}

export const teamTemplates = defineModule(
  "teamTemplates",
  {
    list: query((ctx) =>
      orgRows(ctx, "teamTemplates")
        .sort((a, b) => a._creationTime - b._creationTime)
        .map((t) => ({ id: t.templateId, name: t.name, emoji: t.emoji, blurb: t.blurb, roles: ((t.roles as Role[] | undefined) ?? []).map((r) => r.title) })),
    ),
    launch: mutation({
      args: { templateId: text, title: text, description: optional(text), targetDeviceId: optional(text) },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const template = orgRows(ctx, "teamTemplates").find((t) => t.templateId === args.templateId);
        if (!template) throw new Error(`No team template "${args.templateId}"`);
        const title = args.title.trim();
        if (title === "") throw new Error("A mission needs a title");
        const now = Date.now();
        const common = {
          organizationId,
          priority: "medium",
          tags: [],
          createdBy: "human",
          targetDeviceId: args.targetDeviceId,
          createdAt: now,
          updatedAt: now,
        };
        const parentId = ctx.db.insert("tasks", {
          ...common,
          title,
          description: args.description ?? String(template.blurb ?? ""),
          status: "in_progress",
          taskType: "mission",
        });
        for (const role of (template.roles as Role[] | undefined) ?? []) {
          ctx.db.insert("tasks", {
            ...common,
            title: `${role.title}: ${title}`,
            description: role.title,
            status: "todo",
            taskType: "feature",
            assignedTo: role.agentId,
            parentTaskId: parentId,
          });
        }
        return { templateName: String(template.name), parentId };
      },
    }),
  },
  seedTeamTemplates,
);
