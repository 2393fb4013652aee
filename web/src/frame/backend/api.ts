import { makeFunctionReference } from "convex/server";
import type { DefaultFunctionArgs, FunctionReference } from "convex/server";

// The back-end functions the pages call, by name. The back end's source is
// not part of this program, so each reference carries the argument and
// result types the pages rely on. Wire names: "module:function", nested
// modules joined by "/" ("actions/agentChat:respond").

type Query<Args extends DefaultFunctionArgs, Result> = FunctionReference<"query", "public", Args, Result>;
type Mutation<Args extends DefaultFunctionArgs, Result> = FunctionReference<"mutation", "public", Args, Result>;

const query = <Args extends DefaultFunctionArgs, Result>(name: string): Query<Args, Result> =>
  makeFunctionReference<"query", Args, Result>(name);
const mutation = <Args extends DefaultFunctionArgs, Result>(name: string): Mutation<Args, Result> =>
  makeFunctionReference<"mutation", Args, Result>(name);

export type Id = string;

export type UserRole = "owner" | "admin" | "member" | "viewer";

export interface CurrentUser {
  _id: Id;
  name?: string;
  email?: string;
  role?: UserRole;
  isSuperAdmin?: boolean;
  organizationId?: Id;
  organizationName?: string;
  organization?: { _id: Id; name: string } | null;
  preferences?: Record<string, unknown>;
}

// Shared records, with the fields the frame reads; later pages extend them.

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
}

export interface Task {
  _id: Id;
  title?: string;
  status?: string;
  hasPendingQuestion?: boolean;
}

export interface Approval {
  _id: Id;
  title?: string;
  type?: string;
  priority?: string;
  requestedBy?: string;
  createdAt?: number;
  taskId?: Id;
  proposedAction?: string;
}

export interface Device {
  _id?: Id;
  id?: string;
  clientId?: string;
  label?: string;
  status?: string;
  isPreferred?: boolean;
  connected?: boolean;
}

export interface ActivityRecord {
  _id: Id;
  [field: string]: unknown;
}

export interface ExecutionBackendStatus {
  activeMode?: "cloud_api" | "local_executor" | "remote_executor" | "none";
  executorAlive?: boolean;
  executorClientId?: string;
  executorLastPoll?: number;
  cliAuthStatus?: Record<string, unknown>;
  parallelEngines?: string[];
}

export type CostSummary = Record<string, unknown>;

export interface SuperagentConfig {
  enabled?: boolean;
}

export interface OnboardingStatus {
  completed?: boolean;
}

export interface FrameBlock {
  id: string;
  type: string;
  content: string;
}

export interface Frame {
  _id: Id;
  title?: string;
  description?: string;
  blocks?: FrameBlock[];
  published?: boolean;
  shareToken?: string;
  logoUrl?: string;
  accentColor?: string;
  updatedAt?: number;
}

export interface NotificationRecord {
  _id: Id;
  content: string;
  read: boolean;
  timestamp: number;
  type?: string;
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

type NoArgs = Record<string, never>;

export const api = {
  users: {
    me: query<Record<string, never>, CurrentUser | null>("users:me"),
  },
  agents: {
    list: query<NoArgs, Agent[]>("agents:list"),
    getTemplates: query<NoArgs, AgentTemplate[]>("agents:getTemplates"),
    create: mutation<AgentCreateArgs, unknown>("agents:create"),
  },
  tasks: {
    list: query<NoArgs, Task[]>("tasks:list"),
  },
  activities: {
    recent: query<{ limit?: number }, ActivityRecord[]>("activities:recent"),
  },
  approvals: {
    listPending: query<NoArgs, Approval[]>("approvals:listPending"),
  },
  devices: {
    listConnected: query<NoArgs, Device[]>("devices:listConnected"),
  },
  agentProposals: {
    countPending: query<NoArgs, number>("agentProposals:countPending"),
  },
  costs: {
    getSummary: query<NoArgs, CostSummary | null>("costs:getSummary"),
  },
  frames: {
    list: query<NoArgs, Frame[]>("frames:list"),
    getByShareToken: query<{ shareToken: string }, Frame | null>("frames:getByShareToken"),
  },
  conversations: {
    list: query<NoArgs, unknown[]>("conversations:list"),
  },
  projects: {
    list: query<NoArgs, unknown[]>("projects:list"),
  },
  notifications: {
    getForAgent: query<{ agentId: string }, NotificationRecord[]>("notifications:getForAgent"),
    markRead: mutation<{ id: Id }, unknown>("notifications:markRead"),
    markAllRead: mutation<{ agentId: string }, unknown>("notifications:markAllRead"),
  },
  settings: {
    getExecutorHealth: query<NoArgs, ExecutionBackendStatus | null>("settings:getExecutorHealth"),
    getSuperagentConfig: query<NoArgs, SuperagentConfig | null>("settings:getSuperagentConfig"),
    getOnboardingStatus: query<NoArgs, OnboardingStatus | null>("settings:getOnboardingStatus"),
    generateUploadUrl: mutation<Record<string, never>, string>("settings:generateUploadUrl"),
  },
} as const;
