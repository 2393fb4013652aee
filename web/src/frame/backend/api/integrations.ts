import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

export type IntegrationStatus = "connected" | "disconnected" | "syncing" | "error";

/** One rule moving records from a source channel to a destination ("github.pulls" → "convex.tasks"). */
export interface SyncRule {
  id: string;
  name: string;
  source: string;
  destination: string;
  enabled: boolean;
  filter?: unknown;
}

export interface BitbucketWorkspace {
  slug: string;
  name: string;
}

export interface BitbucketRepo {
  slug: string;
  name: string;
  fullName: string;
  cloneUrl: string;
  defaultBranch: string;
  language?: string;
  isPrivate: boolean;
  htmlUrl: string;
}

/** The integration's settings as the service answers them; secrets only as flags and the key's last four characters. */
export interface IntegrationConfig {
  apiKeyLast4?: string;
  hasAccessToken?: boolean;
  linearTeamName?: string;
  autoSync?: boolean;
  syncInterval?: number;
  cachedWorkspaces?: BitbucketWorkspace[];
  cachedRepos?: Record<string, BitbucketRepo[]>;
  repoCacheUpdatedAt?: number;
}

export interface Integration {
  _id: Id;
  _creationTime: number;
  /** The integration's id: "linear", "slack", "email" … */
  name: string;
  displayName: string;
  description: string;
  icon?: string;
  status: IntegrationStatus;
  errorMessage?: string | null;
  lastSync?: number;
  itemsCount?: number;
  organizationId: Id;
  config?: IntegrationConfig;
  syncRules?: SyncRule[];
}

/** One run of an integration's sync; `status` "success", "partial", anything else failed; `duration` in ms. */
export interface SyncLog {
  _id: Id;
  _creationTime: number;
  status: string;
  itemsSynced?: number;
  itemsFailed?: number;
  duration?: number;
}

export const integrations = {
  list: query<NoArgs, Integration[]>("integrations:list"),
  seed: mutation<NoArgs, null>("integrations:seed"),
  setStatus: mutation<{ name: string; status: IntegrationStatus; errorMessage?: string }, null>("integrations:setStatus"),
  storeApiKey: mutation<{ name: string; apiKey: string }, null>("integrations:storeApiKey"),
  connectOAuth: mutation<{ name: string }, { authorizeUrl?: string }>("integrations:connectOAuth"),
  toggleAutoSync: mutation<{ name: string; autoSync: boolean }, null>("integrations:toggleAutoSync"),
  addSyncRule: mutation<{ integrationName: string; name: string; source: string; destination: string }, null>("integrations:addSyncRule"),
  toggleSyncRule: mutation<{ integrationName: string; ruleId: string; enabled: boolean }, null>("integrations:toggleSyncRule"),
  removeSyncRule: mutation<{ integrationName: string; ruleId: string }, null>("integrations:removeSyncRule"),
  getSyncLogs: query<{ integrationName: string; limit: number }, SyncLog[]>("integrations:getSyncLogs"),
  // The automation tab's alert channels: one integration, its webhook address only as a flag
  getByName: query<{ name: string }, NamedIntegration | null>("integrations:getByName"),
};

/** An integration as `getByName` answers it. */
export type NamedIntegration = Omit<Integration, "config"> & { config?: IntegrationConfig & { hasWebhookUrl?: boolean } };
