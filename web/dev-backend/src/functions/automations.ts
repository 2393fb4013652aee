import { seedAutomationsPage } from "../seed/automations";
import { boolean, id, list, object, oneOf, optional, text, type Parsed } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// The organisation's automations. The service carries them out; here a
// "Run now" is recorded as a run that happened at once.

const trigger = object({ type: oneOf("schedule", "event", "webhook"), schedule: optional(text), eventType: optional(text) });
const action = object({
  type: text,
  agentId: optional(text),
  taskTitle: optional(text),
  taskDescription: optional(text),
  channel: optional(text),
  message: optional(text),
  publishingAccountIds: optional(list(id("publishingAccounts"))),
});
const writeArgs = { name: text, description: optional(text), enabled: boolean, trigger, action };

const hour = 3_600_000;
const day = 24 * hour;

/** The next run of a schedule after `from`, in UTC; undefined for a value the stand-in does not read. */
export function nextRunOf(schedule: string | undefined, from: number): number | undefined {
  if (schedule === "hourly") return Math.floor(from / hour) * hour + hour;
  const daily = /^daily:(\d\d):(\d\d)$/.exec(schedule ?? "");
  const weekly = /^weekly:([a-z]+):(\d\d):(\d\d)$/.exec(schedule ?? "");
  const weekdays = ["sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"];
  const [h, m, weekday] = daily ? [daily[1], daily[2], undefined] : weekly ? [weekly[2], weekly[3], weekdays.indexOf(weekly[1]!)] : [];
  if (h === undefined || weekday === -1) return undefined;
  const start = new Date(from);
  const at = Date.UTC(start.getUTCFullYear(), start.getUTCMonth(), start.getUTCDate(), Number(h), Number(m));
  for (let i = 0; i <= 7; i++) {
    const t = at + i * day;
    if (t > from && (weekday === undefined || new Date(t).getUTCDay() === weekday)) return t;
  }
  return undefined;
}

function named(value: string): string {
  if (value.trim() === "") throw new Error("Name is required");
  return value;
}

function stored(ctx: Ctx, args: Parsed<typeof writeArgs>) {
  for (const accountId of args.action.publishingAccountIds ?? []) orgDoc(ctx, "publishingAccounts", accountId);
  return { name: named(args.name), description: args.description ?? "", enabled: args.enabled, trigger: args.trigger, action: args.action };
}

export const automations = defineModule(
  "automations",
  {
    list: query((ctx) =>
      orgRows(ctx, "automations").map((a) => ({
        _id: a._id,
        name: a.name,
        description: a.description,
        enabled: a.enabled === true,
        runCount: a.runCount,
        lastRunAt: a.lastRunAt,
        trigger: a.trigger,
        action: a.action,
        nextRunAt: a.nextRunAt,
        lastRunStatus: a.lastRunStatus,
      })),
    ),
    // The automations page
    create: mutation({
      args: writeArgs,
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        ctx.db.insert("automations", { organizationId, ...stored(ctx, args), runCount: 0 });
        return null;
      },
    }),
    update: mutation({
      args: { id: id("automations"), ...writeArgs },
      handler(ctx, args) {
        orgDoc(ctx, "automations", args.id);
        ctx.db.patch("automations", args.id, stored(ctx, args));
        return null;
      },
    }),
    toggle: mutation({
      args: { id: id("automations"), enabled: boolean },
      handler(ctx, args) {
        orgDoc(ctx, "automations", args.id);
        ctx.db.patch("automations", args.id, { enabled: args.enabled });
        return null;
      },
    }),
    runNow: mutation({
      args: { id: id("automations") },
      handler(ctx, args) {
        const row = orgDoc(ctx, "automations", args.id);
        const now = Date.now();
        const t = row.trigger as { type?: string; schedule?: string } | undefined;
        const next = t?.type === "schedule" ? nextRunOf(t.schedule, now) : undefined;
        ctx.db.patch("automations", args.id, {
          lastRunAt: now,
          runCount: (typeof row.runCount === "number" ? row.runCount : 0) + 1,
          lastRunStatus: "success",
          ...(next !== undefined ? { nextRunAt: next } : {}),
        });
        return null;
      },
    }),
    remove: mutation({
      args: { id: id("automations") },
      handler(ctx, args) {
        orgDoc(ctx, "automations", args.id);
        ctx.db.delete("automations", args.id);
        return null;
      },
    }),
  },
  seedAutomationsPage,
);
