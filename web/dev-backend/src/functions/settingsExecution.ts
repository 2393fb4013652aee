import type { Doc } from "../store";
import { boolean, list, nullable, number, object, optional, text } from "./args";
import { currentUser, mutation, orgRows, query, requireOrg, type Ctx, type Fn } from "./registry";

// The execution settings of the "Execution" tab: the organisation's
// execution record (stored on the organisation, field by field), the full
// access switch, and the cloud sandbox and cloud fallback records. The
// server's own keys for the sandbox service and hosted inference are not
// configured here, so both flags read false.

const swarmConfig = object({ maxConcurrentAgents: optional(number), branchStrategy: optional(text), autoCreatePR: optional(boolean) });

/** Every execution field an update may carry, each stored under its own name. */
export const executionFieldArgs = {
  autoExecuteTasks: optional(boolean),
  agentPermissionMode: optional(text),
  autoModeBlockDeploys: optional(boolean),
  autoModeBlockDestructive: optional(boolean),
  autoModeBlockExternalAPIs: optional(boolean),
  autoModeTrustedRepos: optional(list(text)),
  autoModeTrustedDomains: optional(list(text)),
  useAgentTeams: optional(boolean),
  useCodexOrchestrator: optional(boolean),
  useOpenCode: optional(boolean),
  openCodeEndpoint: optional(text),
  codexSwarmMode: optional(text),
  codexSwarmConfig: optional(swarmConfig),
  executorPollIntervalMs: optional(number),
  executorMaxTurns: optional(number),
  parallelEnginesEnabled: optional(boolean),
  parallelEngines: optional(list(text)),
  tokenMaxEnabled: optional(boolean),
  tokenMaxBackends: optional(list(text)),
  tokenMaxCooldownMinutes: optional(number),
  adaptiveSwitchEnabled: optional(boolean),
  adaptiveSwitchStallMinutes: optional(number),
  memoryDrivenBackendEnabled: optional(boolean),
  skillsAutoDiscoveryEnabled: optional(boolean),
  superpowersEnabled: optional(boolean),
  gstackEnabled: optional(boolean),
  policyRequirePreferredDevice: optional(boolean),
  policyBlockCloudSandbox: optional(boolean),
  policyRequireApprovals: optional(boolean),
  policyRequireApprovalForGitPush: optional(boolean),
  policyRequireApprovalForOutboundMessage: optional(boolean),
  policyRequireApprovalForSpend: optional(boolean),
  policyRequireCompanyDomain: optional(boolean),
  defaultPlanBackend: optional(text),
  defaultPlanModel: optional(text),
  defaultImplementBackend: optional(text),
  defaultImplementModel: optional(text),
  defaultExecutionBackend: optional(text),
  defaultVerifyBackend: optional(text),
  defaultVerifyModel: optional(text),
  defaultOrchestration: optional(text),
  // The "Knowledge" tab's Obsidian fields: null clears a stored path or folder.
  obsidianEnabled: optional(boolean),
  obsidianVaultPath: optional(nullable(text)),
  obsidianProjectFolder: optional(nullable(text)),
};

const executionFields = Object.keys(executionFieldArgs);
const permissionModes = new Set(["default", "acceptEdits", "plan", "auto", "bypassPermissions"]);

function within(value: number | undefined, low: number, high: number, name: string): void {
  if (value !== undefined && (value < low || value > high)) throw new Error(`${name} must be between ${low} and ${high}`);
}

/** Stores the execution fields that `args` carries; plan approvals required turns full access off. */
export function storeExecutionFields(ctx: Ctx, args: Record<string, unknown>): void {
  const organizationId = requireOrg(ctx);
  if (typeof args.agentPermissionMode === "string" && !permissionModes.has(args.agentPermissionMode)) {
    throw new Error(`Unknown permission mode "${args.agentPermissionMode}"`);
  }
  within(args.executorPollIntervalMs as number | undefined, 1000, 300000, "executorPollIntervalMs");
  within(args.executorMaxTurns as number | undefined, 1, 500, "executorMaxTurns");
  within(args.tokenMaxCooldownMinutes as number | undefined, 1, 1440, "tokenMaxCooldownMinutes");
  const patch: Record<string, unknown> = {};
  for (const field of executionFields) if (args[field] !== undefined) patch[field] = args[field];
  // "" is a value: it clears the stored endpoint.
  if (typeof patch.openCodeEndpoint === "string") patch.openCodeEndpoint = patch.openCodeEndpoint.trim();
  if (patch.policyRequireApprovals === true) patch.fullAutonomyDefault = false;
  ctx.db.patch("organizations", organizationId, patch);
}

export function organization(ctx: Ctx): Doc | null {
  const user = currentUser(ctx);
  return user && typeof user.organizationId === "string" ? ctx.db.get("organizations", user.organizationId) : null;
}

