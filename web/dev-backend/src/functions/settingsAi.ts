import type { Doc } from "../store";
import { any, boolean, list, number, object, optional, text } from "./args";
import { currentUser, mutation, orgRows, query, requireOrg, type Ctx, type Fn } from "./registry";
import { executionFieldArgs, storeExecutionFields } from "./settingsExecution";

// The settings functions of the "AI & Models" tab and the page around it:
// the AI configuration (keys are stored, only their flags are read back),
// the Git and execution settings the page reads, and the retry-escalation
// ladder and triage settings.

/** The key argument of each provider that takes an API key, with the flag the configuration answers. */
export const providerKeys: Readonly<Record<string, { argument: string; flag: string }>> = {
  "claude-api": { argument: "anthropicApiKey", flag: "hasAnthropicKey" },
  openai: { argument: "openaiApiKey", flag: "hasOpenAIKey" },
  minimax: { argument: "minimaxApiKey", flag: "hasMiniMaxKey" },
  openrouter: { argument: "openrouterApiKey", flag: "hasOpenRouterKey" },
  groq: { argument: "groqApiKey", flag: "hasGroqKey" },
  deepseek: { argument: "deepseekApiKey", flag: "hasDeepSeekKey" },
  together: { argument: "togetherApiKey", flag: "hasTogetherKey" },
  mistral: { argument: "mistralApiKey", flag: "hasMistralKey" },
  fireworks: { argument: "fireworksApiKey", flag: "hasFireworksKey" },
  perplexity: { argument: "perplexityApiKey", flag: "hasPerplexityKey" },
  xai: { argument: "xaiApiKey", flag: "hasXaiKey" },
  gemini: { argument: "geminiApiKey", flag: "hasGeminiKey" },
};

/** Providers that run through a command line or a local server and take no key. */
const keylessProviders = new Set(["claude-max", "opencode", "codex-orchestrator", "kimi-cli", "ollama"]);

const keyArguments = Object.fromEntries(Object.values(providerKeys).map(({ argument }) => [argument, optional(text)]));

const routingRule = object({ taskType: text, provider: text, model: text, enabled: boolean });
const mcpServer = object({
  id: text,
  name: text,
  command: text,
  args: list(text),
  env: optional(any),
  enabled: boolean,
  url: optional(text),
});
const escalationLevel = object({ depth: number, name: text, model: text, maxTurns: number, strategy: text, enabled: boolean });
const triageOverride = object({ taskType: text, model: text, locked: boolean });

/** The organisation's one row of a settings table, or null. */
export function orgRow(ctx: Ctx, table: string): Doc | null {
  return orgRows(ctx, table)[0] ?? null;
}

/** Writes the organisation's one row of a table, creating it on first write. */
export function writeOrgRow(ctx: Ctx, table: string, fields: Record<string, unknown>): void {
  const organizationId = requireOrg(ctx);
  const row = orgRow(ctx, table);
  if (row) ctx.db.patch(table, row._id, fields);
  else ctx.db.insert(table, { organizationId, ...fields });
}

function storedKeys(ctx: Ctx): Record<string, string> {
  return (orgRow(ctx, "aiConfigs")?.keys as Record<string, string> | undefined) ?? {};
}

/** Whether a key that runs tasks in the cloud (Anthropic or OpenAI) is stored. */
export function cloudKeyStored(ctx: Ctx): boolean {
  const keys = storedKeys(ctx);
  return Boolean(keys.anthropicApiKey || keys.openaiApiKey);
}

/** How tasks run: on this organisation's connected computers first, else through a cloud key. */
export function executionMode(ctx: Ctx, hasCloudApi: boolean): "local_executor" | "remote_executor" | "cloud_api" | "none" {
  const connected = orgRows(ctx, "devices").filter((d) => d.connected === true);
  if (connected.some((d) => d.isPreferred === true)) return "local_executor";
  if (connected.length > 0) return "remote_executor";
  return hasCloudApi ? "cloud_api" : "none";
}

const isMaskMarker = (v: unknown) => v !== null && typeof v === "object" && (v as { masked?: unknown }).masked === true;

function textMap(value: unknown, path: string): Record<string, string | { masked: true }> | undefined {
  if (value === undefined) return undefined;
  const ok =
    value !== null &&
    typeof value === "object" &&
    !Array.isArray(value) &&
    Object.values(value as Record<string, unknown>).every((v) => typeof v === "string" || isMaskMarker(v));
  if (!ok) throw new Error(`${path} must map variable names to texts`);
  return value as Record<string, string | { masked: true }>;
}

// MCP environment values are write-only: each stored non-empty value is
// answered as the marker {masked: true}; the marker sent back keeps the
// stored value of that entry and variable.

function maskedServers(servers: unknown): unknown {
  if (!Array.isArray(servers)) return servers;
  return servers.map((server: Record<string, unknown>) => {
    if (!server.env) return server;
    const env = Object.entries(server.env as Record<string, string>).map(([k, v]) => [k, v === "" ? "" : { masked: true }]);
    return { ...server, env: Object.fromEntries(env) };
  });
}

function keptEnv(env: Record<string, string | { masked: true }>, stored: Record<string, string> | undefined): Record<string, string> {
  const out: Record<string, string> = {};
  for (const [k, v] of Object.entries(env)) {
    if (typeof v === "string") out[k] = v;
    else if (stored && typeof stored[k] === "string") out[k] = stored[k]!;
  }
  return out;
}

