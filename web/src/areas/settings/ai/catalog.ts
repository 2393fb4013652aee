import type { AIConfig, AIKeyArgument, EscalationLevel, RoutingRule } from "../../../frame/backend";

// The provider and model catalogue of the system: which providers run the
// agents, the models each offers, the API keys they take, and the choices of
// routing, triage and retry escalation. Onboarding and the agents tab read
// it too.

export interface AiProvider {
  id: string;
  title: string;
  description: string;
  /** One or two letters shown in the provider's square. */
  mark: string;
  defaultModel: string;
}

export interface CatalogModel {
  id: string;
  label: string;
  description: string;
  /** Carries the "Default" badge. */
  recommended?: boolean;
}

export interface RoutingModelOption {
  provider: string;
  model: string;
  label: string;
}

export const aiProviders: readonly AiProvider[] = [
  { id: "claude-max", title: "Claude Code", description: "Anthropic's coding agent", mark: "C", defaultModel: "claude-sonnet-5" },
  { id: "opencode", title: "OpenCode", description: "Open-source Go CLI", mark: "OC", defaultModel: "opencode-default" },
  { id: "codex-orchestrator", title: "Codex", description: "OpenAI's Codex agent", mark: "CX", defaultModel: "codex-agent" },
  { id: "claude-api", title: "Claude API", description: "Anthropic API key", mark: "A", defaultModel: "claude-sonnet-5" },
  { id: "openai", title: "OpenAI", description: "OpenAI API key", mark: "O", defaultModel: "gpt-5.6-sol" },
  { id: "minimax", title: "Minimax", description: "Cost-optimized", mark: "M", defaultModel: "MiniMax-Text-01" },
  { id: "openrouter", title: "OpenRouter", description: "Multi-provider gateway", mark: "OR", defaultModel: "deepseek/deepseek-r1" },
  { id: "groq", title: "Groq", description: "Ultra-fast inference", mark: "G", defaultModel: "llama-3.3-70b-versatile" },
  { id: "deepseek", title: "DeepSeek", description: "Cheap reasoning", mark: "DS", defaultModel: "deepseek-chat" },
  { id: "together", title: "Together", description: "Open-source models", mark: "T", defaultModel: "meta-llama/Llama-3.3-70B-Instruct-Turbo" },
  { id: "mistral", title: "Mistral", description: "European AI", mark: "MI", defaultModel: "mistral-large-latest" },
  { id: "gemini", title: "Gemini", description: "Google AI", mark: "GE", defaultModel: "gemini-2.5-pro" },
  { id: "xai", title: "xAI", description: "Grok models", mark: "X", defaultModel: "grok-3" },
  { id: "kimi-cli", title: "Kimi Code", description: "Moonshot Kimi CLI (K3)", mark: "K", defaultModel: "k3" },
  { id: "fireworks", title: "Fireworks", description: "Optimized inference", mark: "FW", defaultModel: "accounts/fireworks/models/llama-v3p3-70b-instruct" },
  { id: "perplexity", title: "Perplexity", description: "Search-grounded", mark: "PP", defaultModel: "sonar-pro" },
  { id: "ollama", title: "Ollama", description: "Local, no API costs", mark: "OL", defaultModel: "llama3.2" },
];

/** Claude Code and the Claude API offer the same models. */
const claudeModels: readonly CatalogModel[] = [
  { id: "claude-fable-5", label: "Claude Fable 5", description: "Most powerful — new tier above Opus" },
  { id: "claude-opus-4-8", label: "Claude Opus 4.8", description: "Most capable Opus — long-horizon agentic work", recommended: true },
  { id: "claude-sonnet-5", label: "Claude Sonnet 5.0", description: "Responsive everyday work" },
  { id: "claude-haiku-4-5", label: "Claude Haiku 4.5", description: "Fastest, most efficient" },
  { id: "claude-opus-4-7", label: "Claude Opus 4.7 (older)", description: "Previous gen Opus" },
  { id: "claude-opus-4-6", label: "Claude Opus 4.6 (older)", description: "Previous gen Opus" },
  { id: "claude-sonnet-4-6", label: "Claude Sonnet 4.6 (older)", description: "Previous gen Sonnet" },
  { id: "claude-sonnet-4-5", label: "Claude Sonnet 4.5 (older)", description: "Previous gen Sonnet" },
];

