import { seedRunTasks } from "../seed/agentRuns";
import type { Doc } from "../store";
import { seedDeliverables } from "../seed/deliverables";
import { boolean, id, number, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

const DEFAULT_LIMIT = 100;

/** The log types that make up an agent's written output. */
const STREAMED = new Set(["stdout", "message", "thinking", "output"]);

const time = (d: Doc) => (typeof d.timestamp === "number" ? d.timestamp : d._creationTime);

/** The newest `limit` entries matching, oldest first. */
function newest(ctx: Ctx, match: (d: Doc) => boolean, limit: number | undefined): Doc[] {
  const rows = orgRows(ctx, "agentLogs")
    .filter(match)
    .sort((a, b) => time(a) - time(b));
  const n = Math.max(0, Math.floor(limit ?? DEFAULT_LIMIT));
  return n === 0 ? [] : rows.slice(-n);
}

const lastSegment = (path: string) => path.split(/[/\\]/).filter(Boolean).pop() ?? path;

/** A completion that holds the one file the agent wrote at `path`. */
function isDocumentAt(d: Doc, path: string): boolean {
  const meta = d.metadata as Record<string, unknown> | undefined;
  return d.type === "completion" && meta?.type === "file" && meta.path === path;
}

export const agentLogs = defineModule(
  "agentLogs",
  {
    getByAgent: query({
      args: { agentId: text, limit: optional(number) },
      handler: (ctx, args) => newest(ctx, (d) => d.agentId === args.agentId, args.limit),
    }),
    getByTask: query({
      args: { taskId: id("tasks"), limit: optional(number) },
      handler: (ctx, args) => newest(ctx, (d) => d.taskId === args.taskId, args.limit),
    }),
    // The task chat's live stream in a workroom.
    listByTaskStream: query({
      args: { taskId: id("tasks"), limit: optional(number), includeChildren: optional(boolean) },
      handler(ctx, args) {
        const children = args.includeChildren
          ? new Set(
              orgRows(ctx, "tasks")
                .filter((t) => t.parentTaskId === args.taskId)
                .map((t) => t._id),
            )
          : new Set<string>();
        const rows = newest(ctx, (d) => d.taskId === args.taskId || children.has(String(d.taskId)), args.limit).filter((d) =>
          STREAMED.has(String(d.type ?? d.logType)),
        );
        const last = rows.at(-1);
        return {
          streamText: rows.map((d) => String(d.content ?? "")).join("\n"),
          chunks: rows.map((d) => ({ type: d.type ?? d.logType, content: d.content })),
          latestAgentId: last?.agentId,
          updatedAt: last ? time(last) : undefined,
        };
      },
    }),
    // Deliverables, the file viewer and the code review
    getFileByPath: query({
      args: { filePath: text },
      handler(ctx, args) {
        const doc = newest(ctx, (d) => isDocumentAt(d, args.filePath), undefined).at(-1);
        if (!doc) return null;
        const content = String(doc.content ?? "");
        const meta = (doc.metadata ?? {}) as Record<string, unknown>;
        return { content, filename: typeof meta.filename === "string" ? meta.filename : lastSegment(args.filePath), path: args.filePath, size: content.length };
      },
    }),
    // Only a log of the caller's organisation: another id fails its validator, as the service's does.
    updateContent: mutation({
      args: { logId: id("agentLogs"), content: text },
      handler(ctx, args) {
        const log = orgDoc(ctx, "agentLogs", args.logId);
        ctx.db.patch("agentLogs", log._id, { content: args.content });
        return null;
      },
    }),
    add: mutation({
      args: { agentId: text, taskId: id("tasks"), type: oneOf("completion"), content: text },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        orgDoc(ctx, "tasks", args.taskId);
        if (args.content.trim() === "") throw new Error("Output is empty");
        return ctx.db.insert("agentLogs", {
          organizationId,
          taskId: args.taskId,
          agentId: args.agentId,
          type: args.type,
          content: args.content,
          timestamp: Date.now(),
        });
      },
    }),
    getGitChanges: query({
      args: { taskId: id("tasks") },
      handler(ctx, args) {
        const log = newest(ctx, (d) => d.taskId === args.taskId && d.type === "git_changes", undefined).at(-1);
        return log ? { _id: log._id, metadata: log.metadata ?? null } : null;
      },
    }),
  },
  (ctx) => {
    const ids = seedRunTasks(ctx);
    ctx.tasks.plan_pending = ids.plan;
    ctx.tasks.question_pending = ids.question;
    ctx.tasks.device_paused = ids.device;
    seedDeliverables(ctx);
  },
);
