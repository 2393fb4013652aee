import type { Doc } from "../store";
import { seedScheduledReports } from "../seed/scheduledReports";
import { id, oneOf, text, type Arg } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg } from "./registry";

// The organisation's scheduled reports. Running them on their schedule and
// delivering them lies with the service; "Run now" is the stand-in in
// actions/runScheduledReports.

const SCHEDULE = /^(hourly|daily:\d{2}:\d{2}|weekly:(monday|tuesday|wednesday|thursday|friday|saturday|sunday):\d{2}:\d{2})$/;

/** A schedule string: "hourly", "daily:HH:MM" or "weekly:<day>:HH:MM". */
const schedule: Arg<string> = {
  optional: false,
  shown: "v.string()",
  parse(value, path, db) {
    const s = text.parse(value, path, db);
    if (!SCHEDULE.test(s)) throw new Error(`Invalid schedule "${s}": use hourly, daily:HH:MM or weekly:<day>:HH:MM`);
    return s;
  },
};

const reportFields = {
  name: text,
  prompt: text,
  schedule,
  deliveryChannel: oneOf("slack", "telegram", "email"),
};

const answered = ["name", "prompt", "schedule", "deliveryChannel", "enabled", "lastRunAt", "lastRunStatus", "lastResult", "lastRunError"] as const;

function listed(r: Doc): Record<string, unknown> {
  const out: Record<string, unknown> = { _id: r._id };
  for (const key of answered) if (r[key] !== undefined && r[key] !== null) out[key] = r[key];
  return out;
}

export const scheduledReports = defineModule(
  "scheduledReports",
  {
    // In the order they were made.
    list: query((ctx) =>
      orgRows(ctx, "scheduledReports")
        .sort((a, b) => a._creationTime - b._creationTime)
        .map(listed),
    ),
    create: mutation({
      args: reportFields,
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        const { name, prompt, schedule, deliveryChannel } = args;
        if (name.trim() === "" || prompt.trim() === "") throw new Error("A report needs a name and a prompt");
        return ctx.db.insert("scheduledReports", { organizationId, name, prompt, schedule, deliveryChannel, enabled: true });
      },
    }),
    update: mutation({
      args: { id: id("scheduledReports"), ...reportFields },
      handler(ctx, args) {
        orgDoc(ctx, "scheduledReports", args.id);
        const { name, prompt, schedule, deliveryChannel } = args;
        if (name.trim() === "" || prompt.trim() === "") throw new Error("A report needs a name and a prompt");
        ctx.db.patch("scheduledReports", args.id, { name, prompt, schedule, deliveryChannel });
        return null;
      },
    }),
    toggle: mutation({
      args: { id: id("scheduledReports") },
      handler(ctx, args) {
        const report = orgDoc(ctx, "scheduledReports", args.id);
        ctx.db.patch("scheduledReports", args.id, { enabled: report.enabled !== true });
        return null;
      },
    }),
    remove: mutation({
      args: { id: id("scheduledReports") },
      handler(ctx, args) {
        orgDoc(ctx, "scheduledReports", args.id);
        ctx.db.delete("scheduledReports", args.id);
        return null;
      },
    }),
  },
  seedScheduledReports,
);
