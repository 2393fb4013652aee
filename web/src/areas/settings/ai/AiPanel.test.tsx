import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { statusLine } from "../../../test/statusLine";
import SettingsPage from "../settings/SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));

const seededConfig = { provider: "claude-max", defaultModel: "claude-opus-4-8", hasMiniMaxKey: true, hasAnthropicKey: false };

async function openAiTab() {
  window.history.replaceState(null, "", "/settings/ai");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Execution Engine" }, { timeout: 10_000 });
}

/** The provider card titled `title`. */
function provider(title: string): HTMLElement {
  const cards = within(screen.getByRole("group", { name: "Provider" })).getAllByRole("button");
  const card = cards.find((c) => c.querySelector("strong")?.textContent === title);
  if (!card) throw new Error(`no provider card ${title}`);
  return card;
}

const nav = () => screen.getByRole("navigation", { name: "Settings sections" });
const status = () => document.querySelector(".druvo-status");

// The panels load lazily; a busy machine can take seconds for the first one.
vi.setConfig({ testTimeout: 30_000 });
// Transformed once up front, so the first test does not wait for it.
beforeAll(async () => {
  await import("./AiPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  backend.answer("settings:getAIConfig", seededConfig);
});

describe("Execution Engine", () => {
  it("saves a typed Claude key, then empties and masks the field and never shows the key", async () => {
    await openAiTab();
    await userEvent.click(provider("Claude API"));
    const field = screen.getByLabelText("Anthropic API Key") as HTMLInputElement;
    await userEvent.type(field, "sk-ant-secret-42");
    await userEvent.click(screen.getAllByRole("button", { name: "Show" })[0]!);
    expect(field.type).toBe("text");
    backend.reply("settings:updateAIConfig", () => {
      backend.answer("settings:getAIConfig", { ...seededConfig, provider: "claude-api", hasAnthropicKey: true });
      return null;
    });
    await userEvent.click(screen.getByRole("button", { name: "Save AI Settings" }));
    expect(await statusLine("AI settings saved!")).toBe("success");
    expect(backend.callsOf("settings:updateAIConfig")).toEqual([
      { provider: "claude-api", defaultModel: "claude-opus-4-8", anthropicApiKey: "sk-ant-secret-42" },
    ]);
    const after = screen.getByLabelText("Anthropic API Key") as HTMLInputElement;
    expect(after.value).toBe("");
    expect(after.type).toBe("password");
    expect(after.placeholder).toBe("Key is set (enter new to change)");
    expect(document.body.textContent).not.toContain("sk-ant-secret-42");
  });

  it("cannot save while the stored configuration is still loading, and saves once it arrives", async () => {
    backend.reset();
    await openAiTab();
    const save = screen.getByRole("button", { name: "Save AI Settings" }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    act(() => backend.answer("settings:getAIConfig", seededConfig));
    expect(save.disabled).toBe(false);
    await userEvent.click(save);
    expect(await statusLine("AI settings saved!")).toBe("success");
    expect(backend.callsOf("settings:updateAIConfig")).toEqual([{ provider: "claude-max", defaultModel: "claude-opus-4-8" }]);
  });

  it("a failed save shows the message without the typed key and keeps the form", async () => {
    await openAiTab();
    await userEvent.click(provider("Groq"));
    await userEvent.type(screen.getByLabelText("Groq API Key"), "gsk_abcdef");
    backend.reject("settings:updateAIConfig", "Value gsk_abcdef refused");
    await userEvent.click(screen.getByRole("button", { name: "Save AI Settings" }));
    expect((await screen.findByRole("alert")).textContent).toContain("Value •••• refused");
    expect((screen.getByLabelText("Groq API Key") as HTMLInputElement).value).toBe("gsk_abcdef");
  });

  it("the status line survives a tab switch and clears as a save starts", async () => {
    await openAiTab();
    backend.reject("settings:updateAIConfig", "Boom");
    await userEvent.click(screen.getByRole("button", { name: "Save AI Settings" }));
    await screen.findByText("Boom");
    await userEvent.click(within(nav()).getByRole("button", { name: "Setup" }));
    await userEvent.click(within(nav()).getByRole("button", { name: "AI & Models" }));
    expect(status()?.textContent).toContain("Boom");

    let finish: () => void = () => undefined;
    backend.reply("settings:updateAIConfig", () => new Promise<null>((r) => (finish = () => r(null))));
    await userEvent.click(await screen.findByRole("button", { name: "Save AI Settings" }));
    expect(status()).toBeNull();
    expect((screen.getByRole("button", { name: "Saving..." }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => finish());
    expect(status()?.textContent).toContain("AI settings saved!");
    await userEvent.click(screen.getByRole("button", { name: "Dismiss message" }));
    expect(status()).toBeNull();
  });

  it("unsaved edits survive a tab switch; a changed record then overwrites them", async () => {
    await openAiTab();
    await userEvent.click(provider("OpenAI"));
    await userEvent.click(within(nav()).getByRole("button", { name: "Workspace" }));
    await userEvent.click(within(nav()).getByRole("button", { name: "AI & Models" }));
    await screen.findByRole("group", { name: "Provider" }, { timeout: 10_000 });
    expect(provider("OpenAI").getAttribute("aria-pressed")).toBe("true");
    act(() => backend.answer("settings:getAIConfig", { ...seededConfig, provider: "minimax" }));
    expect(provider("Minimax").getAttribute("aria-pressed")).toBe("true");
  });

  it("Test Connection sends the typed key of the selected provider and shows the answer's words", async () => {
    await openAiTab();
    await userEvent.click(provider("OpenAI"));
    await userEvent.type(screen.getByLabelText("OpenAI API Key"), "sk-typed");
    backend.reply("actions/testConnections:testAIConnection", { success: false, message: "Invalid key" });
    await userEvent.click(screen.getByRole("button", { name: "Test Connection" }));
    expect((await screen.findByRole("alert")).textContent).toContain("Invalid key");
    expect(backend.callsOf("actions/testConnections:testAIConnection")).toEqual([{ provider: "openai", apiKey: "sk-typed" }]);
  });

  it("an emptied OpenCode endpoint is sent as an empty text when the field is left", async () => {
    backend.answer("settings:getExecutionConfig", { openCodeEndpoint: "http://127.0.0.1:3100" });
    await openAiTab();
    await userEvent.click(provider("OpenCode"));
    const field = screen.getByLabelText("Endpoint URL (optional)") as HTMLInputElement;
    expect(field.value).toBe("http://127.0.0.1:3100");
    await userEvent.clear(field);
    await userEvent.tab();
    expect(await statusLine("Endpoint saved!")).toBe("success");
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([{ openCodeEndpoint: "" }]);
  });
});

describe("Agent Stacks", () => {
  it("asks the service to create gstack once across two null answers, then installs it", async () => {
    backend.answer("skills:getBySlug", null);
    await openAiTab();
    await vi.waitFor(() => expect(backend.callsOf("skills:ensureSkill")).toEqual([{ slug: "gstack" }]));
    act(() => backend.answer("skills:getBySlug", null));
    expect(backend.callsOf("skills:ensureSkill")).toHaveLength(1);
    expect((screen.getByRole("button", { name: "Install" }) as HTMLButtonElement).disabled).toBe(true);

    act(() => backend.answer("skills:getBySlug", { _id: "sk1", slug: "gstack", status: "available" }));
    await userEvent.click(screen.getByRole("button", { name: "Install" }));
    expect(backend.callsOf("skills:install")).toEqual([{ skillId: "sk1" }]);
    act(() => backend.answer("skills:getBySlug", { _id: "sk1", slug: "gstack", status: "installed" }));
    await userEvent.click(screen.getByRole("button", { name: "Installed" }));
    expect(backend.callsOf("skills:uninstall")).toEqual([{ skillId: "sk1" }]);
  });
});

describe("Routing, triage and escalation", () => {
  it("a preset then an edit turns the indicator to Custom; removing every rule sends none", async () => {
    await openAiTab();
    const presets = screen.getByRole("group", { name: "Routing preset" });
    await userEvent.click(within(presets).getByRole("button", { name: "Quality First" }));
    expect(within(presets).getByRole("button", { name: "Quality First" }).getAttribute("data-selected")).toBe("true");
    await userEvent.selectOptions(screen.getByLabelText("Rule 1 task type"), "docs");
    expect(within(presets).getByRole("button", { name: "Custom" }).getAttribute("data-selected")).toBe("true");
    for (const _ of [1, 2, 3]) await userEvent.click(screen.getByRole("button", { name: "Remove rule 1" }));
    await userEvent.click(screen.getByRole("button", { name: "Save AI Settings" }));
    expect(backend.callsOf("settings:updateAIConfig")[0]).not.toHaveProperty("modelRouting");
  });

  it("shows recommended rows in their colour bands and saves triage with the form's values", async () => {
    backend.answer("triage:getConfig", { enabled: true, bias: 0.25, overrides: [] });
    backend.answer("triage:getRecommendations", [
      { taskType: "bugfix", model: "m1", recommended: true, successRate: 0.8, avgCostUsd: 0.4123, score: 0.861, totalTasks: 42 },
      { taskType: "docs", model: "m2", recommended: true, successRate: 0.49, avgCostUsd: 0.01, score: 0.5, totalTasks: 3 },
      { taskType: "docs", model: "m3", recommended: false, successRate: 0.9, avgCostUsd: 0.01, score: 0.5, totalTasks: 3 },
    ]);
    await openAiTab();
    const rows = screen.getAllByRole("row").slice(1);
    expect(rows.map((r) => Array.from(r.querySelectorAll("td")).map((c) => c.textContent))).toEqual([
      ["bugfix", "m1", "80%", "$0.412", "0.86", "42 tasks"],
      ["docs", "m2", "49%", "$0.010", "0.50", "3 tasks"],
    ]);
    expect(within(rows[1]!).getByText("49%").getAttribute("data-tone")).toBe("bad");
    expect((screen.getByLabelText("Optimization bias") as HTMLInputElement).value).toBe("0.25");
    expect(screen.getByText(/^Optimization Bias:/).textContent).toBe("Optimization Bias: 0.25");
    const biasButtons = within(screen.getByRole("group", { name: "Optimization bias preset" })).getAllByRole("button");
    expect(biasButtons.map((b) => b.getAttribute("data-selected"))).toEqual(["false", "false", "false"]);

    await userEvent.click(screen.getByRole("button", { name: "+ Add Override" }));
    await userEvent.click(screen.getByRole("button", { name: "Save Triage Settings" }));
    expect(backend.callsOf("settings:updateTriageConfig")).toEqual([
      { enabled: true, bias: 0.25, overrides: [{ taskType: "feature", model: "claude-opus-4-6", locked: true }] },
    ]);
  });

  it("an Aggressive ladder with an emptied Max Turns saves 40 there", async () => {
    await openAiTab();
    await userEvent.click(within(screen.getByRole("group", { name: "Escalation ladder" })).getByRole("button", { name: "Aggressive" }));
    expect((screen.getByLabelText("Level 1 model") as HTMLSelectElement).value).toBe("claude-opus-4-7");
    await userEvent.clear(screen.getByLabelText("Level 2 max turns"));
    await userEvent.click(screen.getByRole("button", { name: "Save Escalation Settings" }));
    const [sent] = backend.callsOf("settings:updateEscalationConfig") as Array<{ enabled: boolean; levels: Array<{ maxTurns: number; model: string }> }>;
    expect(sent!.enabled).toBe(false);
    expect(sent!.levels.map((l) => l.maxTurns)).toEqual([50, 40, 70, 80, 80]);
    expect(new Set(sent!.levels.map((l) => l.model))).toEqual(new Set(["claude-opus-4-7"]));
  });
});
