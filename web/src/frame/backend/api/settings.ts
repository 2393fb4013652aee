import { mutation, query, type NoArgs } from "./reference";

export interface ExecutionBackendStatus {
  activeMode?: "cloud_api" | "local_executor" | "remote_executor" | "none";
  executorAlive?: boolean;
  executorClientId?: string;
  executorLastPoll?: number;
  cliAuthStatus?: Record<string, unknown>;
  parallelEngines?: string[];
}

/** The organisation's execution settings. */
export interface ExecutionConfig {
  cliAuthStatus?: Record<string, unknown>;
  fullAutonomyDefault?: boolean;
}

export interface SuperagentConfig {
  enabled?: boolean;
}

export interface OnboardingStatus {
  completed?: boolean;
}

export const settings = {
  getExecutorHealth: query<NoArgs, ExecutionBackendStatus | null>("settings:getExecutorHealth"),
  getExecutionConfig: query<NoArgs, ExecutionConfig | null>("settings:getExecutionConfig"),
  getSuperagentConfig: query<NoArgs, SuperagentConfig | null>("settings:getSuperagentConfig"),
  getOnboardingStatus: query<NoArgs, OnboardingStatus | null>("settings:getOnboardingStatus"),
  generateUploadUrl: mutation<Record<string, never>, string>("settings:generateUploadUrl"),
  setFullAutonomyDefault: mutation<{ enabled: boolean }, null>("settings:setFullAutonomyDefault"),
};
