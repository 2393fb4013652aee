// What the onboarding wizard knows without asking anyone: the coding tools
// and provider choices it offers, the support presets, the download offers,
// and the rules that turn a detection and the user's choices into what the
// wizard shows and sends.
import { codingTool, codingTools, desktopInstallId, type CodingToolId, type CliDetectResult, type CliToolInfo } from "../../../frame/desktop";
import type { CompleteOnboardingArgs, TaskCreateArgs } from "../../../frame/backend";

export type { CliDetectResult, CliToolInfo };
export type ToolKey = keyof CliDetectResult;

export const toolKeys: readonly ToolKey[] = codingTools.map((t) => t.id);

export const emptyCliDetect: CliDetectResult = Object.freeze({
  claude: { installed: false, version: null },
  codex: { installed: false, version: null },
  opencode: { installed: false, version: null },
  gemini: { installed: false, version: null },
  grok: { installed: false, version: null },
  kimi: { installed: false, version: null },
  superagent: { installed: false, version: null },
});

export interface OnboardingBackend {
  key: ToolKey;
  title: string;
  icon: string;
  description: string;
  /** The id `cli_install` and the setup route take; none for a tool installed by hand. */
  installId?: string;
  /** Where a tool without an install id is installed from. */
  hint?: string;
}

/** A tool's card: its name from the coding tools' record unless told, installed from the desktop when the record says so. */
const backend = (key: CodingToolId, icon: string, description: string, more: Partial<OnboardingBackend> = {}): OnboardingBackend => ({
  key,
  title: codingTool(key).label,
  icon,
  description,
  installId: desktopInstallId(key),
  ...more,
});

export const onboardingBackends: readonly OnboardingBackend[] = [
  backend("claude", "C", "Anthropic's CLI for AI-powered coding. Powers Claude Max and API agents."),
  backend("codex", "CX", "OpenAI's coding agent CLI. Powers Codex Orchestrator execution."),
  backend("opencode", "OC", "Open-source AI coding CLI. Multi-provider with local model support."),
  backend("gemini", "G", "Google Gemini CLI for coding agents.", { title: "Gemini CLI", hint: "Install: npm i -g @google/gemini-cli" }),
  backend("grok", "⚡", "xAI Grok Build CLI — agentic coding with SuperGrok."),
  backend("kimi", "🌙", "Moonshot Kimi Code CLI (K3 / K2.7). Installs to ~/.kimi-code/bin."),
  backend("superagent", "✦", "Persistent Hermes agent with memory and skills. Install from Settings → Duvoviride after launch.", {
    hint: "Settings → Duvoviride after onboarding",
  }),
];

export interface ProviderChoice {
  id: string;
  title: string;
  description: string;
  icon: string;
  /** The tool that must be installed for the choice to be offered. */
  needs?: ToolKey;
}

export const onboardingProviderChoices: readonly ProviderChoice[] = [
  { id: "claude-max", title: "Claude Max", description: "Claude Code CLI · subscription", icon: "C", needs: "claude" },
  { id: "claude-api", title: "Claude API", description: "Anthropic API key", icon: "A" },
  { id: "codex-orchestrator", title: "Codex CLI", description: "codex-agent on this Mac", icon: "CX", needs: "codex" },
  { id: "openai", title: "OpenAI API", description: "OpenAI API key", icon: "O" },
  { id: "opencode", title: "OpenCode", description: "Local multi-provider CLI", icon: "OC", needs: "opencode" },
  { id: "gemini-cli", title: "Gemini CLI", description: "Google Gemini CLI", icon: "G", needs: "gemini" },
  { id: "gemini", title: "Gemini API", description: "Google AI API key", icon: "Ga" },
  { id: "grok-cli", title: "Grok CLI", description: "xAI Grok Build CLI", icon: "⚡", needs: "grok" },
  { id: "xai", title: "xAI API", description: "Grok via API key", icon: "X" },
  { id: "kimi-cli", title: "Kimi Code", description: "Moonshot Kimi CLI", icon: "🌙", needs: "kimi" },
];

/** Provider ids that run through a command line on this computer and take no key here. */
export const cliProviderIds: ReadonlySet<string> = new Set(["claude-max", "codex-orchestrator", "opencode", "gemini-cli", "grok-cli", "kimi-cli"]);

export const DEFAULT_PROVIDER = "claude-max";

export interface SupportRulePreset {
  id: string;
  group: "hitl" | "auto";
  name: string;
  description: string;
}

export const supportRulePresets: readonly SupportRulePreset[] = [
  {
    id: "escalate-negative",
    group: "hitl",
    name: "Escalate negative sentiment",
    description: "Auto-escalate tickets with negative sentiment to a human agent",
  },
  {
    id: "flag-complaints",
    group: "hitl",
    name: "Flag complaints & refund requests",
    description: "Tag and escalate tickets mentioning complaints, refunds, or terrible experiences",
  },
  { id: "cancel-keyword", group: "hitl", name: "Escalate cancellation mentions", description: "Escalate when a customer mentions cancelling their account" },
  { id: "auto-reply-new", group: "auto", name: "Auto-acknowledge new tickets", description: "Send a confirmation reply when a new ticket is created" },
  { id: "auto-categorize", group: "auto", name: "Auto-categorize by keywords", description: "Detect bug reports and technical issues by keyword and tag them" },
  { id: "sla-4h", group: "auto", name: "SLA: escalate after 4 hours", description: "Escalate tickets that haven't received a response within 4 hours" },
];

