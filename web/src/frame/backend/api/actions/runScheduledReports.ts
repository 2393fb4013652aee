import { action } from "../reference";
import type { Id } from "../records";

export const runScheduledReports = {
  /** Runs a report at once; its outcome arrives through `scheduledReports.list`. */
  runReportNow: action<{ reportId: Id }, null>("actions/runScheduledReports:runReportNow"),
};
