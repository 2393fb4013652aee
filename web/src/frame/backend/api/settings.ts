import type { McpMaskedValue } from "./mcpServers";
import { mutation, query, type NoArgs } from "./reference";
import type { TriageOverride } from "./triage";

export interface ExecutionBackendStatus {
  activeMode?: "cloud_api" | "local_executor" | "remote_executor" | "none";
  executorAlive?: boolean;
  executorClientId?: string;
  executorLastPoll?: number;
  cliAuthStatus?: Record<string, unknown>;
  parallelEngines?: string[];
  /** A cloud API key (Anthropic or OpenAI) is stored, so tasks can run without an executor. */
  hasCloudApi?: boolean;
}

/** The organisation's execution settings. */
export interface ExecutionConfig {
  cliAuthStatus?: Record<string, unknown>;
  fullAutonomyDefault?: boolean;
  /** Address of the OpenCode server; "" when none. */
  openCodeEndpoint?: string;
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
  // The settings page's frame and its "AI & Models" tab
  getAIConfig: query<NoArgs, AIConfig | null>("settings:getAIConfig"),
  updateAIConfig: mutation<UpdateAIConfigArgs, null>("settings:updateAIConfig"),
  getGitConfig: query<NoArgs, GitConfig | null>("settings:getGitConfig"),
  updateExecutionConfig: mutation<UpdateExecutionConfigArgs, null>("settings:updateExecutionConfig"),
  getEscalationConfig: query<NoArgs, EscalationConfig | null>("settings:getEscalationConfig"),
  updateEscalationConfig: mutation<EscalationConfig, null>("settings:updateEscalationConfig"),
  updateTriageConfig: mutation<{ enabled: boolean; bias: number; overrides: TriageOverride[] }, null>("settings:updateTriageConfig"),
  // The "AI Browse" tab's switch
  getSkyvernConfig: query<NoArgs, SkyvernConfig | null>("settings:getSkyvernConfig"),
  setSkyvernEnabled: mutation<{ enabled: boolean }, null>("settings:setSkyvernEnabled"),
  // The "Execution" tab's cloud sandbox and cloud fallback
  getCloudSandboxSettings: query<NoArgs, CloudSandboxSettings | null>("settings:getCloudSandboxSettings"),
  setCloudSandboxConfig: mutation<CloudSandboxUpdate, null>("settings:setCloudSandboxConfig"),
  getCloudFallbackSettings: query<NoArgs, CloudFallbackSettings | null>("settings:getCloudFallbackSettings"),
  setCloudFallbackConfig: mutation<CloudFallbackUpdate, null>("settings:setCloudFallbackConfig"),
  // The support mailbox (the integrations page's e-mail panel)
  getEmailConfig: query<NoArgs, EmailConfig | null>("settings:getEmailConfig"),
  updateEmailConfig: mutation<EmailConfigUpdate, null>("settings:updateEmailConfig"),
  // The "Connected Channels" tab: the Slack channel monitor, Watch Mode and the morning check-in
  getMonitoredSlackChannels: query<NoArgs, MonitoredSlackChannel[] | null>("settings:getMonitoredSlackChannels"),
  setMonitoredSlackChannels: mutation<{ channels: MonitoredSlackChannel[] }, null>("settings:setMonitoredSlackChannels"),
  getWatchConfig: query<NoArgs, WatchConfig | null>("settings:getWatchConfig"),
  setWatchEnabled: mutation<{ enabled: boolean }, null>("settings:setWatchEnabled"),
  setWatchSensitivity: mutation<{ sensitivity: number }, null>("settings:setWatchSensitivity"),
  setWatchPatterns: mutation<{ patterns: Record<string, boolean> }, null>("settings:setWatchPatterns"),
  setMutedSlackChannels: mutation<{ channelIds: string[] }, null>("settings:setMutedSlackChannels"),
  getMorningCheckinConfig: query<NoArgs, MorningCheckinConfig | null>("settings:getMorningCheckinConfig"),
  setMorningCheckinEnabled: mutation<{ enabled: boolean }, null>("settings:setMorningCheckinEnabled"),
  setMorningCheckinConfig: mutation<{ channelId: string; hour: number; timezone: string } | { briefingMode: boolean }, null>(
    "settings:setMorningCheckinConfig",
  ),
  // The support page's automation level
  getSupportConfig: query<NoArgs, SupportConfig | null>("settings:getSupportConfig"),
  setSupportAutonomy: mutation<{ autonomy: SupportAutonomy }, null>("settings:setSupportAutonomy"),
  // The "Workspace" tab: Git settings and the brand
  updateGitConfig: mutation<UpdateGitConfigArgs, null>("settings:updateGitConfig"),
  getBrandConfig: query<NoArgs, BrandConfig | null>("settings:getBrandConfig"),
  updateBrandConfig: mutation<BrandConfigUpdate, null>("settings:updateBrandConfig"),
  // The Duvoviride mode switch of the agents tab
  setSuperagentEnabled: mutation<{ enabled: false } | { enabled: true; acknowledgeFilesystemRisk: true }, null>("settings:setSuperagentEnabled"),
  // The "Knowledge" tab's known Obsidian vaults
  addVaultPath: mutation<{ vaultPath: string }, null>("settings:addVaultPath"),
  removeVaultPath: mutation<{ vaultPath: string }, null>("settings:removeVaultPath"),
  // The integrations hub and the "Composio" tab
  getComposioSettings: query<NoArgs, ComposioSettings | null>("settings:getComposioSettings"),
  setComposioConfig: mutation<ComposioUpdate, null>("settings:setComposioConfig"),
  // The usage page's dollars-or-credits switch; null when never chosen
  getDisplayMode: query<NoArgs, DisplayMode | null>("settings:getDisplayMode"),
  setDisplayMode: mutation<{ mode: DisplayMode }, null>("settings:setDisplayMode"),
  // The skill library's MCP server skills
  addMCPServer: mutation<{ server: McpServerConfig }, null>("settings:addMCPServer"),
  removeMCPServer: mutation<{ serverId: string }, null>("settings:removeMCPServer"),
  // The onboarding wizard: its choices, skipping it, and the brand logo
  completeOnboarding: mutation<CompleteOnboardingArgs, null>("settings:completeOnboarding"),
  skipOnboarding: mutation<NoArgs, null>("settings:skipOnboarding"),
  saveBrandLogo: mutation<{ logoUrl: string }, null>("settings:saveBrandLogo"),
};

