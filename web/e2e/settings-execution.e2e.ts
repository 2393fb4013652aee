import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, type Person, shot } from "./harness";

// The "Execution" tab in Chromium against the dev back end. The local
// executor is stubbed: its health check answers the client id the test
// names, or nothing.

const h = describeWithHarness();

async function openTab(who: Person, healthClientId: string | null = null): Promise<Page> {
  const page = await h.signIn(who);
  await page.route("http://localhost:3212/**", (route) =>
    healthClientId
      ? route.fulfill({
          status: 200,
          contentType: "application/json",
          body: JSON.stringify({ status: "ok", clientId: healthClientId, version: "2.2", backends: ["cli"] }),
        })
      : route.fulfill({ status: 503, body: "" }),
  );
  await page.goto("/settings/execution");
  await page.getByRole("heading", { name: "Connect Local Executor" }).waitFor();
  return page;
}

const switchOf = (page: Page, name: string) => page.getByRole("switch", { name, exact: true });

describe("the Execution tab", () => {
  it("a switch reports and survives a reload; Auto Mode shows its safety rules; the cloud sections warn of the missing key", async () => {
    const page = await openTab("olivia");
    await switchOf(page, "Auto-Execute Tasks").click();
    await page.getByText("Auto-execute disabled!").waitFor();
    assert.deepEqual(await h.lastCall("settings:updateExecutionConfig"), { autoExecuteTasks: false });
    await page.reload();
    await page.getByRole("heading", { name: "Connect Local Executor" }).waitFor();
    await page.waitForFunction(() => document.querySelector('[role="switch"][aria-label="Auto-Execute Tasks"]')?.getAttribute("aria-checked") === "false");

    await page.getByRole("button", { name: /Auto Mode/ }).click();
    await page.getByText('Permission mode set to "Auto Mode"').waitFor();
    await page.getByRole("group", { name: "Auto Mode Safety Rules" }).getByText("Block production deploys").waitFor();

    await switchOf(page, "Enable Cloud Sandbox").click();
    await page.getByText("E2B_API_KEY not set on the server.").waitFor();
    await page.getByText("This month: 1,234 tasks · 1.2M tokens (in) · 1K tokens (out) · 42 sandbox minutes · $3.00 estimated bill").waitFor();
    await switchOf(page, "Enable Cloud Fallback").click();
    const backendChoice = page.getByLabel("Fallback backend");
    await backendChoice.waitFor();
    assert.equal(await backendChoice.locator('option[value="opencode"]').isDisabled(), true);
    assert.equal(await backendChoice.locator('option[value="hermes"]').isDisabled(), true);
    assert.equal(await backendChoice.locator('option[value="hermes"]').textContent(), "hermes (needs E2B_API_KEY)");
    await shot(page, "settings-execution", { fullPage: true });
  });

  it("computers: the health's client marks This computer, a rename toasts, Set as default moves Default, and the guide then offers two steps and copies the secret", async () => {
    const page = await openTab("olivia", "build-box");
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    const box = page.getByRole("listitem", { name: "Build box" });
    await box.getByText("This computer").waitFor();
    await box.getByTitle("Click to rename").click();
    await box.getByLabel("Computer name").fill("  Studio  ");
    await box.getByLabel("Computer name").press("Enter");
    await page.getByText("Named “Studio”").waitFor();
    assert.deepEqual(await h.lastCall("devices:renameDevice"), { clientId: "build-box", label: "Studio" });

    const studio = page.getByRole("listitem", { name: "Studio" });
    await studio.getByRole("button", { name: "Set as default" }).click();
    await studio.getByText("Default", { exact: true }).waitFor();
    await studio.getByRole("button", { name: "Default ✓" }).waitFor();
    assert.equal(await page.getByRole("listitem", { name: "Olivia's laptop" }).getByText("Default", { exact: true }).count(), 0);

    // The default computer is offline now, so no executor is connected: a Linux browser gets two steps.
    await page.getByText("Not connected").waitFor();
    const guide = page.getByRole("region", { name: "Connect Local Executor" });
    await guide.getByText("Run the Executor").waitFor();
    assert.equal(await guide.locator(".settings-step").count(), 2);
    assert.equal(await guide.getByTestId("run-command").textContent(), "EXECUTOR_SECRET=•••••••• npm run executor");
    await guide.getByRole("button", { name: "Copy" }).last().click();
    await guide.getByRole("button", { name: "Copied!" }).waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "EXECUTOR_SECRET=nw-exec-7f3a9c2e npm run executor");
    assert.ok(!(await page.content()).includes("nw-exec-7f3a9c2e"), "the secret is nowhere on the page");
    await shot(page, "settings-execution-computers");
  });

  it("Pipeline, then a recipe, records the eight routing fields and the view follows", async () => {
    const page = await openTab("olivia");
    const routing = page.getByRole("region", { name: "How tasks run" });
    await routing.getByRole("button", { name: "Pipeline" }).click();
    await page.getByText("Task routing saved").waitFor();
    await routing.getByLabel("Quick recipe").selectOption({ label: "Kimi K3 plan → Kimi K3 implement" });
    await routing.getByTestId("routing-simple").waitFor();
    assert.deepEqual(await h.lastCall("settings:updateExecutionConfig"), {
      defaultPlanBackend: "kimi",
      defaultPlanModel: "k3",
      defaultImplementBackend: "kimi",
      defaultImplementModel: "k3",
      defaultExecutionBackend: "kimi",
      defaultVerifyBackend: "none",
      defaultVerifyModel: "none",
      defaultOrchestration: "standard",
    });
    assert.equal(await routing.getByLabel("CLI").inputValue(), "kimi");
    assert.equal(await routing.getByLabel("Model").inputValue(), "k3");
  });
});

