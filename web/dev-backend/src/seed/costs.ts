import { minute, type SeedContext } from "./context";

const hour = 60 * minute;
const day = 24 * hour;

/** The agents and models that made calls, and the scheduled tasks some of them ran for. */
const callers: Array<{ agentId: string; model: string; source: string; taskId?: string }> = [
  { agentId: "vudezu", model: "claude-opus-4", source: "api" },
  { agentId: "kavi", model: "claude-sonnet-4", source: "api", taskId: "auto-audit" },
  { agentId: "sol", model: "claude-sonnet-4", source: "claude-code-cli" },
  { agentId: "rhea", model: "claude-haiku-3-5", source: "api", taskId: "auto-digest" },
  { agentId: "kavi", model: "gpt-5-codex", source: "codex-cli" },
];

/**
 * 45 days of model calls: every day a few calls from each caller, with costs
 * that vary by day so the charts have a shape; the scheduled tasks' calls
 * carry their automation's id.
 */
export function seedCostEntries({ db, organizationId, now }: SeedContext): void {
  for (let d = 0; d < 45; d++) {
    callers.forEach((c, i) => {
      const calls = 1 + ((d + i) % 3);
      for (let k = 0; k < calls; k++) {
        const inputTokens = 1200 + ((d * 37 + i * 101 + k * 13) % 900) * 10;
        const outputTokens = 300 + ((d * 17 + i * 53 + k * 7) % 400) * 5;
        const rate = c.model.includes("opus") ? 0.000045 : c.model.includes("haiku") ? 0.000004 : 0.000012;
        db.insert("costEntries", {
          organizationId,
          agentId: c.agentId,
          model: c.model,
          source: c.source,
          ...(c.taskId ? { taskId: c.taskId } : {}),
          userId: c.agentId,
          inputTokens,
          outputTokens,
          costUsd: Math.round((inputTokens + outputTokens) * rate * 10000) / 10000,
          timestamp: now - d * day - (i * 7 + k * 3 + 1) * minute,
        });
      }
    });
  }
}

/** Northwind's credits: a monthly grant, the balance left and a short ledger. */
export function seedCredits({ db, organizationId, now }: SeedContext): void {
  db.insert("creditBalances", { organizationId, balance: 4_210, monthlyGrant: 10_000, resetAt: now + 12 * day });
  const rows: Array<[string, number, string | undefined, string | undefined, number]> = [
    ["monthly_grant", 10_000, "billing", "December grant", 18 * day],
    ["spend", -3_120, "api", undefined, 10 * day],
    ["spend", -2_670, "claude-code-cli", "Nightly runs", 2 * day],
    ["adjustment", 0, undefined, "Rounding correction", day],
  ];
  for (const [kind, delta, source, note, ago] of rows) {
    db.insert("creditLedger", { organizationId, kind, delta, source, note, createdAt: now - ago });
  }
}

/** Two budgets: a daily one well under its limit and a monthly one near it. */
export function seedBudgets({ db, organizationId }: SeedContext): void {
  db.insert("budgets", { organizationId, type: "daily", limitUsd: 25, alertThreshold: 0.8, pauseOnExceed: false, resetAt: 0 });
}

/** Northwind's automations: two schedules, an event rule and a paused webhook. */
export function seedAutomations({ db, organizationId, now }: SeedContext): void {
  const rows = [
    {
      key: "auto-audit",
      name: "Nightly dependency audit",
      description: "Checks every lockfile for advisories",
      enabled: true,
      runCount: 12,
      lastRunAt: now - 6 * hour,
      trigger: { type: "schedule", schedule: "0 2 * * *" },
    },
    {
      key: "auto-digest",
      name: "Weekly digest",
      description: "",
      enabled: true,
      runCount: 4,
      lastRunAt: now - 3 * day,
      trigger: { type: "schedule", schedule: "0 9 * * 1" },
    },
    {
      key: "auto-triage",
      name: "Triage new issues",
      description: "Labels and routes new issues",
      enabled: true,
      trigger: { type: "event", eventType: "issue.created" },
    },
    { key: "auto-deploy", name: "Deploy hook", enabled: false, runCount: 3, lastRunAt: now - 9 * day, trigger: { type: "webhook" } },
  ];
  for (const r of rows) db.insert("automations", { organizationId, ...r });
}
