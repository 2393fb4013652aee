import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, shot, shownTab } from "./harness";
import { assertSecretKept, recordConsole } from "./secretLeaks";

// The settings page frame and its "AI & Models" tab in Chromium against the
// dev back end: deep links in both address forms, the tab memory, the setup
// checklist, and the AI tab's saves. The local executor is stubbed: its
// health check answers nothing.

const h = describeWithHarness();

async function signIn(): Promise<Page> {
  const page = await h.signIn("olivia");
  await page.route("http://localhost:3212/**", (route) => route.fulfill({ status: 503, body: "" }));
  return page;
}

const activeTab = (page: Page) => page.getByRole("navigation", { name: "Settings sections" }).locator('[aria-current="page"]');

async function expectTab(page: Page, label: string): Promise<void> {
  await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: label, exact: true }).and(activeTab(page)).waitFor();
}

describe("settings deep links", () => {
  it("cold '/#settings/ai' and '/settings/channels' open their tabs; the palette opens Agents & Skills", async () => {
    const page = await signIn();
    await page.goto("/#settings/ai");
    await expectTab(page, "AI & Models");
    assert.equal(new URL(page.url()).pathname, "/settings/ai");
    await page.goto("/settings/channels");
    await expectTab(page, "Connected Channels");

    await page.getByTestId("command-pill").click();
    await page.getByPlaceholder("Where do you want to go...").fill("Enable Duvoviride");
    await page.locator("[cmdk-item]").first().waitFor();
    await page.keyboard.press("Enter");
    await expectTab(page, "Agents & Skills");
    assert.equal(new URL(page.url()).pathname, "/settings/agents");
  });

  it("a settings fragment set on the page switches the tab, a reload keeps it, and the checklist links work", async () => {
    const page = await signIn();
    await page.getByTestId("sidebar").getByText("Settings", { exact: true }).click();
    await expectTab(page, "Setup");
    await page.getByText("Set up Druvo").waitFor();
    await shot(page, "settings-setup", { fullPage: true });
    await page.evaluate(() => {
      window.location.hash = "#settings/execution";
    });
    await expectTab(page, "Execution");
    assert.equal(new URL(page.url()).pathname, "/settings/execution");
    await page.reload();
    await expectTab(page, "Execution");

    await page.getByRole("button", { name: "Setup", exact: true }).click();
    await page.getByRole("button", { name: "Executor setup & download →" }).click();
    await expectTab(page, "Execution");
    await page.getByRole("button", { name: "Setup", exact: true }).click();
    await page.getByRole("button", { name: "Connect channels →" }).click();
    await expectTab(page, "Connected Channels");
    await page.getByRole("button", { name: "Setup", exact: true }).click();
    await page.getByRole("button", { name: "Manage projects →" }).click();
    await shownTab(page, "projects");
  });
});

