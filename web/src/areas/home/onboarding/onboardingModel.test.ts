import { describe, expect, it } from "vitest";
import {
  completeOnboardingRecord,
  defaultProviderFor,
  desktopDownloadFor,
  desktopInstallSucceeded,
  detectedCountText,
  detectionFromBackends,
  emptyCliDetect,
  guessPlatform,
  isRecommended,
  macFromArchitecture,
  macFromRenderer,
  mergeCrawledBrand,
  normaliseCliDetect,
  offeredChoices,
  providerLabel,
  setupInstallOutcome,
  supportSummary,
  togglePreset,
  type CliDetectResult,
  type OnboardingChoices,
  type ToolKey,
} from "./onboardingModel";

const withTools = (...tools: ToolKey[]): CliDetectResult => {
  const out = structuredClone(emptyCliDetect) as CliDetectResult;
  for (const t of tools) out[t] = { installed: true, version: null };
  return out;
};
const installed = (r: CliDetectResult) => (Object.keys(r) as ToolKey[]).filter((k) => r[k].installed);

describe("the platform guess", () => {
  it.each([
    ["a Mac's agent", { userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", platform: "" }, "mac-arm"],
    ["a Mac platform text in any case", { userAgent: "", platform: "macintel" }, "mac-arm"],
    ["Windows by platform", { userAgent: "", platform: "Win32" }, "windows"],
    ["Windows by agent", { userAgent: "Mozilla/5.0 (Windows NT 10.0; Win64; x64)", platform: "" }, "windows"],
    ["Linux by platform", { userAgent: "Mozilla/5.0 (X11; Linux x86_64)", platform: "Linux x86_64" }, "linux"],
    ["Linux only in the agent", { userAgent: "Mozilla/5.0 (X11; Linux x86_64)", platform: "" }, "unknown"],
    ["no navigator", undefined, "unknown"],
  ])("%s", (_t, nav, want) => {
    expect(guessPlatform(nav)).toBe(want);
  });

  it.each([
    ["hint arm", () => macFromArchitecture("arm"), "mac-arm"],
    ["hint x86", () => macFromArchitecture("x86"), "mac-intel"],
    ["no hint", () => macFromArchitecture(undefined), null],
    ["an Apple renderer", () => macFromRenderer("Apple M2 Pro"), "mac-arm"],
    ["an Intel renderer", () => macFromRenderer("Intel(R) Iris(TM) Plus Graphics"), "mac-intel"],
    ["another renderer", () => macFromRenderer("AMD Radeon Pro 5500M"), null],
  ])("the Mac refinement: %s", (_t, refine, want) => {
    expect(refine()).toBe(want);
  });
});

describe("desktopDownloadFor", () => {
  const host = "https://downloads.example.test";
  it.each([
    ["mac-arm", `${host}/Druvo-latest-aarch64.dmg`, "Download for Mac (Apple Silicon)", "Mac · Apple Silicon"],
    // The Apple-silicon image cannot run on an Intel Mac: the list of downloads instead.
    ["mac-intel", `${host}/`, "Download for Mac", "Mac"],
    ["windows", `${host}/Druvo-latest-windows-x64.exe`, "Download for Windows", "Windows x64"],
    ["linux", `${host}/Druvo-latest-linux-x86_64.AppImage`, "Download for Linux", "Linux AppImage"],
    ["unknown", `${host}/`, "Choose your download", "All platforms"],
  ] as const)("%s", (platform, url, label, shortLabel) => {
    expect(desktopDownloadFor(platform, host)).toEqual({ url, label, shortLabel });
  });
});

describe("reading a detection", () => {
  it.each([
    ["a full answer", { claude: { installed: true, version: "2.0.1" }, codex: { installed: false, version: null } }, ["claude"], "2.0.1"],
    ["a truthy installed", { claude: { installed: 1, version: "x" } }, ["claude"], "x"],
    ["a version that is no text", { claude: { installed: true, version: { major: 2 } } }, ["claude"], null],
    ["missing keys and an answer that is no record", null, [], null],
  ])("%s", (_t, answer, tools, claudeVersion) => {
    const r = normaliseCliDetect(answer);
    expect(installed(r)).toEqual(tools);
    expect(r.claude.version).toBe(claudeVersion);
    expect(Object.keys(r)).toEqual(Object.keys(emptyCliDetect));
  });

  it.each([
    ["cli is Claude Code", ["cli"], ["claude"]],
    ["so is claude-code", ["claude-code"], ["claude"]],
    [
      "each other tool by its own key",
      ["codex", "opencode", "gemini", "grok", "kimi", "superagent", "api"],
      ["codex", "opencode", "gemini", "grok", "kimi", "superagent"],
    ],
    ["no list", undefined, []],
  ])("the executor's backends: %s", (_t, backends, tools) => {
    const r = detectionFromBackends(backends);
    expect(installed(r)).toEqual(tools);
    expect(r.claude.version).toBeNull();
  });

  it("counts the installed tools out of seven", () => {
    expect(detectedCountText(withTools("claude", "superagent"))).toBe("2 of 7 coding backends detected");
  });
});

describe("the default provider rule", () => {
  it.each([
    ["Claude Code first", ["codex", "claude"], { aiProvider: "claude-max", useCodexOrchestrator: false }],
    ["only Codex turns its orchestrator on", ["codex"], { aiProvider: "codex-orchestrator", useCodexOrchestrator: true }],
    ["OpenCode before Gemini", ["gemini", "opencode"], { aiProvider: "opencode", useCodexOrchestrator: false }],
    ["Kimi last", ["kimi"], { aiProvider: "kimi-cli", useCodexOrchestrator: false }],
    ["only Duvoviride leaves it unchanged", ["superagent"], null],
    ["nothing leaves it unchanged", [], null],
  ] as Array<[string, ToolKey[], unknown]>)("%s", (_t, tools, want) => {
    expect(defaultProviderFor(withTools(...tools))).toEqual(want);
  });
});

describe("the offered providers", () => {
  const shown = (d: CliDetectResult | null) => offeredChoices(d).map((c) => c.id);
  it.each([
    ["before any result, the keyed ones", null, ["claude-api", "openai", "gemini", "xai"], []],
    [
      "Claude Code: Claude Max recommended, not Codex",
      withTools("claude", "codex"),
      ["claude-max", "claude-api", "codex-orchestrator", "openai", "gemini", "xai"],
      ["claude-max"],
    ],
    ["Codex alone is recommended", withTools("codex"), ["claude-api", "codex-orchestrator", "openai", "gemini", "xai"], ["codex-orchestrator"]],
    [
      "every tool",
      withTools("claude", "codex", "opencode", "gemini", "grok", "kimi"),
      ["claude-max", "claude-api", "codex-orchestrator", "openai", "opencode", "gemini-cli", "gemini", "grok-cli", "xai", "kimi-cli"],
      ["claude-max"],
    ],
  ])("%s", (_t, detection, ids, recommended) => {
    expect(shown(detection)).toEqual(ids);
    expect(ids.filter((id) => isRecommended(id, detection))).toEqual(recommended);
  });
});

describe("the completeOnboarding record", () => {
  const base: OnboardingChoices = {
    aiProvider: "claude-max",
    anthropicApiKey: "",
    openaiApiKey: "",
    useAgentTeams: true,
    useCodexOrchestrator: false,
    autoExecuteTasks: true,
    supportAutoEnabled: true,
    supportPresets: ["escalate-negative", "flag-complaints", "auto-reply-new"],
  };
  const { anthropicApiKey: _a, openaiApiKey: _o, ...sentBase } = base;
  it.each([
    ["no choice made: Claude Max and the default presets", {}, sentBase],
    ["support off sends false and no presets", { supportAutoEnabled: false }, { ...sentBase, supportAutoEnabled: false, supportPresets: [] }],
    [
      "the Anthropic key with Claude API",
      { aiProvider: "claude-api", anthropicApiKey: " sk-ant-1 ", openaiApiKey: "sk-o" },
      { ...sentBase, aiProvider: "claude-api", anthropicApiKey: "sk-ant-1" },
    ],
    [
      "the OpenAI key with OpenAI",
      { aiProvider: "openai", anthropicApiKey: "sk-ant-1", openaiApiKey: "sk-o" },
      { ...sentBase, aiProvider: "openai", openaiApiKey: "sk-o" },
    ],
    ["a key typed and then left is not sent", { aiProvider: "claude-max", anthropicApiKey: "sk-ant-1" }, sentBase],
    [
      "hidden switches are sent as they are",
      { useAgentTeams: false, useCodexOrchestrator: true },
      { ...sentBase, useAgentTeams: false, useCodexOrchestrator: true },
    ],
  ] as Array<[string, Partial<OnboardingChoices>, unknown]>)("%s", (_t, changes, want) => {
    const sent = completeOnboardingRecord({ ...base, ...changes });
    expect(sent).toEqual(want);
    expect(Object.values(sent)).not.toContain(undefined);
  });

  it("ticking sla-4h then cancel-keyword appends them in that order; unticking removes one", () => {
    const ticked = togglePreset(togglePreset(base.supportPresets, "sla-4h", true), "cancel-keyword", true);
    expect(ticked).toEqual(["escalate-negative", "flag-complaints", "auto-reply-new", "sla-4h", "cancel-keyword"]);
    expect(togglePreset(ticked, "flag-complaints", false)).toEqual(["escalate-negative", "auto-reply-new", "sla-4h", "cancel-keyword"]);
    expect(togglePreset(ticked, "sla-4h", true)).toEqual(ticked);
  });
});

describe("install answers", () => {
  it.each([
    ["the setup route's success", () => setupInstallOutcome("codex", { success: true, message: "done" }), { ok: true, message: "done" }],
    ["a record without a message", () => setupInstallOutcome("codex", {}), { ok: true, message: "Installed codex" }],
    ["success false", () => setupInstallOutcome("codex", { success: false }), { ok: false, message: "Install failed" }],
    ["success false with its message", () => setupInstallOutcome("codex", { success: false, message: "npm missing" }), { ok: false, message: "npm missing" }],
    ["a text is the failure itself", () => setupInstallOutcome("codex", "permission denied"), { ok: false, message: "permission denied" }],
    ["cli_install's text", () => desktopInstallSucceeded("codex", "Successfully installed codex"), { ok: true, message: "Successfully installed codex" }],
    ["cli_install's answer that is no text", () => desktopInstallSucceeded("codex", null), { ok: true, message: "Installed codex" }],
  ])("%s", (_t, outcome, want) => {
    expect(outcome()).toEqual(want);
  });
});

describe("the Launch summary", () => {
  it.each([
    ["a known id", () => providerLabel("codex-orchestrator"), "Codex CLI"],
    ["an unknown id unchanged", () => providerLabel("ollama"), "ollama"],
    ["support on", () => supportSummary(true, ["a", "b", "c", "d"]), "4 rules"],
    ["support off", () => supportSummary(false, ["a"]), "Disabled"],
  ])("%s", (_t, text, want) => {
    expect(text()).toBe(want);
  });
});

it("the crawl replaces only the fields it sent with text", () => {
  const typed = { brandContext: "typed", brandVoice: "mine", brandTone: "professional", brandTerminology: "" };
  expect(mergeCrawledBrand(typed, { brandContext: "Crawled", brandVoice: "", brandTone: "witty", error: "x" })).toEqual({
    brandContext: "Crawled",
    brandVoice: "mine",
    brandTone: "witty",
    brandTerminology: "",
  });
});
