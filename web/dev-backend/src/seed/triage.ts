import { minute, type SeedContext } from "./context";

const recommendations: Array<
  [taskType: string, model: string, recommended: boolean, successRate: number, avgCostUsd: number, score: number, totalTasks: number]
> = [
  ["bugfix", "claude-sonnet-5", true, 0.8, 0.412, 0.86, 42],
  ["bugfix", "gpt-5.6-terra", false, 0.71, 0.233, 0.74, 18],
  ["code_review", "claude-opus-4-8", true, 0.93, 0.961, 0.81, 27],
  ["docs", "gpt-5.6-luna", true, 0.5, 0.031, 0.66, 12],
  ["feature", "claude-opus-4-8", true, 0.88, 1.204, 0.79, 35],
  ["log_review", "MiniMax-Text-01", true, 0.49, 0.008, 0.58, 61],
];

/** Triage on with a balanced bias, one locked override, and statistics in every colour band. */
export function seedTriage({ db, organizationId, now }: SeedContext): void {
  db.insert("triageConfigs", {
    organizationId,
    enabled: true,
    bias: 0.5,
    overrides: [{ taskType: "code_review", model: "claude-opus-4-8", locked: true }],
    lastComputedAt: now - 90 * minute,
  });
  for (const [taskType, model, recommended, successRate, avgCostUsd, score, totalTasks] of recommendations) {
    db.insert("triageRecommendations", { organizationId, taskType, model, recommended, successRate, avgCostUsd, score, totalTasks });
  }
}