describe("the AI & Models tab", () => {
  it("saves a Claude API key: the message, a masked empty field, the recorded key, and the key nowhere on the page", async () => {
    const page = await signIn();
    await page.goto("/settings/ai");
    await page.getByRole("heading", { name: "Execution Engine" }).waitFor();
    await page.getByText("Current: claude-max (Minimax key set)").waitFor();
    await page
      .getByRole("group", { name: "Provider" })
      .getByRole("button", { name: /Claude API/ })
      .click();
    const field = page.getByLabel("Anthropic API Key");
    await field.fill("sk-ant-e2e-secret-123");
    await page.getByRole("button", { name: "Show" }).first().click();
    await page.getByRole("button", { name: "Save AI Settings" }).click();
    await page.getByText("AI settings saved!").waitFor();
    assert.equal(await field.inputValue(), "");
    assert.equal(await field.getAttribute("type"), "password");
    await page.getByPlaceholder("Key is set (enter new to change)").waitFor();
    const sent = await h.lastCall("settings:updateAIConfig");
    assert.equal(sent.anthropicApiKey, "sk-ant-e2e-secret-123");
    assert.equal(sent.provider, "claude-api");
    const html = await page.content();
    assert.ok(!html.includes("sk-ant-e2e-secret-123"), "the key is nowhere on the page");
    await shot(page, "settings-ai");
  });

  it("a failed save shows the service's message on the status line and keeps the typed key", async () => {
    const page = await signIn();
    await page.goto("/settings/ai");
    await page.getByRole("heading", { name: "Execution Engine" }).waitFor();
    await h.failNext("settings:updateAIConfig", "AI settings are locked");
    await page.getByRole("group", { name: "Provider" }).getByRole("button", { name: /Groq/ }).click();
    await page.getByLabel("Groq API Key").fill("gsk_e2e");
    await page.getByRole("button", { name: "Save AI Settings" }).click();
    await page.getByRole("alert").filter({ hasText: "AI settings are locked" }).waitFor();
    assert.equal(await page.getByLabel("Groq API Key").inputValue(), "gsk_e2e");
    await shot(page, "settings-ai-failed");
  });

  it("a refused save whose message repeats the typed key leaves it in no console line, toast or other call", async () => {
    const page = await signIn();
    const lines = recordConsole(page);
    await page.goto("/settings/ai");
    await page.getByRole("heading", { name: "Execution Engine" }).waitFor();
    await page
      .getByRole("group", { name: "Provider" })
      .getByRole("button", { name: /Claude API/ })
      .click();
    await page.getByLabel("Anthropic API Key").fill("sk-ant-e2e-refused-456");
    await h.failNext("settings:updateAIConfig", 'Key "sk-ant-e2e-refused-456" was refused by the provider');
    await page.getByRole("button", { name: "Save AI Settings" }).click();
    await page.getByRole("alert").filter({ hasText: 'Key "••••" was refused by the provider' }).waitFor();
    // Another tab's calls come after the refusal.
    await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "Workspace", exact: true }).click();
    await page.getByRole("heading", { name: "Git Configuration" }).waitFor();
    await assertSecretKept(h, page, lines, "settings:updateAIConfig", "sk-ant-e2e-refused-456");
  });

  it("saves triage and an Aggressive ladder with the exact arguments", async () => {
    const page = await signIn();
    await page.goto("/settings/ai");
    await page.getByRole("heading", { name: "Model Triage (AI-Optimized)" }).waitFor();
    await page.getByText("80%").waitFor();
    await page.getByRole("group", { name: "Optimization bias preset" }).getByRole("button", { name: "Quality First" }).click();
    await page.getByRole("button", { name: "Save Triage Settings" }).click();
    assert.deepEqual(await h.lastCall("settings:updateTriageConfig"), {
      enabled: true,
      bias: 0.8,
      overrides: [{ taskType: "code_review", model: "claude-opus-4-8", locked: true }],
    });

    await page.getByRole("group", { name: "Escalation ladder" }).getByRole("button", { name: "Aggressive" }).click();
    await page.getByRole("button", { name: "Save Escalation Settings" }).click();
    const strategies = [
      "Direct fix — just do what the report says (with full context)",
      "Read previous reports, analyze WHY it failed, find root cause",
      "Rewrite the affected module from scratch instead of patching",
      "Question the design itself — maybe the architecture can't support this",
      "Delete and rewrite from scratch using TDD, ignore all previous code",
    ];
    const names = ["Quick Fix", "Deep Analysis", "Root Cause + Refactor", "Architect-Assisted", "Last Resort - Full Rewrite"];
    assert.deepEqual(await h.lastCall("settings:updateEscalationConfig"), {
      enabled: true,
      levels: [50, 60, 70, 80, 80].map((maxTurns, i) => ({
        depth: i + 1,
        name: names[i],
        model: "claude-opus-4-7",
        maxTurns,
        strategy: strategies[i],
        enabled: true,
      })),
    });
  });

  it("creates gstack on first showing, installs and uninstalls it", async () => {
    const page = await signIn();
    await page.goto("/settings/ai");
    const install = page.getByRole("button", { name: "Install", exact: true });
    await install.and(page.locator(":not([disabled])")).waitFor();
    await install.click();
    const installed = page.getByRole("button", { name: "Installed", exact: true });
    await installed.waitFor();
    await installed.click();
    await install.waitFor();
    assert.equal((await h.callsOf("skills:ensureSkill")).length, 1);
    assert.equal((await h.callsOf("skills:install")).length, 1);
    assert.equal((await h.callsOf("skills:uninstall")).length, 1);
  });
});