export const modelCatalog: Readonly<Record<string, readonly CatalogModel[]>> = {
  "claude-max": claudeModels,
  "claude-api": claudeModels,
  openai: [
    { id: "gpt-5.6-sol", label: "GPT-5.6 Sol", description: "Flagship — frontier general-purpose", recommended: true },
    { id: "gpt-5.6-terra", label: "GPT-5.6 Terra", description: "Balanced quality & cost" },
    { id: "gpt-5.6-luna", label: "GPT-5.6 Luna", description: "Fast & cheap — lightweight tasks" },
    { id: "codex-5.4", label: "Codex 5.4", description: "Coding-specialized" },
    { id: "codex-5.3", label: "Codex 5.3 (older)", description: "Previous gen Codex" },
    { id: "gpt-5.5", label: "GPT-5.5 (older)", description: "Previous gen flagship" },
    { id: "gpt-5.5-mini", label: "GPT-5.5 Mini (older)", description: "Previous lightweight model" },
    { id: "gpt-4o", label: "GPT-4o (older)", description: "Multimodal — vision & reasoning" },
    { id: "o3", label: "o3 (older)", description: "Previous reasoning model" },
    { id: "gpt-4o-mini", label: "GPT-4o Mini (older)", description: "Previous lightweight model" },
  ],
  "codex-orchestrator": [
    { id: "codex-5.4", label: "Codex 5.4", description: "Latest Codex via orchestrator", recommended: true },
    { id: "codex-5.3", label: "Codex 5.3 (older)", description: "Previous gen via orchestrator" },
    { id: "codex-agent", label: "Codex Agent", description: "Uses codex-agent CLI defaults" },
  ],
  minimax: [{ id: "MiniMax-Text-01", label: "MiniMax-Text-01", description: "Cost-optimized — great for log review & triage", recommended: true }],
  opencode: [{ id: "opencode-default", label: "OpenCode Default", description: "Uses OpenCode's configured model", recommended: true }],
  openrouter: [
    { id: "anthropic/claude-opus-4.8", label: "Claude Opus 4.8 (via OR)", description: "Routed through OpenRouter", recommended: true },
    { id: "anthropic/claude-opus-4.7", label: "Claude Opus 4.7 (via OR)", description: "Older — kept for compat" },
    { id: "anthropic/claude-sonnet-5", label: "Claude Sonnet 5.0 (via OR)", description: "Routed through OpenRouter" },
    { id: "anthropic/claude-sonnet-4.6", label: "Claude Sonnet 4.6 (via OR)", description: "Older — kept for compat" },
    { id: "anthropic/claude-sonnet-4.5", label: "Claude Sonnet 4.5 (via OR)", description: "Older — kept for compat" },
    { id: "openai/gpt-5.6-sol", label: "GPT-5.6 Sol (via OR)", description: "Routed through OpenRouter" },
    { id: "openai/gpt-5.6-terra", label: "GPT-5.6 Terra (via OR)", description: "Routed through OpenRouter" },
    { id: "openai/gpt-5.6-luna", label: "GPT-5.6 Luna (via OR)", description: "Routed through OpenRouter" },
    { id: "openai/gpt-5.5", label: "GPT-5.5 (via OR)", description: "Older — kept for compat" },
    { id: "openai/gpt-4o", label: "GPT-4o (via OR)", description: "Older — kept for compat" },
    { id: "google/gemini-2.5-pro", label: "Gemini 2.5 Pro (via OR)", description: "Routed through OpenRouter" },
    { id: "x-ai/grok-4", label: "Grok 4 (via OR)", description: "Routed through OpenRouter" },
    { id: "deepseek/deepseek-r1", label: "DeepSeek R1 (via OR)", description: "Deep reasoning" },
    { id: "meta-llama/llama-4-maverick", label: "Llama 4 Maverick (via OR)", description: "Open-source, fast" },
  ],
  groq: [
    { id: "llama-3.3-70b-versatile", label: "Llama 3.3 70B", description: "Ultra-fast inference", recommended: true },
    { id: "mixtral-8x7b-32768", label: "Mixtral 8x7B", description: "Fast, cost-effective" },
  ],
  deepseek: [
    { id: "deepseek-chat", label: "DeepSeek V3", description: "Strong reasoning, very cheap", recommended: true },
    { id: "deepseek-reasoner", label: "DeepSeek R1", description: "Chain-of-thought reasoning" },
  ],
  together: [
    { id: "meta-llama/Llama-3.3-70B-Instruct-Turbo", label: "Llama 3.3 70B Turbo", description: "Fast open-source", recommended: true },
    { id: "Qwen/Qwen2.5-72B-Instruct-Turbo", label: "Qwen 2.5 72B", description: "Strong multilingual" },
  ],
  mistral: [
    { id: "mistral-large-latest", label: "Mistral Large", description: "Most capable Mistral", recommended: true },
    { id: "codestral-latest", label: "Codestral", description: "Code-specialized" },
  ],
  ollama: [
    { id: "llama3.2", label: "Llama 3.2 (local)", description: "Run locally, no API costs", recommended: true },
    { id: "codellama", label: "Code Llama (local)", description: "Code-specialized, local" },
  ],
  gemini: [
    { id: "gemini-2.5-pro", label: "Gemini 2.5 Pro", description: "Google's most capable", recommended: true },
    { id: "gemini-2.5-flash", label: "Gemini 2.5 Flash", description: "Fast, cost-effective" },
  ],
  xai: [
    { id: "grok-4", label: "Grok 4", description: "xAI's frontier model — powers Grok Build CLI", recommended: true },
    { id: "grok-4-fast", label: "Grok 4 Fast", description: "Faster, lower latency" },
    { id: "grok-3", label: "Grok 3 (older)", description: "Previous gen" },
  ],
  "kimi-cli": [
    { id: "k3", label: "Kimi K3", description: "Flagship — coding, games/3D, knowledge · up to 1M context", recommended: true },
    { id: "kimi-for-coding", label: "Kimi K2.7 Code", description: "Reliable coding model · 256k context" },
    { id: "kimi-for-coding-highspeed", label: "Kimi K2.7 HighSpeed", description: "Same coding ability · 6× speed (higher quota)" },
  ],
  fireworks: [{ id: "accounts/fireworks/models/llama-v3p3-70b-instruct", label: "Llama 3.3 70B", description: "Optimized inference", recommended: true }],
  perplexity: [{ id: "sonar-pro", label: "Sonar Pro", description: "Search-grounded responses", recommended: true }],
};