/** The execution record as the service answers it: the stored fields, the executor secret and the coding tools' sign-in state. */
export function executionConfigOf(ctx: Ctx): Record<string, unknown> | null {
  const org = organization(ctx);
  if (!org) return null;
  const record: Record<string, unknown> = {};
  for (const field of executionFields) if (org[field] !== undefined && org[field] !== null) record[field] = org[field];
  const preferred = orgRows(ctx, "devices").find((d) => d.isPreferred === true);
  return {
    ...record,
    cliAuthStatus: preferred?.cliAuthStatus ?? {},
    executorSecret: typeof org.executorSecret === "string" ? org.executorSecret : "",
    fullAutonomyDefault: org.fullAutonomyDefault === true,
    openCodeEndpoint: String(org.openCodeEndpoint ?? ""),
    discoveredObsidianVaults: Array.isArray(org.discoveredObsidianVaults) ? org.discoveredObsidianVaults : [],
  };
}

export function setFullAutonomy(ctx: Ctx, enabled: boolean): null {
  const organizationId = requireOrg(ctx);
  if (enabled && organization(ctx)?.policyRequireApprovals === true) {
    throw new Error("Plan approvals are required by your organisation's policy");
  }
  ctx.db.patch("organizations", organizationId, { fullAutonomyDefault: enabled });
  return null;
}

const serverKeys = { hasE2BKey: false, hasDruvoAnthropicKey: false };

function exactlyOne(args: Record<string, unknown>): void {
  if (Object.values(args).filter((v) => v !== undefined).length !== 1) throw new Error("Exactly one setting must be given");
}

export const settingsExecutionFunctions: Record<string, Fn> = {
  getCloudSandboxSettings: query((ctx) => {
    const org = organization(ctx);
    if (!org) return null;
    return {
      cloudSandboxEnabled: org.cloudSandboxEnabled === true,
      ...(typeof org.cloudSandboxTimeoutMinutes === "number" ? { cloudSandboxTimeoutMinutes: org.cloudSandboxTimeoutMinutes } : {}),
      druvoHostedInference: org.druvoHostedInference === true,
      ...serverKeys,
    };
  }),
  setCloudSandboxConfig: mutation({
    args: { cloudSandboxEnabled: optional(boolean), druvoHostedInference: optional(boolean), cloudSandboxTimeoutMinutes: optional(number) },
    handler(ctx, args) {
      exactlyOne(args);
      within(args.cloudSandboxTimeoutMinutes, 1, 240, "cloudSandboxTimeoutMinutes");
      const patch: Record<string, unknown> = {};
      if (args.cloudSandboxEnabled !== undefined) patch.cloudSandboxEnabled = args.cloudSandboxEnabled;
      if (args.druvoHostedInference !== undefined) patch.druvoHostedInference = args.druvoHostedInference;
      if (args.cloudSandboxTimeoutMinutes !== undefined) patch.cloudSandboxTimeoutMinutes = args.cloudSandboxTimeoutMinutes;
      ctx.db.patch("organizations", requireOrg(ctx), patch);
      return null;
    },
  }),
  getCloudFallbackSettings: query((ctx) => {
    const org = organization(ctx);
    if (!org) return null;
    return {
      cloudFallbackEnabled: org.cloudFallbackEnabled === true,
      cloudFallbackBackend: typeof org.cloudFallbackBackend === "string" ? org.cloudFallbackBackend : "anthropic-direct",
      ...(typeof org.cloudFallbackMaxMinutesPerTask === "number" ? { cloudFallbackMaxMinutesPerTask: org.cloudFallbackMaxMinutesPerTask } : {}),
      ...serverKeys,
    };
  }),
  setCloudFallbackConfig: mutation({
    args: { enabled: optional(boolean), backend: optional(text), maxMinutesPerTask: optional(number) },
    handler(ctx, args) {
      exactlyOne(args);
      if (args.backend !== undefined && !["anthropic-direct", "opencode", "hermes"].includes(args.backend)) {
        throw new Error(`Unknown fallback backend "${args.backend}"`);
      }
      if (args.backend !== undefined && args.backend !== "anthropic-direct" && !serverKeys.hasE2BKey) {
        throw new Error(`${args.backend} needs E2B_API_KEY on the server`);
      }
      within(args.maxMinutesPerTask, 1, 60, "maxMinutesPerTask");
      const patch: Record<string, unknown> = {};
      if (args.enabled !== undefined) patch.cloudFallbackEnabled = args.enabled;
      if (args.backend !== undefined) patch.cloudFallbackBackend = args.backend;
      if (args.maxMinutesPerTask !== undefined) patch.cloudFallbackMaxMinutesPerTask = args.maxMinutesPerTask;
      ctx.db.patch("organizations", requireOrg(ctx), patch);
      return null;
    },
  }),
};
