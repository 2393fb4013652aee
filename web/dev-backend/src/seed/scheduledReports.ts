import { minute, type SeedContext } from "./context";

/**
 * Northwind's reports, one on each channel: a Slack digest with a result, a
 * Telegram recap whose last run failed (and fails again when run), and a
 * paused e-mail report that never ran.
 */
export function seedScheduledReports({ db, organizationId, now }: SeedContext): void {
  const hour = 60 * minute;
  db.insert("scheduledReports", {
    organizationId,
    name: "Monday Exec Digest",
    prompt: "Summarize last week's shipped work and open risks for the leadership team.",
    schedule: "weekly:monday:08:30",
    deliveryChannel: "slack",
    enabled: true,
    lastRunAt: now - 2 * hour,
    lastRunStatus: "success",
    lastResult: "Shipped: route optimiser v2, driver app offline mode.\nRisks: the carrier API migration slips a week.",
  });
  db.insert("scheduledReports", {
    organizationId,
    name: "Ops Incident Recap",
    prompt: "List today's incidents with their status and owner.",
    schedule: "daily:18:00",
    deliveryChannel: "telegram",
    enabled: true,
    lastRunAt: now - 26 * hour,
    lastRunStatus: "error",
    lastRunError: "Telegram chat not found: check the chat id in Alert Channels",
    standInFailure: "Telegram chat not found: check the chat id in Alert Channels",
  });
  db.insert("scheduledReports", {
    organizationId,
    name: "Hourly Queue Watch",
    prompt: "How many support tickets are waiting longer than an hour?",
    schedule: "hourly",
    deliveryChannel: "email",
    enabled: false,
  });
}
