import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawn, type ChildProcess } from "node:child_process";
import { chmodSync, existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createConnection } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { newOrganizationOwner } from "../dev-backend/src/seed/onboarding";
import { describeWithHarness, SEED_PASSWORD, seeToast, shot } from "./harness";

// The onboarding wizard in Chromium, signed in as the owner of the seeded
// organisation that has not been onboarded. The local executor is either
// the real druvo-executor on its port with fake coding tools on its PATH,
// or absent (its address refused), with or without a stand-in setup route
// on the page's own origin.

const h = describeWithHarness();
const repoRoot = fileURLToPath(new URL("../../", import.meta.url));
const executorPath = join(repoRoot, "build", "bin", "druvo-executor");
const EXECUTOR_PORT = 3212;

// A PNG of one pixel.
const PNG = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");

function portTaken(port: number): Promise<boolean> {
  return new Promise((resolve) => {
    const socket = createConnection({ host: "127.0.0.1", port });
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

/** The real executor on its port, seeing only `tools` (name → version line) on its PATH. */
async function startExecutor(tools: Record<string, string>): Promise<{ child: ChildProcess; stop(): Promise<void> }> {
  const bin = mkdtempSync(join(tmpdir(), "onboarding-tools-"));
  for (const [name, version] of Object.entries(tools)) {
    writeFileSync(join(bin, name), `#!/bin/sh\necho '${version}'\n`);
    chmodSync(join(bin, name), 0o755);
  }
  const child = spawn(executorPath, [], {
    env: { PATH: bin, HOME: bin, DRUVO_EXECUTOR_PORT: String(EXECUTOR_PORT), EXECUTOR_CLIENT_ID: "desktop-onboarding-e2e" },
    stdio: "ignore",
  });
  await h.until(() => portTaken(EXECUTOR_PORT), `druvo-executor listening on ${EXECUTOR_PORT}`);
  return {
    child,
    async stop() {
      const ended = new Promise((r) => child.once("exit", r));
      child.kill("SIGTERM");
      await ended;
      rmSync(bin, { recursive: true, force: true });
    },
  };
}

/** Signs the new organisation's owner in; the wizard shows instead of the shell. */
async function signInToWizard(options: { executor: "real" | "absent"; setupStatus?: unknown }): Promise<Page> {
  const context = await h.context();
  if (options.executor === "absent") await context.route("http://localhost:3212/**", (route) => route.abort("connectionrefused"));
  if (options.setupStatus !== undefined) {
    const answer = options.setupStatus;
    await context.route("**/__setup/status", (route) => route.fulfill({ json: answer }));
  }
  const page = await context.newPage();
  await page.goto("/");
  await page.getByPlaceholder("Email address").fill(newOrganizationOwner.email);
  await page.getByPlaceholder("Password").fill(SEED_PASSWORD);
  await page.getByRole("button", { name: "Continue" }).click();
  await page.getByRole("heading", { name: "Welcome to Druvo" }).waitFor();
  return page;
}

async function fabrikamRow<T>(table: string): Promise<T | undefined> {
  const orgs = await h.rows<{ _id: string; slug: string }>("organizations");
  const id = orgs.find((o) => o.slug === "fabrikam")!._id;
  return (await h.rows<T & { organizationId: string }>(table)).find((r) => r.organizationId === id);
}

describe("the onboarding wizard in a browser", () => {
  it("with druvo-executor on its port, Tools shows the cards of the tools on its PATH", async (t) => {
    if (!existsSync(executorPath)) return t.skip("build/bin/druvo-executor is not built (cmake --build build)");
    if (await portTaken(EXECUTOR_PORT))
      return t.skip(`port ${EXECUTOR_PORT} is taken, so druvo-executor cannot listen on it; the executor's cards were not checked`);
    const executor = await startExecutor({ claude: "2.1.0 (Claude Code)", gemini: "gemini 0.9" });
    try {
      const page = await signInToWizard({ executor: "real" });
      await page.getByRole("button", { name: "Get Started" }).click();
      await page.getByRole("heading", { name: "Agent Tools" }).waitFor();
      await page.getByText("2 of 7 coding backends detected").waitFor();
      const card = (tool: string) => page.locator(`[data-tool="${tool}"]`);
      assert.match(await card("claude").innerText(), /Installed/);
      assert.match(await card("gemini").innerText(), /Installed/);
      assert.match(await card("codex").innerText(), /Not installed/);
      await card("codex").getByRole("button", { name: "Install" }).waitFor();
      await shot(page, "onboarding-browser-tools");
      await page.getByRole("button", { name: "Next" }).click();
      const claudeMax = page.getByRole("button", { name: /Claude Max/ });
      assert.equal(await claudeMax.getAttribute("aria-pressed"), "true");
      assert.match(await claudeMax.innerText(), /Recommended/);
    } finally {
      await executor.stop();
    }
  });

  it("without an executor: the Linux download, a cloud key, the crawl and a PNG logo, then the shell", async () => {
    const page = await signInToWizard({ executor: "absent" });
    await page.getByRole("button", { name: "Get Started" }).click();
    await page.getByRole("heading", { name: "Get the Druvo desktop app" }).waitFor();
    const offer = page.getByRole("link", { name: /Download for Linux/ });
    assert.match((await offer.getAttribute("href")) ?? "", /\/Druvo-latest-linux-x86_64\.AppImage$/);
    assert.match(await offer.innerText(), /Signed · ~30 MB · Linux AppImage/);
    await shot(page, "onboarding-browser-download");
    await page.getByRole("button", { name: "Continue with a cloud API key instead →" }).click();

    await page.getByRole("heading", { name: "Choose Your Setup" }).waitFor();
    assert.equal(await page.getByRole("button", { name: /Claude Max/ }).count(), 0);
    await page.getByRole("button", { name: /Claude API/ }).click();
    await page.getByLabel("Anthropic API Key").fill("sk-ant-e2e-key");
    await page.getByRole("button", { name: "Next" }).click();
    await page.getByRole("heading", { name: "Support Automation" }).waitFor();
    await page.getByRole("checkbox", { name: /SLA: escalate after 4 hours/ }).check();
    await page.getByRole("button", { name: "Next" }).click();

    await page.getByRole("heading", { name: "Your Brand" }).waitFor();
    await page.getByLabel("Website URL").fill("fabrikam.test");
    await page.getByRole("button", { name: "Analyze" }).click();
    await page.getByLabel("Company Context").filter({ hasText: "Fabrikam Studio designs furniture" }).waitFor();
    assert.equal(await page.getByRole("button", { name: "Friendly" }).getAttribute("aria-pressed"), "true");
    await page.getByTestId("logo-input").setInputFiles({ name: "logo.png", mimeType: "image/png", buffer: PNG });
    await page.getByAltText("Logo preview").waitFor();
    await shot(page, "onboarding-browser-brand");
    await page.getByRole("button", { name: "Next" }).click();

    await page.getByRole("heading", { name: "You're All Set!" }).waitFor();
    await page.getByText("4 rules").waitFor();
    await page.getByRole("heading", { name: "Download Desktop App" }).waitFor();
    await shot(page, "onboarding-browser-launch");
    await page.getByRole("button", { name: "Skip mission & launch" }).click();
    await page.getByTestId("sidebar").waitFor();

    assert.deepEqual(await h.callsOf("settings:completeOnboarding"), [
      {
        aiProvider: "claude-api",
        anthropicApiKey: "sk-ant-e2e-key",
        useAgentTeams: true,
        useCodexOrchestrator: false,
        autoExecuteTasks: true,
        supportAutoEnabled: true,
        supportPresets: ["escalate-negative", "flag-complaints", "auto-reply-new", "sla-4h"],
      },
    ]);
    assert.deepEqual(await h.callsOf("actions/brandCrawl:generateBrandFromWebsite"), [{ websiteUrl: "fabrikam.test" }]);
    const brand = await fabrikamRow<{ brandContext: string; brandTone: string; logoUrl: string }>("brandConfigs");
    assert.match(brand?.brandContext ?? "", /^Fabrikam Studio designs furniture/);
    assert.equal(brand?.brandTone, "friendly");
    const stored = await fetch(`${h.dev.url}/api/storage/${brand?.logoUrl}`);
    assert.equal(stored.headers.get("content-type"), "image/png");
    assert.deepEqual(Buffer.from(await stored.arrayBuffer()), PNG);
    assert.equal(await h.callsOf("tasks:create").then((c) => c.length), 0);
  });

  it("with only a stand-in setup route, Tools stays the download page and Configure offers what it reported", async () => {
    const page = await signInToWizard({ executor: "absent", setupStatus: { codex: { installed: true, version: "codex 0.9" } } });
    await page.getByRole("button", { name: "Get Started" }).click();
    await page.getByRole("heading", { name: "Get the Druvo desktop app" }).waitFor();
    await page.getByRole("button", { name: "I've installed it — re-check" }).waitFor();
    assert.equal(await page.getByRole("heading", { name: "Agent Tools" }).count(), 0);
    await page.getByRole("button", { name: "Continue with a cloud API key instead →" }).click();
    const codex = page.getByRole("button", { name: /Codex CLI/ });
    assert.equal(await codex.getAttribute("aria-pressed"), "true");
    assert.match(await codex.innerText(), /Recommended/);
    assert.equal(await page.getByRole("switch", { name: "Codex Orchestrator" }).getAttribute("aria-checked"), "true");
    await shot(page, "onboarding-browser-configure");
  });

  it("a failing skip still closes the wizard; a reload shows it again", async () => {
    const page = await signInToWizard({ executor: "absent" });
    await h.failNext("settings:skipOnboarding", "The service is offline");
    await page.getByRole("button", { name: "Skip Setup" }).click();
    await page.getByTestId("sidebar").waitFor();
    await seeToast(page, "The service is offline");
    assert.deepEqual(await h.callsOf("settings:skipOnboarding"), [{}]);
    await page.reload();
    await page.getByRole("heading", { name: "Welcome to Druvo" }).waitFor();
  });
});
