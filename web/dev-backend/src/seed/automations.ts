import { minute, type SeedContext } from "./context";
import { seedAutomations } from "./costs";

const hour = 60 * minute;

/**
 * Northwind's automations: the usage page's four first (two cron schedules
 * the page shows raw, an event it does not know, a webhook), then one per
 * action kind: a preset schedule due in 90 minutes, an event rule whose last
 * run failed, a notification naming an agent that no longer exists, and a
 * switched-off publishing rule with no account ticked.
 */
export function seedAutomationsPage(ctx: SeedContext): void {
  seedAutomations(ctx);
  const { db, organizationId, now } = ctx;
  const rows = [
    {
      key: "auto-standup",
      name: "Daily standup summary",
      description: "Summarises yesterday's merged work",
      enabled: true,
      runCount: 30,
      lastRunAt: now - 23 * hour,
      nextRunAt: now + 90 * minute,
      lastRunStatus: "success",
      trigger: { type: "schedule", schedule: "daily:09:00" },
      action: {
        type: "create_task",
        agentId: "vudezu",
        taskTitle: "Write the standup summary",
        taskDescription: "List yesterday's merged pull requests by project.",
      },
    },
    {
      key: "auto-deal",
      name: "Onboard closed deals",
      enabled: true,
      runCount: 1,
      lastRunAt: now - 2 * hour,
      lastRunStatus: "error",
      trigger: { type: "event", eventType: "deal_closed" },
      action: { type: "trigger_agent", agentId: "sol", taskTitle: "Prepare the onboarding pack" },
    },
    {
      key: "auto-ticket",
      name: "Page on new tickets",
      enabled: true,
      runCount: 0,
      trigger: { type: "event", eventType: "ticket_opened" },
      action: { type: "send_notification", agentId: "retired-bot", channel: "telegram", message: "A support ticket was opened." },
    },
    {
      key: "auto-publish",
      name: "Friday release post",
      enabled: false,
      trigger: { type: "schedule", schedule: "weekly:friday:17:00" },
      action: { type: "publish_via_skyvern", publishingAccountIds: [] },
    },
  ];
  for (const r of rows) db.insert("automations", { organizationId, ...r });
}
