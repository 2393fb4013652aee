import { setTimeout as sleep } from "node:timers/promises";
import { id } from "../args";
import { action, defineModule, orgDoc } from "../registry";

// "Run now" for a scheduled report. Nothing is asked of a model or sent to a
// channel: after a moment the stand-in writes a result built from the
// report, or, for a report whose row carries a `standInFailure`, that
// failure (and the call fails with it).

export const RUN_STAND_IN_MS = 400;

export const runScheduledReports = defineModule("actions/runScheduledReports", {
  runReportNow: action({
    args: { reportId: id("scheduledReports") },
    async handler(ctx, args) {
      const report = orgDoc(ctx, "scheduledReports", args.reportId);
      await sleep(RUN_STAND_IN_MS);
      // Deleted while running: nothing left to write.
      if (!ctx.db.get("scheduledReports", args.reportId)) return null;
      const failure = typeof report.standInFailure === "string" ? report.standInFailure : null;
      if (failure) {
        ctx.db.patch("scheduledReports", args.reportId, { lastRunAt: Date.now(), lastRunStatus: "error", lastRunError: failure });
        throw new Error(failure);
      }
      ctx.db.patch("scheduledReports", args.reportId, {
        lastRunAt: Date.now(),
        lastRunStatus: "success",
        lastResult: `${String(report.name)}\n\nAnswered from the knowledge base: ${String(report.prompt)}`,
        lastRunError: null,
      });
      return null;
    },
  }),
});