export const settingsAiFunctions: Record<string, Fn> = {
  getAIConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const row = orgRow(ctx, "aiConfigs");
    const keys = storedKeys(ctx);
    const flags = Object.fromEntries(Object.values(providerKeys).map(({ argument, flag }) => [flag, Boolean(keys[argument])]));
    return {
      provider: row?.provider ?? "claude-max",
      defaultModel: row?.defaultModel ?? "claude-sonnet-5",
      ...(row?.modelRouting ? { modelRouting: row.modelRouting } : {}),
      ...(row?.mcpServers ? { mcpServers: maskedServers(row.mcpServers) } : {}),
      ...flags,
    };
  }),
  updateAIConfig: mutation({
    args: { provider: text, defaultModel: text, modelRouting: optional(list(routingRule)), mcpServers: optional(list(mcpServer)), ...keyArguments },
    handler(ctx, args) {
      const given = args as Record<string, unknown>;
      const storedServers = (orgRow(ctx, "aiConfigs")?.mcpServers as Array<{ id: string; env?: Record<string, string> }> | null | undefined) ?? [];
      const mcpServers = args.mcpServers?.map((server, i) => {
        const { id, name, command, args: serverArgs, enabled, url } = server;
        const given = textMap(server.env, `mcpServers[${i}].env`);
        const env = given && keptEnv(given, storedServers.find((s) => s.id === id)?.env);
        return { id, name, command, args: serverArgs, enabled, ...(env ? { env } : {}), ...(url !== undefined ? { url } : {}) };
      });
      // A key left out keeps the stored one.
      const keys = { ...storedKeys(ctx) };
      for (const { argument } of Object.values(providerKeys)) {
        if (typeof given[argument] === "string" && given[argument] !== "") keys[argument] = given[argument] as string;
      }
      writeOrgRow(ctx, "aiConfigs", {
        provider: args.provider,
        defaultModel: args.defaultModel,
        // The page sends its rules and MCP entries whenever it has any; left out, there are none.
        modelRouting: args.modelRouting ?? null,
        mcpServers: mcpServers ?? null,
        keys,
      });
      return null;
    },
  }),
  getGitConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const row = orgRow(ctx, "gitConfigs");
    return {
      provider: row?.provider ?? "local",
      defaultBranch: row?.defaultBranch ?? "main",
      autoCreatePR: row?.autoCreatePR !== false,
      autoPush: row?.autoPush !== false,
      hasGithubToken: Boolean(row?.githubToken),
      hasGitlabToken: Boolean(row?.gitlabToken),
    };
  }),
  updateExecutionConfig: mutation({
    args: executionFieldArgs,
    handler(ctx, args) {
      storeExecutionFields(ctx, args);
      return null;
    },
  }),
  getEscalationConfig: query((ctx) => {
    if (!currentUser(ctx)) return null;
    const row = orgRow(ctx, "escalationConfigs");
    return row ? { enabled: row.enabled === true, levels: row.levels } : null;
  }),
  updateEscalationConfig: mutation({
    args: { enabled: boolean, levels: list(escalationLevel) },
    handler(ctx, args) {
      writeOrgRow(ctx, "escalationConfigs", { enabled: args.enabled, levels: args.levels });
      return null;
    },
  }),
  updateTriageConfig: mutation({
    args: { enabled: boolean, bias: number, overrides: list(triageOverride) },
    handler(ctx, args) {
      if (args.bias < 0 || args.bias > 1) throw new Error("bias must be between 0 and 1");
      writeOrgRow(ctx, "triageConfigs", { enabled: args.enabled, bias: args.bias, overrides: args.overrides });
      return null;
    },
  }),
};

/**
 * The stand-in for checking a provider: no request leaves this computer. A
 * test scripts the next answer for a provider with a "connectionAnswers" row
 * ({provider, success, message}); otherwise a keyed provider passes when a
 * key is given or stored, and a keyless one says there is nothing to check.
 */
export function checkAIConnection(ctx: Ctx, provider: string, apiKey: string | undefined): { success: boolean; message: string } {
  const scripted = scriptedConnectionAnswer(ctx, provider);
  if (scripted) return scripted;
  if (keylessProviders.has(provider)) {
    return { success: true, message: `${provider} takes no API key: it runs through its command line or local server, so there is nothing to check here.` };
  }
  const key = providerKeys[provider];
  if (!key) return { success: false, message: `Unknown provider: ${provider}` };
  if (!(apiKey ?? "") && !storedKeys(ctx)[key.argument]) return { success: false, message: `No API key for ${provider}: enter one and test again.` };
  return { success: true, message: `Connected to ${provider}: the API key works.` };
}

/** The answer a test scripted for the next check of `provider` (a "connectionAnswers" row), used up once read. */
export function scriptedConnectionAnswer(ctx: Ctx, provider: string): { success: boolean; message: string } | null {
  const scripted = ctx.db.find("connectionAnswers", (r) => r.provider === provider);
  if (!scripted) return null;
  ctx.db.delete("connectionAnswers", scripted._id);
  return { success: scripted.success === true, message: String(scripted.message ?? "") };
}
