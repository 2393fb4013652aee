import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

export interface Agent {
  _id: Id;
  agentId: string;
  name?: string;
  status?: string;
  persona?: string;
  level?: string;
  avatar?: string;
  color?: string;
  capabilities?: string[];
  // read by the home dashboards
  type?: string;
  role?: string;
  description?: string;
  lastActiveAt?: number;
  lastSeenAt?: number;
  totalCostUsd?: number;
  costUsd?: number;
}

export interface AgentTemplate {
  id: string;
  name: string;
  icon?: string;
  department?: string;
  persona?: string;
  capabilities?: string[];
  level?: string;
}

export type AgentCreateArgs = {
  agentId: string;
  name: string;
  persona: string;
  level: string;
  capabilities: string[];
  avatar: string;
  color: string;
  config: { temperature: number; maxTokens: number; tools: string[]; rules: string[] };
};

export const agents = {
  list: query<NoArgs, Agent[]>("agents:list"),
  getTemplates: query<NoArgs, AgentTemplate[]>("agents:getTemplates"),
  create: mutation<AgentCreateArgs | SkillAgentCreateArgs, unknown>("agents:create"),
  // The agent panel.
  updateStatus: mutation<{ agentId: string; status: string }, unknown>("agents:updateStatus"),
  // The task drawer's live log header.
  getByAgentId: query<{ agentId: string }, Agent | null>("agents:getByAgentId"),
};

// The agent strip and the agent panel.
export interface Agent {
  currentTaskId?: Id;
  /** Milliseconds since the epoch. */
  lastHeartbeat?: number;
}

// The task chat's mention picker.
export interface Agent {
  isActive?: boolean;
}

// The skill library's agent built around a newly installed skill: no colour or config, `avatar` left out when empty.
export type SkillAgentCreateArgs = {
  agentId: string;
  name: string;
  persona: string;
  level: string;
  capabilities: string[];
  avatar?: string;
};

// The workroom's members panel: what an agent runs on.
export interface Agent {
  config?: { executorBackend?: string };
}
