import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** One verb a deep integration offers. */
export interface DeepIntegrationTool {
  name: string;
  description: string;
  costClass?: "cheap" | "medium" | "expensive";
  requiresApproval: boolean;
  experimental: boolean;
}

/** One entry of the service's catalogue of deep integrations. */
export interface DeepIntegration {
  id: string;
  name: string;
  description: string;
  category: string;
  iconEmoji: string;
  authMode: "api-key" | "oauth" | "bot-token" | string;
  apiKeyEnvHint?: string;
  credentialHelpUrl?: string;
  tools: DeepIntegrationTool[];
}

/** The organisation's connection of one deep integration; the credential only as a flag. */
export interface DeepIntegrationConfig {
  _id: Id;
  integrationId: string;
  enabled: boolean;
  hasCredential: boolean;
  nickname?: string;
  visibility?: string;
  callCount: number;
  lastUsedAt?: number;
  disabledTools: string[];
  circuitTrippedUntil?: number;
}

export const deepIntegrations = {
  listCatalog: query<NoArgs, DeepIntegration[]>("deepIntegrations:listCatalog"),
  listForOrg: query<NoArgs, DeepIntegrationConfig[]>("deepIntegrations:listForOrg"),
  saveConnectionMeta: mutation<{ integrationId: string; nickname: string; visibility: string }, null>("deepIntegrations:saveConnectionMeta"),
  /** The key is write-only: it is stored and never answered. */
  connect: mutation<{ integrationId: string; apiKey?: string }, null>("deepIntegrations:connect"),
  disable: mutation<{ configId: Id }, null>("deepIntegrations:disable"),
  remove: mutation<{ configId: Id }, null>("deepIntegrations:remove"),
  toggleTool: mutation<{ configId: Id; toolName: string; disabled: boolean }, null>("deepIntegrations:toggleTool"),
};
