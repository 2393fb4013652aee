import { minute, type SeedContext } from "./context";

const day = 24 * 60 * minute;

// Support automation rules: one fired recently, one without conditions,
// one switched off.
export function seedSupportRules({ db, organizationId, now }: SeedContext): void {
  const rules = [
    {
      name: "Escalate urgent negative tickets",
      description: "Hand angry urgent tickets to a person at once",
      trigger: "ticket_created",
      priority: 1,
      conditions: [
        { field: "priority", operator: "equals", value: "urgent" },
        { field: "sentiment", operator: "equals", value: "negative" },
      ],
      actions: [{ type: "escalate", value: "Urgent negative ticket" }],
      enabled: true,
      triggerCount: 7,
      lastTriggeredAt: now - 25 * minute,
      createdAt: now - 20 * day,
      updatedAt: now - 2 * day,
    },
    {
      name: "Assign every new ticket to support",
      trigger: "ticket_created",
      priority: 100,
      conditions: [],
      actions: [{ type: "assign_to", value: "Kavi" }],
      enabled: true,
      triggerCount: 1,
      lastTriggeredAt: now - 3 * day,
      createdAt: now - 14 * day,
      updatedAt: now - 14 * day,
    },
    {
      name: "Remind after a quiet day",
      trigger: "sla_breach",
      priority: 20,
      conditions: [{ field: "time_since_last_reply", operator: "greater_than", value: "1440" }],
      actions: [
        { type: "notify", value: "#support" },
        { type: "set_priority", value: "high" },
      ],
      enabled: false,
      createdAt: now - 6 * day,
      updatedAt: now - 6 * day,
    },
  ];
  for (const rule of rules) db.insert("supportRules", { organizationId, ...rule });
}