describe("full access by role", () => {
  for (const [who, allowed] of [
    ["adam", true],
    ["mia", false],
    ["victor", false],
  ] as const) {
    it(`${who}'s flip is ${allowed ? "kept" : "refused and set back"}`, async () => {
      const page = await openTab(who);
      const toggle = switchOf(page, "Full access — never ask for permission");
      // The stored configuration has filled the form (the seeded Auto-Execute is on).
      await page.waitForFunction(() => document.querySelector('[role="switch"][aria-label="Auto-Execute Tasks"]')?.getAttribute("aria-checked") === "true");
      await toggle.click();
      if (allowed) {
        await page.getByText("Full access ON — tasks run without asking").waitFor();
        assert.equal(await toggle.getAttribute("aria-checked"), "true");
      } else {
        await page.getByText("Not authorized: owner or admin role required").waitFor();
        assert.equal(await toggle.getAttribute("aria-checked"), "false");
      }
      assert.deepEqual(await h.lastCall("settings:setFullAutonomyDefault"), { enabled: true });
    });
  }
});

describe("inside the desktop client", { skip: druvoInvokePath() === null ? "no druvo-invoke build" : false }, () => {
  it("the guide speaks of the desktop app, and the pool's detection comes from the native tool detection", async () => {
    const { page, bridge } = await h.signInDesktop("olivia", {
      prepare: (p) => p.route("http://localhost:3212/**", (route) => route.fulfill({ status: 503, body: "" })),
    });
    await page.goto("/settings/execution");
    await page.getByText("The Druvo desktop app runs the local executor for you. Status is below.").waitFor();
    await page.getByText("Desktop app is running the executor").waitFor();
    await h.until(() => bridge.calls.some((c) => c.cmd === "cli_detect"), "the page to ask the native tool detection");
    // Duvoviride's agent is not installed on the test machine, so the detection marks it.
    await page
      .getByRole("group", { name: "Token Max" })
      .getByTitle("Duvoviride is not installed on the executor host. Install the CLI before checking this box.")
      .waitFor();
    await shot(page, "settings-execution-desktop");
  });
});
