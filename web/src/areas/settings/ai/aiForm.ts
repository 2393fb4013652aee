import type {
  AIConfig,
  AIKeyArgument,
  EscalationConfig,
  McpServerConfig,
  RoutingRule,
  TriageConfig,
  TriageOverride,
  UpdateAIConfigArgs,
} from "../../../frame/backend";
import { withoutSecrets } from "../common/withoutSecrets";
import { aiProviderKeys, aiProviders, modelCatalog, retryEscalationPresets, type RoutingPresetKey } from "./catalog";

// The forms of the "AI & Models" tab and the pure rules that fill them from
// their records, switch the provider and build the calls.

export type KeyFields = Record<AIKeyArgument, string>;

/** Which key fields are unmasked: Anthropic, OpenAI and Minimax each, the other nine together. */
export interface ShowFlags {
  anthropic: boolean;
  openai: boolean;
  minimax: boolean;
  other: boolean;
}

export interface AiForm {
  provider: string;
  defaultModel: string;
  keys: KeyFields;
  show: ShowFlags;
  rules: RoutingRule[];
  preset: RoutingPresetKey | "custom";
  /** Edited on the agents tab, saved with the AI settings. */
  mcpServers: McpServerConfig[];
}

export interface TriageForm {
  enabled: boolean;
  bias: number;
  overrides: TriageOverride[];
}

export type EscalationForm = EscalationConfig;

const noKeys = (): KeyFields => Object.fromEntries(aiProviderKeys.map((k) => [k.argument, ""])) as KeyFields;
const hidden: ShowFlags = { anthropic: false, openai: false, minimax: false, other: false };

export const initialAiForm = (): AiForm => ({
  provider: "claude-max",
  defaultModel: "claude-sonnet-5",
  keys: noKeys(),
  show: hidden,
  rules: [],
  preset: "custom",
  mcpServers: [],
});

export const initialTriageForm = (): TriageForm => ({ enabled: false, bias: 0.5, overrides: [] });

export const initialEscalationForm = (): EscalationForm => ({
  enabled: false,
  levels: retryEscalationPresets.default.levels.map((l) => ({ ...l })),
});

/** The record's provider, model, rules and MCP entries; typed keys and show flags stay. */
export function fillAiForm(form: AiForm, record: AIConfig): AiForm {
  return {
    ...form,
    provider: typeof record.provider === "string" ? record.provider : form.provider,
    defaultModel: record.defaultModel || "claude-sonnet-5",
    rules: record.modelRouting ? record.modelRouting.map((r) => ({ ...r })) : form.rules,
    mcpServers: record.mcpServers ? record.mcpServers.map((s) => ({ ...s })) : form.mcpServers,
  };
}

export function fillTriageForm(form: TriageForm, record: TriageConfig): TriageForm {
  return {
    enabled: record.enabled === true,
    bias: typeof record.bias === "number" ? record.bias : form.bias,
    overrides: record.overrides ? record.overrides.map((o) => ({ ...o })) : form.overrides,
  };
}

export function fillEscalationForm(form: EscalationForm, record: EscalationConfig): EscalationForm {
  return { enabled: record.enabled === true, levels: record.levels ? record.levels.map((l) => ({ ...l })) : form.levels };
}

/** Selects a provider: the default model stays when the new provider offers it, else becomes the provider's default. */
export function switchProvider(form: AiForm, provider: string): AiForm {
  const offered = (modelCatalog[provider] ?? []).some((m) => m.id === form.defaultModel);
  const fallback = aiProviders.find((p) => p.id === provider)?.defaultModel ?? form.defaultModel;
  return { ...form, provider, defaultModel: offered ? form.defaultModel : fallback };
}

/** "Save AI Settings": every typed key, whatever the provider; rules and MCP entries only when there are any. */
export function updateAiConfigArgs(form: AiForm): UpdateAIConfigArgs {
  const args: UpdateAIConfigArgs = { provider: form.provider, defaultModel: form.defaultModel };
  for (const { argument } of aiProviderKeys) {
    if (form.keys[argument] !== "") args[argument] = form.keys[argument];
  }
  if (form.rules.length > 0) args.modelRouting = form.rules;
  if (form.mcpServers.length > 0) args.mcpServers = form.mcpServers;
  return args;
}

/** "Test Connection": the selected provider with its typed key, when it takes one and one is typed. */
export function testConnectionArgs(form: AiForm): { provider: string; apiKey?: string } {
  const key = aiProviderKeys.find((k) => k.provider === form.provider);
  const typed = key ? form.keys[key.argument] : "";
  return typed ? { provider: form.provider, apiKey: typed } : { provider: form.provider };
}

/** After a successful save no key stays where "Show" could display it: every key field empty, every one masked. */
export function afterSavedKeys(form: AiForm): AiForm {
  return { ...form, keys: noKeys(), show: hidden };
}

/** An error text with every typed key blanked out, so a key never reaches the status line. */
export function withoutKeys(text: string, keys: KeyFields): string {
  return withoutSecrets(text, Object.values(keys));
}

/** The show flag that governs a key field. */
export function showFlagOf(argument: AIKeyArgument): keyof ShowFlags {
  if (argument === "anthropicApiKey") return "anthropic";
  if (argument === "openaiApiKey") return "openai";
  if (argument === "minimaxApiKey") return "minimax";
  return "other";
}