export const routingModelOptions: readonly RoutingModelOption[] = [
  { provider: "claude-max", model: "claude-opus-4-8", label: "Claude Opus 4.8" },
  { provider: "claude-max", model: "claude-sonnet-5", label: "Claude Sonnet 5.0" },
  { provider: "claude-max", model: "claude-haiku-4-5", label: "Claude Haiku 4.5" },
  { provider: "claude-api", model: "claude-opus-4-8", label: "Claude Opus 4.8 (API)" },
  { provider: "claude-api", model: "claude-sonnet-5", label: "Claude Sonnet 5.0 (API)" },
  { provider: "claude-api", model: "claude-haiku-4-5", label: "Claude Haiku 4.5 (API)" },
  { provider: "openai", model: "gpt-5.6-sol", label: "GPT-5.6 Sol" },
  { provider: "openai", model: "gpt-5.6-terra", label: "GPT-5.6 Terra" },
  { provider: "openai", model: "gpt-5.6-luna", label: "GPT-5.6 Luna" },
  { provider: "openai", model: "codex-5.4", label: "Codex 5.4" },
  { provider: "xai", model: "grok-4", label: "Grok 4" },
  { provider: "xai", model: "grok-4-fast", label: "Grok 4 Fast" },
  { provider: "kimi-cli", model: "k3", label: "Kimi K3" },
  { provider: "kimi-cli", model: "kimi-for-coding", label: "Kimi K2.7 Code" },
  { provider: "kimi-cli", model: "kimi-for-coding-highspeed", label: "Kimi K2.7 HighSpeed" },
  { provider: "claude-max", model: "claude-opus-4-7", label: "Claude Opus 4.7 (older)" },
  { provider: "claude-max", model: "claude-opus-4-6", label: "Claude Opus 4.6 (older)" },
  { provider: "claude-max", model: "claude-sonnet-4-6", label: "Claude Sonnet 4.6 (older)" },
  { provider: "claude-max", model: "claude-sonnet-4-5", label: "Claude Sonnet 4.5 (older)" },
  { provider: "claude-api", model: "claude-opus-4-7", label: "Claude Opus 4.7 (API, older)" },
  { provider: "claude-api", model: "claude-opus-4-6", label: "Claude Opus 4.6 (API, older)" },
  { provider: "claude-api", model: "claude-sonnet-4-6", label: "Claude Sonnet 4.6 (API, older)" },
  { provider: "claude-api", model: "claude-sonnet-4-5", label: "Claude Sonnet 4.5 (API, older)" },
  { provider: "openai", model: "gpt-5.5", label: "GPT-5.5 (older)" },
  { provider: "openai", model: "gpt-5.5-mini", label: "GPT-5.5 Mini (older)" },
  { provider: "openai", model: "codex-5.3", label: "Codex 5.3 (older)" },
  { provider: "openai", model: "gpt-4o", label: "GPT-4o (older)" },
  { provider: "openai", model: "gpt-4o-mini", label: "GPT-4o Mini (older)" },
  { provider: "openai", model: "o3", label: "o3 (older)" },
  { provider: "xai", model: "grok-3", label: "Grok 3 (older)" },
  { provider: "codex-orchestrator", model: "codex-5.4", label: "Codex 5.4" },
  { provider: "codex-orchestrator", model: "codex-5.3", label: "Codex 5.3" },
  { provider: "minimax", model: "MiniMax-Text-01", label: "MiniMax-Text-01" },
  { provider: "opencode", model: "opencode-default", label: "OpenCode Default" },
  { provider: "openrouter", model: "anthropic/claude-opus-4.8", label: "Claude Opus 4.8 (OR)" },
  { provider: "openrouter", model: "anthropic/claude-sonnet-5", label: "Claude Sonnet 5.0 (OR)" },
  { provider: "openrouter", model: "openai/gpt-5.6-sol", label: "GPT-5.6 Sol (OR)" },
  { provider: "openrouter", model: "openai/gpt-5.6-terra", label: "GPT-5.6 Terra (OR)" },
  { provider: "openrouter", model: "openai/gpt-5.6-luna", label: "GPT-5.6 Luna (OR)" },
  { provider: "openrouter", model: "x-ai/grok-4", label: "Grok 4 (OR)" },
  { provider: "openrouter", model: "deepseek/deepseek-r1", label: "DeepSeek R1 (OR)" },
  { provider: "openrouter", model: "anthropic/claude-sonnet-4.6", label: "Claude Sonnet 4.6 (OR, older)" },
  { provider: "openrouter", model: "anthropic/claude-sonnet-4.5", label: "Claude Sonnet 4.5 (OR, older)" },
  { provider: "openrouter", model: "openai/gpt-5.5", label: "GPT-5.5 (OR, older)" },
  { provider: "openrouter", model: "openai/gpt-4o", label: "GPT-4o (OR, older)" },
  { provider: "groq", model: "llama-3.3-70b-versatile", label: "Llama 3.3 70B (Groq)" },
  { provider: "groq", model: "mixtral-8x7b-32768", label: "Mixtral 8x7B (Groq)" },
  { provider: "deepseek", model: "deepseek-chat", label: "DeepSeek V3" },
  { provider: "deepseek", model: "deepseek-reasoner", label: "DeepSeek R1" },
  { provider: "together", model: "meta-llama/Llama-3.3-70B-Instruct-Turbo", label: "Llama 3.3 70B (Together)" },
  { provider: "mistral", model: "mistral-large-latest", label: "Mistral Large" },
  { provider: "mistral", model: "codestral-latest", label: "Codestral" },
  { provider: "ollama", model: "llama3.2", label: "Llama 3.2 (Local)" },
  { provider: "gemini", model: "gemini-2.5-pro", label: "Gemini 2.5 Pro" },
  { provider: "gemini", model: "gemini-2.5-flash", label: "Gemini 2.5 Flash" },
  { provider: "fireworks", model: "accounts/fireworks/models/llama-v3p3-70b-instruct", label: "Llama 3.3 70B (Fireworks)" },
  { provider: "perplexity", model: "sonar-pro", label: "Sonar Pro" },
];

