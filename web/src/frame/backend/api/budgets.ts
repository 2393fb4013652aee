import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

export type BudgetType = "daily" | "weekly" | "monthly" | "per_agent" | "per_task";

export interface Budget {
  _id: Id;
  type: BudgetType | string;
  /** An agent id for "per_agent", a task id for "per_task". */
  scope?: string;
  limitUsd: number;
  currentSpend: number;
  percentUsed: number;
  isNearLimit: boolean;
  isOverBudget: boolean;
  pauseOnExceed: boolean;
}

export type BudgetInput = {
  type: BudgetType;
  scope?: string;
  limitUsd: number;
  /** A fraction from 0 to 1. */
  alertThreshold: number;
  pauseOnExceed: boolean;
};

export const budgets = {
  getCurrent: query<NoArgs, Budget[]>("budgets:getCurrent"),
  upsert: mutation<BudgetInput, Id>("budgets:upsert"),
  reset: mutation<{ budgetId: Id }, null>("budgets:reset"),
  remove: mutation<{ budgetId: Id }, null>("budgets:remove"),
  seed: mutation<NoArgs, null>("budgets:seed"),
};
