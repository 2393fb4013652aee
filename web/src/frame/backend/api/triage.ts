import { query, type NoArgs } from "./reference";

/** A task type pinned to a model, whatever the statistics say when locked. */
export interface TriageOverride {
  taskType: string;
  model: string;
  locked: boolean;
}

/** The organisation's data-driven model choice. */
export interface TriageConfig {
  enabled: boolean;
  /** 0 puts cost first, 1 quality. */
  bias: number;
  overrides?: TriageOverride[];
  lastComputedAt?: number;
}

/** How one model did on one task type. */
export interface TriageRecommendation {
  taskType: string;
  model: string;
  recommended: boolean;
  successRate: number;
  avgCostUsd: number;
  score: number;
  totalTasks: number;
}

export const triage = {
  getConfig: query<NoArgs, TriageConfig | null>("triage:getConfig"),
  getRecommendations: query<NoArgs, TriageRecommendation[]>("triage:getRecommendations"),
};
