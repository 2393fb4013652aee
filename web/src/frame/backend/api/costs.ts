import { mutation, query, type NoArgs } from "./reference";

export type CostSummary = Record<string, unknown> & {
  /** Spend of the current day, US dollars. */
  daily?: number;
  /** Spend of the last 7 days, US dollars. */
  weekly?: number;
  /** Spend of the current month, US dollars. */
  monthly?: number;
  /** Today's spend per source ("api", "claude-code-cli", "codex-cli"). */
  bySource?: Record<string, number>;
};

/** One model call; a call without a source counts as "api". */
export interface CostEntry {
  _id?: string;
  agentId?: string;
  model?: string;
  source?: string;
  inputTokens: number;
  outputTokens: number;
  costUsd: number;
  /** Milliseconds since the epoch. */
  timestamp: number;
}

export interface PeriodCost {
  total: number;
  totalInputTokens: number;
  totalOutputTokens: number;
  entryCount: number;
  /** Newest first. */
  costs: CostEntry[];
}

export type CostPeriod = "daily" | "weekly" | "monthly";

interface Tokens {
  total: number;
  inputTokens: number;
  outputTokens: number;
}
export interface SourceCost extends Tokens {
  source: string;
  entries: number;
}
export interface AgentCost extends Tokens {
  agentId: string;
  calls: number;
}
export interface ModelCost extends Tokens {
  model: string;
  calls: number;
}

/** One day of spend; `date` is "YYYY-MM-DD". */
export interface DailyCost {
  date: string;
  calls: number;
  totalTokens: number;
  totalCost: number;
}
export interface DailySplit {
  date: string;
  threads: number;
  scheduled: number;
}
export interface TopSpender {
  key: string;
  label: string;
  /** A picture address. */
  avatar?: string;
  kind: string;
  calls: number;
  total: number;
}
export interface TopAutomation {
  taskId: string;
  title: string;
  calls: number;
  total: number;
}

export const costs = {
  getSummary: query<NoArgs, CostSummary | null>("costs:getSummary"),
  // The usage page and the cost dashboard
  getAllTimeTotal: query<NoArgs, { allTime: number }>("costs:getAllTimeTotal"),
  getByPeriod: query<{ period: CostPeriod }, PeriodCost>("costs:getByPeriod"),
  getByAgent: query<{ since: number }, AgentCost[]>("costs:getByAgent"),
  getByModel: query<{ since: number }, ModelCost[]>("costs:getByModel"),
  getBySource: query<{ since: number }, SourceCost[]>("costs:getBySource"),
  getDailyBreakdown: query<{ days: number }, DailyCost[]>("costs:getDailyBreakdown"),
  getDailyByTaskSource: query<{ sinceDays: number }, DailySplit[]>("costs:getDailyByTaskSource"),
  getTopUsersBySpend: query<{ sinceDays: number; limit: number }, TopSpender[]>("costs:getTopUsersBySpend"),
  getTopAutomationsBySpend: query<{ sinceDays: number; limit: number }, TopAutomation[]>("costs:getTopAutomationsBySpend"),
  syncFromBrowser: mutation<{ entries: unknown[] }, { inserted: number }>("costs:syncFromBrowser"),
};
