import { describe, expect, it } from "vitest";
import { afterSavedKeys, fillAiForm, initialAiForm, switchProvider, testConnectionArgs, updateAiConfigArgs, withoutKeys, type AiForm } from "./aiForm";

const form = (patch: Partial<AiForm> = {}): AiForm => ({ ...initialAiForm(), ...patch });
const withKeys = (keys: Partial<AiForm["keys"]>, patch: Partial<AiForm> = {}) => form({ ...patch, keys: { ...initialAiForm().keys, ...keys } });

describe("switchProvider", () => {
  it.each([
    ["openrouter from gpt-5.6-terra takes its default", "openai", "gpt-5.6-terra", "openrouter", "deepseek/deepseek-r1"],
    ["claude-max to claude-api keeps a shared model", "claude-max", "claude-opus-4-8", "claude-api", "claude-opus-4-8"],
    ["a model the new provider lacks gives its default", "claude-max", "claude-opus-4-8", "openai", "gpt-5.6-sol"],
  ])("%s", (_title, from, model, to, expected) => {
    expect(switchProvider(form({ provider: from, defaultModel: model }), to)).toMatchObject({ provider: to, defaultModel: expected });
  });
});

describe("updateAiConfigArgs", () => {
  it.each([
    [
      "only Groq typed sends only groqApiKey",
      withKeys({ groqApiKey: "gsk_1" }),
      { provider: "claude-max", defaultModel: "claude-sonnet-5", groqApiKey: "gsk_1" },
    ],
    [
      "a key typed for another provider is sent too",
      withKeys({ anthropicApiKey: "sk-ant-1" }, { provider: "openai", defaultModel: "gpt-5.6-sol" }),
      { provider: "openai", defaultModel: "gpt-5.6-sol", anthropicApiKey: "sk-ant-1" },
    ],
    ["no rules and no MCP entries leave both out", form(), { provider: "claude-max", defaultModel: "claude-sonnet-5" }],
    [
      "a stored provider outside the catalogue is sent back unchanged",
      form({ provider: "gemini-cli", defaultModel: "gemini-2.5-pro" }),
      { provider: "gemini-cli", defaultModel: "gemini-2.5-pro" },
    ],
    [
      "rules and MCP entries when there are some",
      form({
        rules: [{ taskType: "docs", provider: "openai", model: "gpt-5.6-luna", enabled: true }],
        mcpServers: [{ id: "filesystem-mcp", name: "Filesystem", command: "npx", args: [], enabled: true }],
      }),
      {
        provider: "claude-max",
        defaultModel: "claude-sonnet-5",
        modelRouting: [{ taskType: "docs", provider: "openai", model: "gpt-5.6-luna", enabled: true }],
        mcpServers: [{ id: "filesystem-mcp", name: "Filesystem", command: "npx", args: [], enabled: true }],
      },
    ],
  ])("%s", (_title, f, expected) => {
    expect(updateAiConfigArgs(f)).toEqual(expected);
  });
});

describe("testConnectionArgs", () => {
  it.each([
    ["the selected provider's typed key", withKeys({ openaiApiKey: "sk-1", groqApiKey: "g" }, { provider: "openai" }), { provider: "openai", apiKey: "sk-1" }],
    ["no key typed: the stored one is used by the service", form({ provider: "openai" }), { provider: "openai" }],
    ["a provider without a key sends none", withKeys({ anthropicApiKey: "sk-ant" }, { provider: "claude-max" }), { provider: "claude-max" }],
    ["an id outside the table sends none", withKeys({ geminiApiKey: "k" }, { provider: "gemini-cli" }), { provider: "gemini-cli" }],
  ])("%s", (_title, f, expected) => {
    expect(testConnectionArgs(f)).toEqual(expected);
  });
});

describe("filling and saving", () => {
  it("a record overwrites provider, model, rules and MCP entries and keeps typed keys", () => {
    const typed = withKeys({ groqApiKey: "gsk_typed" }, { provider: "groq", rules: [{ taskType: "docs", provider: "x", model: "y", enabled: true }] });
    const filled = fillAiForm(typed, { provider: "gemini-cli", defaultModel: "", modelRouting: [] });
    expect(filled).toMatchObject({ provider: "gemini-cli", defaultModel: "claude-sonnet-5", rules: [], mcpServers: [] });
    expect(filled.keys.groqApiKey).toBe("gsk_typed");
    expect(fillAiForm(typed, { provider: "groq" }).rules).toEqual(typed.rules);
  });

  it("after a successful save every key field is empty and masked", () => {
    const saved = afterSavedKeys(withKeys({ groqApiKey: "g", anthropicApiKey: "a" }, { show: { anthropic: true, openai: false, minimax: true, other: true } }));
    expect(Object.values(saved.keys).every((k) => k === "")).toBe(true);
    expect(saved.show).toEqual({ anthropic: false, openai: false, minimax: false, other: false });
  });

  it("a typed key never reaches a message", () => {
    const keys = withKeys({ anthropicApiKey: "sk-ant-secret-1" }).keys;
    expect(withoutKeys('Value: "sk-ant-secret-1" was refused', keys)).toBe('Value: "••••" was refused');
  });
});