/** How the usage page writes amounts: in dollars, or in credits (one per cent). */
export type DisplayMode = "dollars" | "credits";

// The settings page's frame and its "AI & Models" tab

/** One routing rule: tasks of a type go to a provider and model. */
export interface RoutingRule {
  taskType: string;
  provider: string;
  model: string;
  enabled: boolean;
}

/** One MCP server launch entry of the AI configuration. */
export interface McpServerConfig {
  id: string;
  name: string;
  command: string;
  args: string[];
  /** A stored value comes back masked; sending the marker back keeps it. */
  env?: Record<string, string | McpMaskedValue>;
  enabled: boolean;
  url?: string;
}

/** The organisation's AI configuration: keys are write-only, only their stored flags come back. */
export interface AIConfig {
  provider?: string;
  defaultModel?: string;
  modelRouting?: RoutingRule[];
  mcpServers?: McpServerConfig[];
  hasAnthropicKey?: boolean;
  hasOpenAIKey?: boolean;
  hasMiniMaxKey?: boolean;
  hasOpenRouterKey?: boolean;
  hasGroqKey?: boolean;
  hasDeepSeekKey?: boolean;
  hasTogetherKey?: boolean;
  hasMistralKey?: boolean;
  hasFireworksKey?: boolean;
  hasPerplexityKey?: boolean;
  hasXaiKey?: boolean;
  hasGeminiKey?: boolean;
}

/** The API-key arguments of an AI configuration update; each sent only when typed. */
export type AIKeyArgument =
  | "anthropicApiKey"
  | "openaiApiKey"
  | "minimaxApiKey"
  | "openrouterApiKey"
  | "groqApiKey"
  | "deepseekApiKey"
  | "togetherApiKey"
  | "mistralApiKey"
  | "fireworksApiKey"
  | "perplexityApiKey"
  | "xaiApiKey"
  | "geminiApiKey";

export type UpdateAIConfigArgs = {
  provider: string;
  defaultModel: string;
  modelRouting?: RoutingRule[];
  mcpServers?: McpServerConfig[];
} & Partial<Record<AIKeyArgument, string>>;

/** The organisation's Git settings; tokens are write-only. */
export interface GitConfig {
  provider?: string;
  defaultBranch?: string;
  autoCreatePR?: boolean;
  autoPush?: boolean;
  hasGithubToken?: boolean;
  hasGitlabToken?: boolean;
}

