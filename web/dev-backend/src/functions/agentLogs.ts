import { seedRunTasks } from "../seed/agentRuns";
import type { Doc } from "../store";
import { boolean, id, number, optional, text } from "./args";
import { defineModule, orgRows, query, type Ctx } from "./registry";

const DEFAULT_LIMIT = 100;

/** The log types that make up an agent's written output. */
const STREAMED = new Set(["stdout", "message", "thinking", "output"]);

const time = (d: Doc) => (typeof d.timestamp === "number" ? d.timestamp : d._creationTime);

/** The newest `limit` entries matching, oldest first. */
function newest(ctx: Ctx, match: (d: Doc) => boolean, limit: number | undefined): Doc[] {
  const rows = orgRows(ctx, "agentLogs").filter(match).sort((a, b) => time(a) - time(b));
  const n = Math.max(0, Math.floor(limit ?? DEFAULT_LIMIT));
  return n === 0 ? [] : rows.slice(-n);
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
        const children = args.includeChildren ? new Set(orgRows(ctx, "tasks").filter((t) => t.parentTaskId === args.taskId).map((t) => t._id)) : new Set<string>();
        const rows = newest(ctx, (d) => d.taskId === args.taskId || children.has(String(d.taskId)), args.limit).filter((d) => STREAMED.has(String(d.type ?? d.logType)));
        const last = rows.at(-1);
        return {
          streamText: rows.map((d) => String(d.content ?? "")).join("\n"),
          chunks: rows.map((d) => ({ type: d.type ?? d.logType, content: d.content })),
          latestAgentId: last?.agentId,
          updatedAt: last ? time(last) : undefined,
        };
      },
    }),
  },
  (ctx) => {
    const ids = seedRunTasks(ctx);
    ctx.tasks.plan_pending = ids.plan;
    ctx.tasks.question_pending = ids.question;
    ctx.tasks.device_paused = ids.device;
  },
);