export const defaultSupportPresets: readonly string[] = ["escalate-negative", "flag-complaints", "auto-reply-new"];

export const brandTones = ["professional", "casual", "friendly", "authoritative", "playful", "technical"] as const;

export const capitalised = (word: string): string => word.charAt(0).toUpperCase() + word.slice(1);

// ---- The platform whose desktop download is offered ----

export type Platform = "mac-arm" | "mac-intel" | "windows" | "linux" | "unknown";

/** The first guess from the user agent and the navigator's platform text. */
export function guessPlatform(nav: { userAgent?: string; platform?: string } | undefined): Platform {
  if (!nav) return "unknown";
  const agent = nav.userAgent ?? "";
  const platform = nav.platform ?? "";
  if (/mac/i.test(agent) || /mac/i.test(platform)) return "mac-arm";
  if (platform.includes("Win") || agent.includes("Windows")) return "windows";
  if (platform.includes("Linux")) return "linux";
  return "unknown";
}

/** A Mac's chip from the client hints' architecture; none when they say neither. */
export function macFromArchitecture(architecture: unknown): Platform | null {
  if (architecture === "arm") return "mac-arm";
  if (architecture === "x86") return "mac-intel";
  return null;
}

/** A Mac's chip from the graphics renderer's name; none when it names neither. */
export function macFromRenderer(renderer: unknown): Platform | null {
  if (typeof renderer !== "string") return null;
  if (renderer.includes("Apple")) return "mac-arm";
  if (renderer.includes("Intel")) return "mac-intel";
  return null;
}

export interface DesktopDownload {
  url: string;
  label: string;
  shortLabel: string;
}

/** The download host's root page, listing every installer. */
export const downloadsPage = (host: string): string => `${host.replace(/\/+$/, "")}/`;

/**
 * The installer offered for a platform. An Intel Mac is sent to the list of
 * all downloads: the Mac image is built for Apple silicon only.
 */
export function desktopDownloadFor(platform: Platform, host: string): DesktopDownload {
  const file = (name: string) => `${downloadsPage(host)}${name}`;
  switch (platform) {
    case "mac-arm":
      return { url: file("Druvo-latest-aarch64.dmg"), label: "Download for Mac (Apple Silicon)", shortLabel: "Mac · Apple Silicon" };
    case "mac-intel":
      return { url: downloadsPage(host), label: "Download for Mac", shortLabel: "Mac" };
    case "windows":
      return { url: file("Druvo-latest-windows-x64.exe"), label: "Download for Windows", shortLabel: "Windows x64" };
    case "linux":
      return { url: file("Druvo-latest-linux-x86_64.AppImage"), label: "Download for Linux", shortLabel: "Linux AppImage" };
    default:
      return { url: downloadsPage(host), label: "Choose your download", shortLabel: "All platforms" };
  }
}

// ---- Detection ----

const isRecord = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === "object" && !Array.isArray(v);

/**
 * A detection answer read tool by tool: `installed` by its truth, `version`
 * only when it is text (anything else would not show as a version), and a
 * missing tool as not installed.
 */
export function normaliseCliDetect(answer: unknown): CliDetectResult {
  const source = isRecord(answer) ? answer : {};
  const out = {} as Record<ToolKey, CliToolInfo>;
  for (const key of toolKeys) {
    const entry = source[key];
    const info = isRecord(entry) ? entry : {};
    out[key] = { installed: Boolean(info.installed), version: typeof info.version === "string" ? info.version : null };
  }
  return out as CliDetectResult;
}

/** The tools the executor's health reply lists as backends; Claude Code runs as "cli" (or "claude-code"). */
export function detectionFromBackends(backends: unknown): CliDetectResult {
  const list = Array.isArray(backends) ? backends.filter((b): b is string => typeof b === "string") : [];
  const out = {} as Record<ToolKey, CliToolInfo>;
  for (const key of toolKeys) {
    const installed = key === "claude" ? list.includes("cli") || list.includes("claude-code") : list.includes(key);
    out[key] = { installed, version: null };
  }
  return out as CliDetectResult;
}

/** The tools that decide the provider, in order; Duvoviride never does. */
const providerByTool: ReadonlyArray<[ToolKey, string]> = [
  ["claude", "claude-max"],
  ["codex", "codex-orchestrator"],
  ["opencode", "opencode"],
  ["gemini", "gemini-cli"],
  ["grok", "grok-cli"],
  ["kimi", "kimi-cli"],
];

