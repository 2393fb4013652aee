// The cost dashboard's rules: sources, periods, model names, budgets.
import type { BudgetInput, BudgetType, CostPeriod } from "../../../frame/backend";
import { formatUsd } from "./usageFormat";

export function costSources(source: string | undefined): { card: string; badge: string; table: string } {
  switch (source ?? "api") {
    case "api":
      return { card: "API Calls", badge: "API", table: "API" };
    case "claude-code-cli":
      return { card: "Claude Code CLI", badge: "CC", table: "CLI" };
    case "codex-cli":
      return { card: "Codex CLI", badge: "CX", table: "Codex" };
    default:
      return { card: source!, badge: "?", table: source! };
  }
}

const hour = 3_600_000;
export const costPeriods: Record<CostPeriod, { name: string; short: string; ms: number }> = {
  daily: { name: "Daily", short: "24h", ms: 24 * hour },
  weekly: { name: "Weekly", short: "7d", ms: 7 * 24 * hour },
  monthly: { name: "Monthly", short: "30d", ms: 30 * 24 * hour },
};

export const windowStart = (period: CostPeriod, now: number): number => now - costPeriods[period].ms;

/** Today's spend per source, or null with fewer than two sources. */
export function todayLine(bySource: Record<string, number> | undefined): string | null {
  const entries = Object.entries(bySource ?? {});
  if (entries.length < 2) return null;
  const label = (s: string) => (s === "api" ? "API" : s === "claude-code-cli" ? "CLI" : "Codex");
  return entries.map(([s, v]) => `${label(s)}: ${formatUsd(v)}`).join(" / ");
}

export const modelBadge = (model: string): string => (model.includes("opus") ? "O" : model.includes("sonnet") ? "S" : "H");
export const modelName = (model: string): string => model.replace("claude-", "").replace("-", " ");
export const tableModelName = (model: string): string => model.replace("claude-", "");

export const budgetTypes: ReadonlyArray<{ type: BudgetType; label: string }> = [
  { type: "daily", label: "Daily" },
  { type: "weekly", label: "Weekly" },
  { type: "monthly", label: "Monthly" },
  { type: "per_agent", label: "Per Agent" },
  { type: "per_task", label: "Per Task" },
];

export function budgetTitle(b: { type: string; scope?: string }): string {
  if (b.type === "per_agent" || b.type === "per_task") {
    const label = b.type === "per_agent" ? "Per Agent" : "Per Task";
    return b.scope ? `${label} (${b.scope})` : label;
  }
  return b.type ? b.type[0]!.toUpperCase() + b.type.slice(1) : "";
}

export type BarTone = "red" | "amber" | "yellow" | "green";

/** The bar follows fixed 60 % and 80 % marks, not the budget's own threshold. */
export function budgetBar(b: { percentUsed: number; isOverBudget: boolean; isNearLimit: boolean; pauseOnExceed: boolean }): {
  width: number;
  tone: BarTone;
  percent: string;
  badges: string[];
} {
  const p = Number.isFinite(b.percentUsed) ? b.percentUsed : 0;
  const tone: BarTone = b.isOverBudget ? "red" : p >= 80 ? "amber" : p >= 60 ? "yellow" : "green";
  const badges = [...(b.isOverBudget ? ["Over budget"] : b.isNearLimit ? ["Near limit"] : []), ...(b.pauseOnExceed ? ["Auto-pause"] : [])];
  return { width: Math.max(0, Math.min(100, p)), tone, percent: `${p.toFixed(1)}%`, badges };
}

export interface BudgetForm {
  type: BudgetType;
  limit: string;
  agentId: string;
  taskId: string;
  threshold: number;
  pauseOnExceed: boolean;
}

export const emptyBudgetForm: BudgetForm = { type: "daily", limit: "", agentId: "", taskId: "", threshold: 80, pauseOnExceed: false };

export function canSaveBudget(form: BudgetForm): boolean {
  const n = Number(form.limit);
  return form.limit.trim() !== "" && Number.isFinite(n) && n > 0;
}

/** The arguments of `budgets.upsert`; the scope only for the scoped types, and only when chosen. */
export function budgetArgs(form: BudgetForm): BudgetInput {
  const scope = form.type === "per_agent" ? form.agentId : form.type === "per_task" ? form.taskId.trim() : "";
  return {
    type: form.type,
    ...(scope ? { scope } : {}),
    limitUsd: Number(form.limit),
    alertThreshold: Math.round(form.threshold) / 100,
    pauseOnExceed: form.pauseOnExceed,
  };
}

/** The BYO and hosted bars on one scale; null when either side has nothing. */
export function hostedBars(periodTotal: number, inference: number, sandbox: number): { byo: number; inference: number; sandbox: number } | null {
  if (!(periodTotal > 0) || !(inference > 0 || sandbox > 0)) return null;
  const scale = Math.max(periodTotal, inference + sandbox);
  return { byo: periodTotal / scale, inference: inference / scale, sandbox: sandbox / scale };
}