export type AIKeyFlag = Extract<keyof AIConfig, `has${string}Key`>;

export interface AiProviderKey {
  provider: string;
  argument: AIKeyArgument;
  label: string;
  flag: AIKeyFlag;
  /** Shown while no key is stored. */
  placeholder: string;
  /** The vendor's page for API keys. */
  keyPage: string;
}

export const aiProviderKeys: readonly AiProviderKey[] = [
  {
    provider: "claude-api",
    argument: "anthropicApiKey",
    label: "Anthropic API Key",
    flag: "hasAnthropicKey",
    placeholder: "sk-ant-...",
    keyPage: "https://console.anthropic.com/settings/keys",
  },
  {
    provider: "openai",
    argument: "openaiApiKey",
    label: "OpenAI API Key",
    flag: "hasOpenAIKey",
    placeholder: "sk-...",
    keyPage: "https://platform.openai.com/api-keys",
  },
  {
    provider: "minimax",
    argument: "minimaxApiKey",
    label: "Minimax API Key",
    flag: "hasMiniMaxKey",
    placeholder: "eyJhbGciOi...",
    keyPage: "https://platform.minimaxi.com/user-center/basic-information/interface-key",
  },
  {
    provider: "openrouter",
    argument: "openrouterApiKey",
    label: "OpenRouter API Key",
    flag: "hasOpenRouterKey",
    placeholder: "sk-or-...",
    keyPage: "https://openrouter.ai/keys",
  },
  { provider: "groq", argument: "groqApiKey", label: "Groq API Key", flag: "hasGroqKey", placeholder: "gsk_...", keyPage: "https://console.groq.com/keys" },
  {
    provider: "deepseek",
    argument: "deepseekApiKey",
    label: "DeepSeek API Key",
    flag: "hasDeepSeekKey",
    placeholder: "sk-...",
    keyPage: "https://platform.deepseek.com/api_keys",
  },
  {
    provider: "together",
    argument: "togetherApiKey",
    label: "Together API Key",
    flag: "hasTogetherKey",
    placeholder: "Enter API key...",
    keyPage: "https://api.together.xyz/settings/api-keys",
  },
  {
    provider: "mistral",
    argument: "mistralApiKey",
    label: "Mistral API Key",
    flag: "hasMistralKey",
    placeholder: "Enter API key...",
    keyPage: "https://console.mistral.ai/api-keys",
  },
  {
    provider: "fireworks",
    argument: "fireworksApiKey",
    label: "Fireworks API Key",
    flag: "hasFireworksKey",
    placeholder: "Enter API key...",
    keyPage: "https://fireworks.ai/account/api-keys",
  },
  {
    provider: "perplexity",
    argument: "perplexityApiKey",
    label: "Perplexity API Key",
    flag: "hasPerplexityKey",
    placeholder: "pplx-...",
    keyPage: "https://www.perplexity.ai/settings/api",
  },
  { provider: "xai", argument: "xaiApiKey", label: "xAI API Key", flag: "hasXaiKey", placeholder: "xai-...", keyPage: "https://console.x.ai" },
  {
    provider: "gemini",
    argument: "geminiApiKey",
    label: "Google Gemini API Key",
    flag: "hasGeminiKey",
    placeholder: "Enter API key...",
    keyPage: "https://aistudio.google.com/app/apikey",
  },
];