/** One rung of the retry-escalation ladder. */
export interface EscalationLevel {
  depth: number;
  name: string;
  model: string;
  maxTurns: number;
  strategy: string;
  enabled: boolean;
}

export type EscalationConfig = {
  enabled: boolean;
  levels: EscalationLevel[];
};

/** The changed execution settings, each under its record name. */
export type UpdateExecutionConfigArgs = {
  openCodeEndpoint?: string;
} & Partial<Omit<ExecutionConfig, "cliAuthStatus" | "fullAutonomyDefault" | "openCodeEndpoint" | "executorSecret">>;

// The "AI Browse" tab's switch

/** The organisation's AI Browse setting. */
export interface SkyvernConfig {
  enabled: boolean;
}

// The "Execution" tab: the execution record's fields, the cloud sandbox and cloud fallback

/** The Codex swarm's settings as stored. */
export interface CodexSwarmConfig {
  maxConcurrentAgents?: number;
  branchStrategy?: string;
  autoCreatePR?: boolean;
}

export interface ExecutionConfig {
  autoExecuteTasks?: boolean;
  agentPermissionMode?: string;
  autoModeBlockDeploys?: boolean;
  autoModeBlockDestructive?: boolean;
  autoModeBlockExternalAPIs?: boolean;
  autoModeTrustedRepos?: string[];
  autoModeTrustedDomains?: string[];
  useAgentTeams?: boolean;
  useCodexOrchestrator?: boolean;
  useOpenCode?: boolean;
  codexSwarmMode?: string;
  codexSwarmConfig?: CodexSwarmConfig;
  executorPollIntervalMs?: number;
  executorMaxTurns?: number;
  parallelEnginesEnabled?: boolean;
  parallelEngines?: string[];
  tokenMaxEnabled?: boolean;
  tokenMaxBackends?: string[];
  tokenMaxCooldownMinutes?: number;
  adaptiveSwitchEnabled?: boolean;
  adaptiveSwitchStallMinutes?: number;
  memoryDrivenBackendEnabled?: boolean;
  skillsAutoDiscoveryEnabled?: boolean;
  superpowersEnabled?: boolean;
  gstackEnabled?: boolean;
  policyRequirePreferredDevice?: boolean;
  policyBlockCloudSandbox?: boolean;
  policyRequireApprovals?: boolean;
  policyRequireApprovalForGitPush?: boolean;
  policyRequireApprovalForOutboundMessage?: boolean;
  policyRequireApprovalForSpend?: boolean;
  policyRequireCompanyDomain?: boolean;
  defaultPlanBackend?: string;
  defaultPlanModel?: string;
  defaultImplementBackend?: string;
  defaultImplementModel?: string;
  defaultExecutionBackend?: string;
  defaultVerifyBackend?: string;
  defaultVerifyModel?: string;
  defaultOrchestration?: string;
  /** The organisation's executor secret: handed to the clipboard only, never drawn. */
  executorSecret?: string;
}

export interface CloudSandboxSettings {
  cloudSandboxEnabled?: boolean;
  cloudSandboxTimeoutMinutes?: number;
  druvoHostedInference?: boolean;
  hasE2BKey?: boolean;
  hasDruvoAnthropicKey?: boolean;
}

export interface CloudFallbackSettings {
  cloudFallbackEnabled?: boolean;
  cloudFallbackBackend?: string;
  cloudFallbackMaxMinutesPerTask?: number;
  hasE2BKey?: boolean;
  hasDruvoAnthropicKey?: boolean;
}

export type CloudSandboxUpdate = { cloudSandboxEnabled: boolean } | { druvoHostedInference: boolean } | { cloudSandboxTimeoutMinutes: number };
export type CloudFallbackUpdate = { enabled: boolean } | { backend: string } | { maxMinutesPerTask: number };

// The support mailbox (the integrations page's e-mail panel)

/** The mailbox settings; the passwords only as flags. */
export interface EmailConfig {
  imapHost?: string;
  imapPort?: number;
  imapUser?: string;
  imapTls?: boolean;
  smtpHost?: string;
  smtpPort?: number;
  smtpUser?: string;
  smtpTls?: boolean;
  smtpFromAddress?: string;
  smtpFromName?: string;
  emailSyncEnabled?: boolean;
  emailSyncInterval?: number;
  hasImapPassword?: boolean;
  hasSmtpPassword?: boolean;
  lastSyncUid?: number;
}

