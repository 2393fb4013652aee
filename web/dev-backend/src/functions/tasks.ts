import { seedBoardTasks, seedInFlightRounds, seedTaskHistory } from "../seed/tasks";
import type { Doc } from "../store";
import { boolean, id, list, number, object, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

const newestFirst = (a: Doc, b: Doc) => b._creationTime - a._creationTime;

// What the creation dialogs send.
const schedule = object({
  type: oneOf("once", "recurring"),
  intervalMinutes: number,
  nextRunAt: number,
  runCount: number,
  maxRuns: optional(number),
  enabled: boolean,
});
const runMode = oneOf("auto", "plan", "agentic");

export const tasks = defineModule("tasks", {
  list: query((ctx) => orgRows(ctx, "tasks").sort(newestFirst).map(listed)),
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
      // The creation dialog's execution options.
      projectIds: optional(list(id("projects"))),
      llmProvider: optional(text),
      llmModel: optional(text),
      llmBackend: optional(text),
      schedule: optional(schedule),
      scheduledAt: optional(number),
      persistent: optional(boolean),
      autoIterate: optional(boolean),
      autoIterateMax: optional(number),
      superpowersEnabled: optional(boolean),
      gstackEnabled: optional(boolean),
      interactiveMode: optional(boolean),
      runMode: optional(runMode),
      iterativePlan: optional(boolean),
      maxAutonomy: optional(boolean),
    },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      for (const p of [args.projectId, ...(args.projectIds ?? [])]) if (p !== undefined) orgDoc(ctx, "projects", p);
      const now = Date.now();
      const { title, description, taskType, tags, assignedTo, projectId, targetDeviceId } = args;
      const { projectIds, llmProvider, llmModel, llmBackend, scheduledAt, persistent, autoIterate, autoIterateMax } = args;
      const { superpowersEnabled, gstackEnabled, interactiveMode, runMode, iterativePlan, maxAutonomy } = args;
      const waits = scheduledAt !== undefined && scheduledAt > now;
      return ctx.db.insert("tasks", {
        organizationId,
        title,
        description,
        status: args.status ?? (waits ? "backlog" : "todo"),
        priority: args.priority ?? "medium",
        taskType,
        tags: tags ?? [],
        assignedTo,
        createdBy: args.createdBy ?? "human",
        projectId,
        targetDeviceId,
        projectIds,
        llmProvider,
        llmModel,
        llmBackend,
        schedule: args.schedule,
        scheduledAt,
        persistent,
        autoIterate,
        autoIterateMax,
        superpowersEnabled,
        gstackEnabled,
        interactiveMode,
        runMode,
        iterativePlan,
        maxAutonomy,
        createdAt: now,
        updatedAt: now,
      });
    },
  }),
  updateStatus: mutation({
    args: { id: id("tasks"), status: text, agentId: optional(text) },
    handler(ctx, args) {
      orgDoc(ctx, "tasks", args.id);
      ctx.db.patch("tasks", args.id, { status: args.status, statusChangedBy: args.agentId, updatedAt: Date.now() });
      return null;
    },
  }),
  // The task board and its creation dialogs.
  get: query({
    args: { id: id("tasks") },
    handler(ctx, args) {
      const doc = ctx.db.get("tasks", args.id);
      return doc && doc.organizationId === requireOrg(ctx) ? doc : null;
    },
  }),
  breakdownAndExecute: mutation({
    args: {
      prompt: text,
      projectId: optional(id("projects")),
      superpowersEnabled: optional(boolean),
      gstackEnabled: optional(boolean),
      interactiveMode: optional(boolean),
      planMode: optional(boolean),
      runMode: optional(runMode),
    },
    handler: breakdown,
  }),
  // The agent panel, the question card and the device-wait banner.
  assign: mutation({
    args: { id: id("tasks"), assignedTo: text, assignedBy: optional(text) },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      orgDoc(ctx, "tasks", args.id);
      if (!ctx.db.find("agents", (a) => a.organizationId === organizationId && a.agentId === args.assignedTo)) throw new Error(`Agent ${args.assignedTo} not found`);
      ctx.db.patch("tasks", args.id, { assignedTo: args.assignedTo, assignedBy: args.assignedBy, updatedAt: Date.now() });
      return null;
    },
  }),
  update: mutation({
    args: { id: id("tasks"), targetDeviceId: optional(text) },
    handler(ctx, args) {
      orgDoc(ctx, "tasks", args.id);
      ctx.db.patch("tasks", args.id, { targetDeviceId: args.targetDeviceId, updatedAt: Date.now() });
      return null;
    },
  }),
  clearPendingQuestion: mutation({
    args: { taskId: id("tasks") },
    handler(ctx, args) {
      const { pendingQuestion: _cleared, ...kept } = orgDoc(ctx, "tasks", args.taskId);
      ctx.db.table("tasks").set(args.taskId, kept);
      ctx.db.patch("tasks", args.taskId, { hasPendingQuestion: false, updatedAt: Date.now() });
      return null;
    },
  }),
  // The devices page
  cancelContinuous: mutation({
    args: { taskId: id("tasks") },
    handler(ctx, args) {
      const task = orgDoc(ctx, "tasks", args.taskId);
      if (task.taskType !== "continuous") throw new Error("Only a continuous task can be stopped");
      ctx.db.patch("tasks", args.taskId, { continuousModeCancelled: true, status: "done", updatedAt: Date.now() });
      return null;
    },
  }),
}, (ctx) => {
  seedBoardTasks(ctx);
  // the home dashboards' history
  seedTaskHistory(ctx);
  // the devices page's missions and continuous tasks
  seedInFlightRounds(ctx);
});


const SNIPPET = 160;

/** A task as the list carries it: with the snippet of its description and its creation time. */
function listed(doc: Doc): Doc {
  const description = typeof doc.description === "string" ? doc.description : "";
  return { ...doc, descriptionSnippet: description.slice(0, SNIPPET), createdAt: doc.createdAt ?? doc._creationTime };
}

const phases = ["Plan", "Build", "Verify"] as const;

/** Stands in for the service's breakdown: a parent task running a few child tasks in parallel. */
function breakdown(
  ctx: Ctx,
  args: { prompt: string; projectId?: string; superpowersEnabled?: boolean; gstackEnabled?: boolean; interactiveMode?: boolean; planMode?: boolean; runMode?: string },
): string {
  const organizationId = requireOrg(ctx);
  if (args.prompt.trim() === "") throw new Error("A project description is required");
  if (args.projectId !== undefined) orgDoc(ctx, "projects", args.projectId);
  const now = Date.now();
  const headline = args.prompt.trim().split("\n")[0]!.slice(0, 80);
  const { projectId, superpowersEnabled, gstackEnabled, interactiveMode, planMode, runMode } = args;
  const common = { organizationId, projectId, superpowersEnabled, gstackEnabled, interactiveMode, planMode, runMode, createdBy: "human", priority: "medium", createdAt: now, updatedAt: now };
  const parentId = ctx.db.insert("tasks", {
    ...common,
    title: headline,
    description: args.prompt,
    status: "in_progress",
    taskType: "feature",
    tags: ["agentic"],
    executionMode: "collaborative",
    parallelStatus: "executing",
    tracks: phases.map((p) => ({ name: p, status: "pending" })),
  });
  for (const phase of phases) {
    ctx.db.insert("tasks", { ...common, title: `${phase}: ${headline}`, description: `${phase} step of: ${args.prompt}`, status: "todo", taskType: "feature", tags: ["agentic"], parentTaskId: parentId });
  }
  return parentId;
}