export const routingTaskTypes: ReadonlyArray<{ value: string; label: string }> = [
  { value: "feature", label: "Feature" },
  { value: "bugfix", label: "Bug Fix" },
  { value: "log_review", label: "Log Review" },
  { value: "bug_triage", label: "Bug Triage" },
  { value: "code_review", label: "Code Review" },
  { value: "research", label: "Research" },
  { value: "docs", label: "Docs" },
  { value: "refactor", label: "Refactor" },
];

export type RoutingPresetKey = "cost-optimized" | "quality-first";

const rule = (taskType: string, provider: string, model: string): RoutingRule => ({ taskType, provider, model, enabled: true });

export const routingPresets: Readonly<Record<RoutingPresetKey, { button: string; rules: readonly RoutingRule[] }>> = {
  "cost-optimized": {
    button: "Cost Optimized",
    rules: [
      rule("log_review", "minimax", "MiniMax-Text-01"),
      rule("bug_triage", "minimax", "MiniMax-Text-01"),
      rule("code_review", "openai", "gpt-5.6-terra"),
      rule("docs", "openai", "gpt-5.6-luna"),
    ],
  },
  "quality-first": {
    button: "Quality First",
    rules: [
      rule("feature", "claude-max", "claude-opus-4-8"),
      rule("bugfix", "claude-max", "claude-sonnet-5"),
      rule("code_review", "claude-max", "claude-opus-4-8"),
    ],
  },
};

