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
type Action<Args extends DefaultFunctionArgs, Result> = FunctionReference<"action", "public", Args, Result>;
const action = <Args extends DefaultFunctionArgs, Result>(name: string): Action<Args, Result> =>
  makeFunctionReference<"action", Args, Result>(name);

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

/** The organisation's execution settings, as the desktop-banner watcher reads them. */
export interface ExecutionConfig {
  cliAuthStatus?: Record<string, unknown>;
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

export interface KnowledgeEntry {
  _id: Id;
  type: string;
  title: string;
  content: string;
  summary?: string;
  tags?: string[];
  domain?: string;
  sourceUrl?: string;
  createdBy?: string;
  updatedAt?: number;
}

export interface KnowledgeSource {
  _id: Id;
  name: string;
  url: string;
  sourceType: string;
  status: string;
  pagesIndexed?: number;
  lastCrawledAt?: number;
  maxPages?: number;
  crawlPattern?: string;
  autoRefresh?: boolean;
  refreshIntervalDays?: number;
}

export interface Competitor {
  _id: Id;
  name: string;
  domain: string;
  pricingUrl?: string;
  trackPages?: string[];
  enabled: boolean;
  lastCrawledAt?: number;
  lastChanges?: string;
  battleCard?: string;
  battleCardUpdatedAt?: number;
}

export interface AgentProposal {
  _id: Id;
  kind: string;
  title: string;
  rationale: string;
  body: string;
  agentId: string;
  createdAt: number;
}

export interface SearchHit {
  source: string;
  title: string;
  url?: string;
  snippet?: string;
  score: number;
}

export interface SourceReport {
  source: string;
  hits: number;
  latencyMs: number;
  skipped: boolean;
  error?: string;
}

export interface UnifiedSearchAnswer {
  hits?: SearchHit[];
  reports?: SourceReport[];
}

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
    listPending: query<NoArgs, AgentProposal[]>("agentProposals:listPending"),
    accept: mutation<{ id: Id }, null>("agentProposals:accept"),
    reject: mutation<{ id: Id; note?: string }, null>("agentProposals:reject"),
  },
  knowledge: {
    list: query<{ type?: string; limit?: number }, KnowledgeEntry[]>("knowledge:list"),
    search: query<{ query: string; limit?: number }, KnowledgeEntry[]>("knowledge:search"),
    create: mutation<
      { type: string; title: string; content: string; summary?: string; tags: string[]; domain?: string; createdBy: string },
      Id
    >("knowledge:create"),
    remove: mutation<{ id: Id }, null>("knowledge:remove"),
    seed: mutation<NoArgs, null>("knowledge:seed"),
  },
  knowledgeSources: {
    list: query<NoArgs, KnowledgeSource[]>("knowledgeSources:list"),
    create: mutation<
      { url: string; name: string; sourceType: string; maxPages: number; crawlPattern?: string; autoRefresh: boolean; refreshIntervalDays?: number },
      Id
    >("knowledgeSources:create"),
    triggerRecrawl: mutation<{ id: Id }, null>("knowledgeSources:triggerRecrawl"),
    remove: mutation<{ id: Id }, null>("knowledgeSources:remove"),
  },
  competitors: {
    list: query<NoArgs, Competitor[]>("competitors:list"),
    create: mutation<{ name: string; domain: string; pricingUrl?: string; trackPages?: string[]; enabled: boolean }, Id>("competitors:create"),
    update: mutation<{ id: Id; enabled: boolean }, null>("competitors:update"),
    triggerCrawl: mutation<{ id: Id }, null>("competitors:triggerCrawl"),
    remove: mutation<{ id: Id }, null>("competitors:remove"),
  },
  actions: {
    crawlKnowledge: {
      crawlSource: action<{ sourceId: Id }, null>("actions/crawlKnowledge:crawlSource"),
    },
    unifiedSearch: {
      search: action<{ query: string; limit: number; sources: string[] }, UnifiedSearchAnswer>("actions/unifiedSearch:search"),
    },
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
    getExecutionConfig: query<NoArgs, ExecutionConfig | null>("settings:getExecutionConfig"),
    getSuperagentConfig: query<NoArgs, SuperagentConfig | null>("settings:getSuperagentConfig"),
    getOnboardingStatus: query<NoArgs, OnboardingStatus | null>("settings:getOnboardingStatus"),
    generateUploadUrl: mutation<Record<string, never>, string>("settings:generateUploadUrl"),
  },
} as const;
