import { seedBoardTasks, seedInFlightRounds, seedTaskHistory } from "../seed/tasks";
import { seedDrawerTasks } from "../seed/drawer";
import type { Doc } from "../store";
import { boolean, id, list, nullable, number, object, oneOf, optional, text } from "./args";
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
// What the drawer's schedule editor sends: "One-time" the type alone.
const editedSchedule = object({
  type: oneOf("once", "recurring"),
  intervalMinutes: optional(number),
  nextRunAt: optional(number),
  runCount: optional(number),
  maxRuns: optional(number),
  enabled: optional(boolean),
});

export const tasks = defineModule(
  "tasks",
  {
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
          llmConfig: createdLlmConfig({ llmProvider, llmModel, llmBackend }),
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
        if (!doc || doc.organizationId !== requireOrg(ctx)) return null;
        // A workroom's live document shows the linked project's name and folder.
        const project = typeof doc.projectId === "string" ? ctx.db.get("projects", doc.projectId) : null;
        return project ? { ...doc, project: { name: project.name, localPath: project.localPath } } : doc;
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
        if (!ctx.db.find("agents", (a) => a.organizationId === organizationId && a.agentId === args.assignedTo))
          throw new Error(`Agent ${args.assignedTo} not found`);
        ctx.db.patch("tasks", args.id, { assignedTo: args.assignedTo, assignedBy: args.assignedBy, updatedAt: Date.now() });
        return null;
      },
    }),
    update: mutation({
      args: {
        id: id("tasks"),
        targetDeviceId: optional(text),
        // The drawer's property editors; null clears the field.
        title: optional(text),
        description: optional(text),
        priority: optional(text),
        taskType: optional(text),
        assignedTo: optional(nullable(text)),
        tags: optional(list(text)),
        projectId: optional(nullable(id("projects"))),
        projectIds: optional(nullable(list(id("projects")))),
        llmProvider: optional(nullable(text)),
        llmModel: optional(nullable(text)),
        llmBackend: optional(nullable(text)),
        schedule: optional(editedSchedule),
        persistent: optional(boolean),
        autoIterate: optional(boolean),
      },
      handler: updateTask,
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
        // It halts before its next round and waits for review; its status stays.
        ctx.db.patch("tasks", args.taskId, { continuousModeCancelled: true, updatedAt: Date.now() });
        return null;
      },
    }),
    // The task drawer, its chat and its property editors.
    deleteTask: mutation({
      args: { id: id("tasks") },
      handler(ctx, args) {
        orgDoc(ctx, "tasks", args.id);
        ctx.db.delete("tasks", args.id);
        return null;
      },
    }),
    stopPersistent: mutation({
      args: { id: id("tasks") },
      handler: (ctx, args) => patchTask(ctx, args.id, { persistent: false }),
    }),
    toggleRefinementMode: mutation({
      args: { taskId: id("tasks") },
      handler: (ctx, args) => patchTask(ctx, args.taskId, { refinementMode: orgDoc(ctx, "tasks", args.taskId).refinementMode !== true }),
    }),
    undoLastAction: mutation({
      args: { taskId: id("tasks") },
      handler(ctx, args) {
        const doc = orgDoc(ctx, "tasks", args.taskId);
        const last = doc.lastAction as { previousStatus?: unknown } | undefined;
        if (!last) throw new Error("Nothing to undo");
        const { lastAction: _undone, ...kept } = doc;
        ctx.db.table("tasks").set(args.taskId, kept);
        return patchTask(ctx, args.taskId, { status: typeof last.previousStatus === "string" ? last.previousStatus : doc.status });
      },
    }),
    forceExecute: mutation({
      args: { taskId: id("tasks") },
      handler(ctx, args) {
        const doc = orgDoc(ctx, "tasks", args.taskId);
        const assignedTo = typeof doc.assignedTo === "string" ? doc.assignedTo : LEAD_AGENT;
        patchTask(ctx, args.taskId, { assignedTo, status: "in_progress", executionRequestedAt: Date.now() });
        return { assignedTo };
      },
    }),
    implementFindings: mutation({
      args: { id: id("tasks"), findings: text, customInstructions: optional(text) },
      handler(ctx, args) {
        if (args.findings.trim() === "") throw new Error("No findings to implement");
        return patchTask(ctx, args.id, { status: "in_progress", reviewFindings: args.findings, customInstructions: args.customInstructions });
      },
    }),
    listIterations: query({
      args: { taskId: id("tasks") },
      handler: (ctx, args) =>
        orgRows(ctx, "taskIterations")
          .filter((r) => r.taskId === args.taskId)
          .sort((a, b) => Number(a.iterationNumber) - Number(b.iterationNumber)),
    }),
    stopAutoIterate: mutation({
      args: { taskId: id("tasks") },
      handler: (ctx, args) => patchTask(ctx, args.taskId, { autoIterateStopped: true }),
    }),
    updateExecutionEnhancements: mutation({
      args: { taskId: id("tasks"), superpowersEnabled: optional(boolean), gstackEnabled: optional(boolean), interactiveMode: optional(boolean) },
      handler: (ctx, args) =>
        patchTask(ctx, args.taskId, { superpowersEnabled: args.superpowersEnabled, gstackEnabled: args.gstackEnabled, interactiveMode: args.interactiveMode }),
    }),
    // The administration page's task completion over the last days
    getCompletionStats: query({
      args: { days: number },
      role: "admin",
      handler: (ctx, args) => completionStats(orgRows(ctx, "tasks"), Date.now() - args.days * 86_400_000),
    }),
  },
  (ctx) => {
    seedBoardTasks(ctx);
    // the home dashboards' history
    seedTaskHistory(ctx);
    // the devices page's missions and continuous tasks
    seedInFlightRounds(ctx);
    // the task drawer
    seedDrawerTasks(ctx);
  },
);