export type EmailConfigUpdate = {
  imapHost: string;
  imapPort: number;
  imapUser: string;
  imapTls: boolean;
  smtpHost: string;
  smtpPort: number;
  smtpUser: string;
  smtpTls: boolean;
  smtpFromAddress: string;
  smtpFromName: string;
  emailSyncEnabled: boolean;
  emailSyncInterval: number;
  /** Left out to keep the stored password. */
  imapPassword?: string;
  smtpPassword?: string;
};

// The "Connected Channels" tab: the Slack channel monitor, Watch Mode and the morning check-in

/** A Slack channel whose messages the service classifies into proposed Linear issues. */
export interface MonitoredSlackChannel {
  channelId: string;
  mode: "bugs+features" | "bugs-only";
  /** Create the issue at once, without the approval card. */
  autoCreate: boolean;
  linearTeamKey?: string;
}

export interface WatchConfig {
  enabled: boolean;
  /** 0.5 to 0.95: the confidence a detection needs before a card is posted. */
  sensitivity: number;
  patterns: Record<string, boolean>;
  /** Slack channel ids Watch Mode ignores. */
  mutedChannels: string[];
}

export interface MorningCheckinConfig {
  enabled: boolean;
  channelId: string;
  /** Hour of day in `timezone`. */
  hour: number;
  /** IANA zone name; "UTC" when none was chosen. */
  timezone: string;
  briefingMode: boolean;
  /** Last post, ms since 1970; 0 or absent when none. */
  lastPostedTs?: number;
}

// The support page's automation level

export type SupportAutonomy = "off" | "draft" | "hybrid" | "auto";

export interface SupportConfig {
  autonomy?: string;
}
// The "Workspace" tab: Git settings and the brand

/** A Git settings update: a token left out keeps the stored one. */
export type UpdateGitConfigArgs = {
  provider: string;
  githubToken?: string;
  gitlabToken?: string;
  defaultBranch: string;
  autoCreatePR: boolean;
  autoPush: boolean;
};

/** The organisation's brand, which agents, Ask-AI answers and briefs follow. */
export interface BrandConfig {
  brandContext?: string;
  brandVoice?: string;
  brandTone?: string;
  brandTerminology?: string;
  /** "#" and six hexadecimal digits; absent means indigo. */
  brandAccentColor?: string;
}

/** A brand update: the fields sent are stored, a field left out keeps its stored value. */
export type BrandConfigUpdate = {
  brandContext: string;
  brandVoice: string;
  brandTone: string;
  brandTerminology: string;
  brandAccentColor?: string;
};
// The "Knowledge" tab: the Obsidian fields of the execution record

export interface ExecutionConfig {
  /** Agents read notes at task start and update them after; absent counts as off. */
  obsidianEnabled?: boolean;
  /** The vault agents use; an update sends null to clear it. */
  obsidianVaultPath?: string | null;
  /** A subfolder of that vault; an update sends null to clear it. */
  obsidianProjectFolder?: string | null;
  /** The organisation's known vault paths, changed through addVaultPath and removeVaultPath. */
  discoveredObsidianVaults?: string[];
}

// The integrations hub and the "Composio" tab

/** The organisation's Composio settings; the service's key only as a flag. */
export interface ComposioSettings {
  enabled: boolean;
  userId?: string;
  enabledToolkits: string[];
  toolkitMetadata: Record<string, { nickname: string; visibility: string }>;
  hasServerKey: boolean;
}

/** One field per call; the hub sends `enabled` true with the toolkit list or one toolkit's details. */
export type ComposioUpdate =
  | { enabled: boolean }
  | { userId: string }
  | { enabledToolkits: string[] }
  | { enabled: true; enabledToolkits: string[] }
  | { enabled: true; toolkitMeta: { slug: string; nickname: string; visibility: string } };

// The onboarding wizard

/** What completing onboarding records: the AI provider (a key only with its own provider), the execution switches and the support rules. */
export type CompleteOnboardingArgs = {
  aiProvider: string;
  anthropicApiKey?: string;
  openaiApiKey?: string;
  useAgentTeams: boolean;
  useCodexOrchestrator: boolean;
  autoExecuteTasks: boolean;
  supportAutoEnabled: boolean;
  supportPresets: string[];
};