/** The provider a detection picks, with the Codex orchestrator turned on for Codex; none when no deciding tool is installed. */
export function defaultProviderFor(detection: CliDetectResult): { aiProvider: string; useCodexOrchestrator: boolean } | null {
  const found = providerByTool.find(([tool]) => detection[tool].installed);
  if (!found) return null;
  return { aiProvider: found[1], useCodexOrchestrator: found[0] === "codex" };
}

export function installedCount(detection: CliDetectResult): number {
  return toolKeys.filter((key) => detection[key].installed).length;
}

export const detectedCountText = (detection: CliDetectResult): string => `${installedCount(detection)} of ${toolKeys.length} coding backends detected`;

// ---- The Configure step ----

/** The choices offered: a command-line one only when its tool is installed in the current result. */
export function offeredChoices(detection: CliDetectResult | null): ProviderChoice[] {
  return onboardingProviderChoices.filter((c) => c.needs === undefined || detection?.[c.needs].installed === true);
}

export function isRecommended(choiceId: string, detection: CliDetectResult | null): boolean {
  if (choiceId === "claude-max") return true;
  if (choiceId === "codex-orchestrator") return detection?.claude.installed !== true;
  return false;
}

/** Ticking appends the preset (once), unticking removes it. */
export function togglePreset(presets: readonly string[], id: string, on: boolean): string[] {
  if (on) return presets.includes(id) ? [...presets] : [...presets, id];
  return presets.filter((p) => p !== id);
}

export interface OnboardingChoices {
  aiProvider: string;
  anthropicApiKey: string;
  openaiApiKey: string;
  useAgentTeams: boolean;
  useCodexOrchestrator: boolean;
  autoExecuteTasks: boolean;
  supportAutoEnabled: boolean;
  supportPresets: readonly string[];
}

/**
 * What completing onboarding sends. A key goes only with the provider it
 * belongs to: one typed and then left behind stays on this page. Every
 * switch is sent, shown or not.
 */
export function completeOnboardingRecord(c: OnboardingChoices): CompleteOnboardingArgs {
  const anthropic = c.aiProvider === "claude-api" ? c.anthropicApiKey.trim() : "";
  const openai = c.aiProvider === "openai" ? c.openaiApiKey.trim() : "";
  return {
    aiProvider: c.aiProvider,
    ...(anthropic ? { anthropicApiKey: anthropic } : {}),
    ...(openai ? { openaiApiKey: openai } : {}),
    useAgentTeams: c.useAgentTeams,
    useCodexOrchestrator: c.useCodexOrchestrator,
    autoExecuteTasks: c.autoExecuteTasks,
    supportAutoEnabled: c.supportAutoEnabled,
    supportPresets: c.supportAutoEnabled ? [...c.supportPresets] : [],
  };
}

// ---- Installing a tool ----

export interface InstallOutcome {
  ok: boolean;
  message: string;
}

/** `cli_install`'s answer: a text on success, anything else reads as installed. */
export function desktopInstallSucceeded(tool: string, answer: unknown): InstallOutcome {
  return { ok: true, message: typeof answer === "string" ? answer : `Installed ${tool}` };
}

/** The setup route's JSON: a record that failed only when it says so, or a text that is the failure itself. */
export function setupInstallOutcome(tool: string, answer: unknown): InstallOutcome {
  if (typeof answer === "string") return { ok: false, message: answer };
  if (!isRecord(answer)) return { ok: false, message: "Install failed" };
  const ok = answer.success !== false;
  const given = typeof answer.message === "string" && answer.message !== "" ? answer.message : null;
  return { ok, message: given ?? (ok ? `Installed ${tool}` : "Install failed") };
}

// ---- The Launch step ----

export const providerLabel = (id: string): string => onboardingProviderChoices.find((c) => c.id === id)?.title ?? id;

export const supportSummary = (enabled: boolean, presets: readonly string[]): string => (enabled ? `${presets.length} rules` : "Disabled");

export const FIRST_MISSION: TaskCreateArgs = {
  title: "First Druvo mission — introduce yourself in a short deliverable",
  description:
    "Write a short markdown brief (≤200 words) describing what this Mac can run for Druvo (detected CLIs, folders, next suggested task). Save the result as the task deliverable. Do not push code or send messages.",
  priority: "medium",
  createdBy: "human",
  taskType: "docs",
  tags: ["onboarding", "first-mission"],
  runMode: "agentic",
};

// ---- The Brand step ----

export interface BrandTexts {
  brandContext: string;
  brandVoice: string;
  brandTone: string;
  brandTerminology: string;
}

/** The crawl's fields that came back with text replace the typed ones; the rest stay. */
export function mergeCrawledBrand(current: BrandTexts, crawled: unknown): BrandTexts {
  const answer = isRecord(crawled) ? crawled : {};
  const next = { ...current };
  for (const key of ["brandContext", "brandVoice", "brandTone", "brandTerminology"] as const) {
    const value = answer[key];
    if (typeof value === "string" && value !== "") next[key] = value;
  }
  return next;
}

/** The crawl's own error text, when it sent one. */
export function crawlError(crawled: unknown): string | null {
  return isRecord(crawled) && typeof crawled.error === "string" && crawled.error !== "" ? crawled.error : null;
}
