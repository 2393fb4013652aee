import { seedRunTasks } from "../seed/agentRuns";
import type { Doc } from "../store";
import { id, number, optional, text } from "./args";
import { defineModule, orgRows, query, type Ctx } from "./registry";

const DEFAULT_LIMIT = 100;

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
  },
  (ctx) => {
    const ids = seedRunTasks(ctx);
    ctx.tasks.plan_pending = ids.plan;
    ctx.tasks.question_pending = ids.question;
    ctx.tasks.device_paused = ids.device;
  },
);