export const triageBiasPresets: ReadonlyArray<{ label: string; value: number }> = [
  { label: "Cost Optimized", value: 0.2 },
  { label: "Balanced", value: 0.5 },
  { label: "Quality First", value: 0.8 },
];

export type EscalationLadder = "default" | "aggressive" | "conservative";

const rungs: ReadonlyArray<{ name: string; strategy: string }> = [
  { name: "Quick Fix", strategy: "Direct fix — just do what the report says" },
  { name: "Deep Analysis", strategy: "Read previous reports, analyze WHY it failed, find root cause" },
  { name: "Root Cause + Refactor", strategy: "Rewrite the affected module from scratch instead of patching" },
  { name: "Architect-Assisted", strategy: "Question the design itself — maybe the architecture can't support this" },
  { name: "Last Resort - Full Rewrite", strategy: "Delete and rewrite from scratch using TDD, ignore all previous code" },
];

function ladder(models: readonly string[], turns: readonly number[], enabledUpTo: number, firstStrategy?: string): EscalationLevel[] {
  return rungs.map((r, i) => ({
    depth: i + 1,
    name: r.name,
    model: models[i]!,
    maxTurns: turns[i]!,
    strategy: i === 0 && firstStrategy ? firstStrategy : r.strategy,
    enabled: i < enabledUpTo,
  }));
}

const defaultModels = ["claude-sonnet-5", "claude-sonnet-5", "claude-opus-4-7", "claude-opus-4-7", "claude-opus-4-7"];

export const retryEscalationPresets: Readonly<Record<EscalationLadder, { button: string; levels: readonly EscalationLevel[] }>> = {
  default: { button: "Default", levels: ladder(defaultModels, [40, 50, 60, 70, 80], 5) },
  aggressive: {
    button: "Aggressive",
    levels: ladder(Array(5).fill("claude-opus-4-7"), [50, 60, 70, 80, 80], 5, "Direct fix — just do what the report says (with full context)"),
  },
  conservative: { button: "Conservative", levels: ladder(defaultModels, [40, 50, 60, 70, 80], 3) },
};

export const escalationModelOptions: ReadonlyArray<{ value: string; label: string }> = [
  { value: "claude-fable-5", label: "Claude Fable 5" },
  { value: "claude-sonnet-5", label: "Claude Sonnet 5.0" },
  { value: "claude-opus-4-8", label: "Claude Opus 4.8" },
  { value: "claude-haiku-4-5", label: "Claude Haiku 4.5" },
  { value: "gpt-5.6-sol", label: "GPT-5.6 Sol" },
  { value: "gpt-5.6-terra", label: "GPT-5.6 Terra" },
  { value: "gpt-5.6-luna", label: "GPT-5.6 Luna" },
  { value: "codex-5.4", label: "Codex 5.4" },
  { value: "grok-4.5", label: "Grok 4.5" },
  { value: "k3", label: "Kimi K3" },
  { value: "kimi-for-coding", label: "Kimi K2.7 Code" },
];
