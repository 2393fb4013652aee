import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

/** A question to the AI answered on a schedule and delivered to a channel. */
export interface ScheduledReport {
  _id: Id;
  name: string;
  prompt: string;
  /** "hourly", "daily:HH:MM" or "weekly:<day>:HH:MM", in UTC. */
  schedule: string;
  /** "slack", "telegram" or "email". */
  deliveryChannel: string;
  enabled: boolean;
  lastRunAt?: number;
  /** "success", or another value for a failed run. */
  lastRunStatus?: string;
  lastResult?: string;
  lastRunError?: string;
}

export type ScheduledReportFields = {
  name: string;
  prompt: string;
  schedule: string;
  deliveryChannel: string;
};

export const scheduledReports = {
  list: query<NoArgs, ScheduledReport[]>("scheduledReports:list"),
  create: mutation<ScheduledReportFields, Id>("scheduledReports:create"),
  update: mutation<ScheduledReportFields & { id: Id }, null>("scheduledReports:update"),
  /** Flips `enabled`. */
  toggle: mutation<{ id: Id }, null>("scheduledReports:toggle"),
  remove: mutation<{ id: Id }, null>("scheduledReports:remove"),
};