// The task drawer, its chat and its property editors.

const LEAD_AGENT = "vudezu";

/** Patches a task of the caller's organisation and stamps the change. */
function patchTask(ctx: Ctx, taskId: string, fields: Record<string, unknown>): null {
  orgDoc(ctx, "tasks", taskId);
  ctx.db.patch("tasks", taskId, { ...fields, updatedAt: Date.now() });
  return null;
}

type UpdateArgs = {
  id: string;
  llmProvider?: string | null;
  llmModel?: string | null;
  llmBackend?: string | null;
  projectId?: string | null;
  projectIds?: string[] | null;
} & Record<string, unknown>;

const llmKeys = { llmProvider: "provider", llmModel: "model", llmBackend: "executionBackend" } as const;

/** The stored model settings of a new task, or nothing when none was chosen. */
function createdLlmConfig(args: { llmProvider?: string; llmModel?: string; llmBackend?: string }): Record<string, string> | undefined {
  const config: Record<string, string> = {};
  for (const [key, field] of Object.entries(llmKeys)) {
    const value = args[key as keyof typeof llmKeys];
    if (value !== undefined) config[field] = value;
  }
  return Object.keys(config).length > 0 ? config : undefined;
}

/** Writes the fields given; a null removes the stored field (the model settings live in `llmConfig`). */
function updateTask(ctx: Ctx, args: UpdateArgs): null {
  const doc = orgDoc(ctx, "tasks", args.id);
  for (const p of [args.projectId, ...(args.projectIds ?? [])]) if (typeof p === "string") orgDoc(ctx, "projects", p);
  if (typeof args.title === "string" && args.title.trim() === "") throw new Error("A task needs a title");
  const next: Doc = { ...doc };
  const llmConfig: Record<string, unknown> = { ...((doc.llmConfig as Record<string, unknown> | undefined) ?? {}) };
  let llmTouched = false;
  for (const [key, value] of Object.entries(args)) {
    if (key === "id" || value === undefined) continue;
    if (Object.hasOwn(llmKeys, key)) {
      const field = llmKeys[key as keyof typeof llmKeys];
      if (value === null) delete llmConfig[field];
      else llmConfig[field] = value;
      llmTouched = true;
    } else if (value === null) delete next[key];
    else next[key] = value;
  }
  if (llmTouched) {
    if (Object.keys(llmConfig).length === 0) delete next.llmConfig;
    else next.llmConfig = llmConfig;
  }
  ctx.db.table("tasks").set(args.id, { ...next, updatedAt: Date.now() });
  ctx.db.patch("tasks", args.id, {});
  return null;
}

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
  args: {
    prompt: string;
    projectId?: string;
    superpowersEnabled?: boolean;
    gstackEnabled?: boolean;
    interactiveMode?: boolean;
    planMode?: boolean;
    runMode?: string;
  },
): string {
  const organizationId = requireOrg(ctx);
  if (args.prompt.trim() === "") throw new Error("A project description is required");
  if (args.projectId !== undefined) orgDoc(ctx, "projects", args.projectId);
  const now = Date.now();
  const headline = args.prompt.trim().split("\n")[0]!.slice(0, 80);
  const { projectId, superpowersEnabled, gstackEnabled, interactiveMode, planMode, runMode } = args;
  const common = {
    organizationId,
    projectId,
    superpowersEnabled,
    gstackEnabled,
    interactiveMode,
    planMode,
    runMode,
    createdBy: "human",
    priority: "medium",
    createdAt: now,
    updatedAt: now,
  };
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
    ctx.db.insert("tasks", {
      ...common,
      title: `${phase}: ${headline}`,
      description: `${phase} step of: ${args.prompt}`,
      status: "todo",
      taskType: "feature",
      tags: ["agentic"],
      parentTaskId: parentId,
    });
  }
  return parentId;
}

// The administration page's task completion

const doneStatuses = new Set(["done", "completed"]);
const runningStatuses = new Set(["in_progress", "running"]);

/** Counts of the tasks created since `since`: created, completed, running, the rate in percent and the mean hours to completion. */
export function completionStats(rows: readonly Doc[], since: number) {
  const created = rows.filter((t) => Number(t.createdAt ?? t._creationTime) >= since);
  const completed = created.filter((t) => doneStatuses.has(String(t.status)));
  const durations = completed
    .filter((t) => typeof t.completedAt === "number")
    .map((t) => (Number(t.completedAt) - Number(t.createdAt ?? t._creationTime)) / 3_600_000);
  return {
    totalCreated: created.length,
    completed: completed.length,
    inProgress: created.filter((t) => runningStatuses.has(String(t.status))).length,
    completionRate: created.length > 0 ? Math.round((completed.length / created.length) * 100) : 0,
    avgCompletionHours: durations.length > 0 ? Math.round((durations.reduce((a, b) => a + b, 0) / durations.length) * 10) / 10 : 0,
  };
}
