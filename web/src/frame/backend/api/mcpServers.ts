import { mutation, query, type NoArgs } from "./reference";

// The MCP server catalogue and the organisation's configuration of each
// server. Stored secrets never come back: the configuration answers a
// masked marker in their place.

/** What the service answers in place of a stored secret value. */
export interface McpMaskedValue {
  masked: true;
}

/** One credential or setting a catalogue server needs. */
export interface McpEnvVar {
  key: string;
  label: string;
  helpUrl?: string;
  sensitive: boolean;
  placeholder?: string;
}

/** One server of the service's catalogue. */
export interface McpCatalogEntry {
  id: string;
  name: string;
  description: string;
  tags: string[];
  category: string;
  popularityRank: number;
  iconEmoji: string;
  status: "stable" | "beta" | "experimental" | string;
  transport: "stdio" | "streamable-http" | string;
  command?: string;
  args?: string[];
  managedUrl?: string;
  upstreamRepo?: string;
  authMode?: string;
  oauthProvider?: string;
  envVars: McpEnvVar[];
}

/** The organisation's configuration of one catalogue server (or of a custom one, `catalogId` "custom"). */
export interface McpOrgConfig {
  _id: string;
  catalogId: string;
  enabled: boolean;
  env?: Record<string, string | McpMaskedValue>;
  callCount: number;
  lastUsedAt?: number;
  lastStatus?: string;
  lastError?: string;
  displayName?: string;
  customTransport?: "streamable-http" | "stdio";
  url?: string;
  customCommand?: string;
  customArgs?: string[];
}

export type McpEnableArgs =
  | { catalogId: string; env: Record<string, string> }
  | {
      catalogId: "custom";
      displayName: string;
      customTransport: "streamable-http" | "stdio";
      url?: string;
      customCommand?: string;
      customArgs?: string[];
    };

export const mcpServers = {
  listCatalog: query<NoArgs, McpCatalogEntry[]>("mcpServers:listCatalog"),
  listForOrg: query<NoArgs, McpOrgConfig[]>("mcpServers:listForOrg"),
  enable: mutation<McpEnableArgs, string>("mcpServers:enable"),
  update: mutation<{ configId: string; enabled: true; env?: Record<string, string> }, null>("mcpServers:update"),
  disable: mutation<{ configId: string }, null>("mcpServers:disable"),
  remove: mutation<{ configId: string }, null>("mcpServers:remove"),
};
