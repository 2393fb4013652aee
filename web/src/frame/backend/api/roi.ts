import { query } from "./reference";

export type RoiPeriod = "week" | "month" | "all";

export interface RoiMetrics {
  estimatedHoursSaved: number;
  estimatedValueUsd: number;
  tasksCompleted: number;
  tasksTotal: number;
  tasksFailed: number;
  /** Percent. */
  successRate: number;
  avgCostPerTask: number;
  totalCostUsd: number;
  /** Value over cost; 0 when there is nothing to show. */
  roiMultiple: number;
  /** Percent of tasks with an agent assigned. */
  agentUtilization: number;
}

/** One day; `date` is "YYYY-MM-DD". */
export interface RoiTrendPoint {
  date: string;
  completed: number;
  costUsd: number;
}

export interface AgentPerformance {
  agentId: string;
  name: string;
  avatar?: string;
  color?: string;
  tasksCompleted: number;
  tasksTotal: number;
  successRate: number;
  avgCostPerTask: number;
  totalCostUsd: number;
  status?: string;
}

export const roi = {
  getMetrics: query<{ period: RoiPeriod }, RoiMetrics>("roi:getMetrics"),
  getAgentPerformance: query<{ period: RoiPeriod }, AgentPerformance[]>("roi:getAgentPerformance"),
  getTrends: query<{ days: number }, RoiTrendPoint[]>("roi:getTrends"),
};
