import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { artifactsDir, describeWithHarness, druvoInvokePath, type Person, shot } from "./harness";
import { answerConfirmations } from "./confirmations";

// The "Agents & Skills" settings tab (MCP launch entries, Duvoviride) and the
// MCP catalogue panel of the "Integrations" tab, in Chromium against the dev
// back end. The Duvoviride install runs against a stand-in shell made by an
// init script: it answers the Duvoviride commands and sends the installer's
// output and final status as the shell's two events.

const h = describeWithHarness();

async function openSettings(page: Page, tab: string, heading: string): Promise<void> {
  await page.route("http://localhost:3212/**", (route) => route.fulfill({ status: 503, body: "" }));
  await page.goto(`/settings/${tab}`);
  await page.getByRole("heading", { name: heading, exact: true }).waitFor();
}

const entry = (page: Page, id: string) => page.getByTestId(`mcp-entry-${id}`);
const customEntry = (page: Page) => page.getByTestId(/^mcp-entry-custom-/);

describe("Agent Tools (MCP)", () => {
  it("an owner adds Database Migration and a custom server, tests, saves, and after a reload sees stored values only as placeholders", async () => {
    const page = await h.signIn("olivia");
    const asked = await answerConfirmations(page);
    await openSettings(page, "agents", "Agent Tools (MCP)");
    await page.getByRole("button", { name: "Database Migration", exact: true }).click();
    await page.getByRole("button", { name: "Database Migration (added)" }).waitFor();
    const db = entry(page, "db-migrate-mcp");
    await db.getByLabel("DEV_SSH_KEY", { exact: true }).fill("~/.ssh/northwind_deploy_secret");
    await db.getByLabel("DEV_DATABASE_URL", { exact: true }).fill("postgres://deploy:hunter2-secret@db.northwind/app");

    await page.getByRole("button", { name: "+ Custom Server" }).click();
    const custom = customEntry(page);
    await custom.getByRole("button", { name: "Test" }).click();
    await custom.getByText("Name is required").waitFor();
    await custom.getByLabel("Server name").fill("Wiki");
    await custom.getByPlaceholder("npx").fill("uvx");
    await custom.getByLabel("Args (comma-separated)").fill("wiki-mcp, , --read-only,");
    await custom.getByLabel("Server name").click();
    assert.equal(await custom.getByLabel("Args (comma-separated)").inputValue(), "wiki-mcp, --read-only");
    await custom.getByRole("button", { name: "Test" }).click();
    await custom.getByText("Configuration looks valid (cannot fully test locally)").waitFor();
    await shot(page, "settings-agents-mcp-edit", { fullPage: true });

    await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "AI & Models" }).click();
    await page.getByRole("button", { name: "Save AI Settings" }).click();
    await page.getByText("AI settings saved!").waitFor();
    const dialogs = await asked();
    assert.equal(dialogs.length, 1, JSON.stringify(dialogs));
    assert.match(dialogs[0]!, /\nuvx wiki-mcp --read-only\n/);
    const saved = await h.nthCall("settings:updateAIConfig");
    const servers = saved.mcpServers as Array<{ id: string; name: string; args: string[]; env?: Record<string, unknown> }>;
    assert.deepEqual(
      servers.map((s) => s.id.replace(/\d+$/, "")),
      ["filesystem-mcp", "db-migrate-mcp", "custom-"],
    );
    assert.deepEqual(servers[2]!.args, ["wiki-mcp", "--read-only"]);
    assert.equal(servers[1]!.env!.DEV_SSH_KEY, "~/.ssh/northwind_deploy_secret");

    await page.reload();
    await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "Agents & Skills" }).click();
    const key = entry(page, "db-migrate-mcp").getByLabel("DEV_SSH_KEY", { exact: true });
    await key.waitFor();
    assert.deepEqual(
      [await key.inputValue(), await key.getAttribute("placeholder"), await key.getAttribute("type")],
      ["", "(stored — paste to replace)", "password"],
    );
    const html = await page.content();
    assert.ok(!html.includes("northwind_deploy_secret") && !html.includes("hunter2-secret"), "a stored value reached the page");
    await shot(page, "settings-agents-mcp-stored", { fullPage: true });
  });

  it("a failed save shows the service's message and keeps the edits", async () => {
    const page = await h.signIn("olivia");
    await answerConfirmations(page);
    await openSettings(page, "agents", "Agent Tools (MCP)");
    await page.getByRole("button", { name: "Convex MCP", exact: true }).click();
    await h.failNext("settings:updateAIConfig", "AI settings are locked by your administrator");
    await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "AI & Models" }).click();
    await page.getByRole("button", { name: "Save AI Settings" }).click();
    await page.getByText("AI settings are locked by your administrator").waitFor();
    await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "Agents & Skills" }).click();
    await entry(page, "convex-mcp").waitFor();
  });
});

describe("Integrations (MCP)", () => {
  it("enables a catalogue server with a secret that is never shown back", async () => {
    const page = await h.signIn("adam");
    await openSettings(page, "integrations", "Integrations (MCP)");
    const panel = page.getByTestId("mcp-catalog-panel");
    assert.equal(await panel.getByText("Gopher Archive").count(), 0);
    await panel.getByLabel("Search integrations").fill("warehouse");
    assert.deepEqual(await panel.getByRole("article").evaluateAll((a) => a.map((x) => x.getAttribute("aria-label"))), ["Postgres"]);
    await panel.getByLabel("Search integrations").fill("");
    await panel.getByRole("article", { name: "GitHub" }).getByText("12 calls").waitFor();

    const card = panel.getByRole("article", { name: "Postgres" });
    await card.getByRole("button", { name: "Enable" }).click();
    const form = panel.getByTestId("mcp-form-postgres");
    await form.getByLabel("Connection string").fill("postgres://agent:s3cret-pg@warehouse/analytics");
    await form.getByRole("button", { name: "Enable" }).click();
    await card.getByText("enabled", { exact: true }).waitFor();
    assert.deepEqual(await h.nthCall("mcpServers:enable"), { catalogId: "postgres", env: { DATABASE_URL: "postgres://agent:s3cret-pg@warehouse/analytics" } });

    await card.getByRole("button", { name: "Configure" }).click();
    const field = form.getByLabel("Connection string");
    assert.deepEqual([await field.inputValue(), await field.getAttribute("type")], ["", "password"]);
    assert.ok(!(await page.content()).includes("s3cret-pg"), "the stored secret reached the page");
    await shot(page, "settings-integrations-mcp", { fullPage: true });
  });

  it("a refused enable shows the message and keeps the form with what was typed", async () => {
    const page = await h.signIn("adam");
    await openSettings(page, "integrations", "Integrations (MCP)");
    const panel = page.getByTestId("mcp-catalog-panel");
    await panel.getByRole("article", { name: "Stripe" }).getByRole("button", { name: "Configure" }).click();
    const form = panel.getByTestId("mcp-form-stripe");
    assert.equal(await form.getByRole("link", { name: "where to find this ↗" }).count(), 0);
    await form.getByLabel("Restricted key").fill("rk_live_typed");
    await h.failNext("mcpServers:enable", "Stripe keys must be restricted keys");
    await form.getByRole("button", { name: "Enable" }).click();
    await page.getByText("Stripe keys must be restricted keys").waitFor();
    assert.equal(await form.getByLabel("Restricted key").inputValue(), "rk_live_typed");
  });
});

describe("Duvoviride", () => {
  const cases: Array<[Person, boolean]> = [
    ["olivia", true],
    ["adam", true],
    ["mia", false],
    ["victor", false],
  ];
  for (const [who, admin] of cases) {
    it(`${who} ${admin ? "sees the mode switch" : "sees only the short note"}`, async () => {
      const page = await h.signIn(who);
      await openSettings(page, "agents", "Agent Tools (MCP)");
      const panel = page.getByTestId("superagent-panel");
      if (admin) await panel.getByRole("switch", { name: "Enable Duvoviride" }).waitFor();
      else assert.equal((await panel.innerText()).replace(/\n+/g, "\n"), "Duvoviride\nOnly org owners or admins can enable Duvoviride mode.");
    });
  }

  it("an owner acknowledges the risk and turns the mode on; the browser sends them to the desktop app", async () => {
    const page = await h.signIn("olivia");
    await openSettings(page, "agents", "Agent Tools (MCP)");
    const panel = page.getByTestId("superagent-panel");
    const toggle = panel.getByRole("switch", { name: "Enable Duvoviride" });
    assert.equal(await toggle.isDisabled(), true);
    await panel.getByLabel("I understand and accept the risk for this organization.").check();
    await toggle.click();
    await panel.getByRole("switch", { name: "Disable Duvoviride" }).waitFor();
    assert.deepEqual(await h.nthCall("settings:setSuperagentEnabled"), { enabled: true, acknowledgeFilesystemRisk: true });
    await panel.getByText(/^Open the Druvo desktop app to install Duvoviride\./).waitFor();
    await shot(page, "settings-agents-duvoviride-on");
  });

  async function modeOn(): Promise<void> {
    const [org] = await h.rows<{ _id: string }>("organizations");
    await h.patch("organizations", org!._id, { superagentEnabled: true });
  }

  it(
    "with this shell's answers an admin sees OS supported No and the not-supported note, and only the status is asked",
    { skip: druvoInvokePath() === null },
    async () => {
      await modeOn();
      const { page, bridge } = await h.signInDesktop("adam");
      await openSettings(page, "agents", "Agent Tools (MCP)");
      const panel = page.getByTestId("superagent-panel");
      await panel.getByText("Duvoviride install requires macOS or Linux. Windows support coming soon.").waitFor();
      assert.equal(await panel.getByText("OS supported").locator("..").getByText("No").count(), 1);
      assert.equal(await panel.getByRole("button", { name: "Install Duvoviride" }).count(), 0);
      assert.deepEqual([...new Set(bridge.calls.map((c) => c.cmd).filter((c) => c.startsWith("superagent")))], ["superagent_status"]);
      await panel.screenshot({ path: join(artifactsDir, "settings-agents-duvoviride-this-shell.png") });
    },
  );

  it("an install through a stand-in shell runs to done from the shell's events", async () => {
    await modeOn();
    const page = await h.signIn("olivia");
    await page.context().addInitScript({ content: standInShell });
    await openSettings(page, "agents", "Agent Tools (MCP)");
    const panel = page.getByTestId("superagent-panel");
    await panel.getByRole("button", { name: "Install Duvoviride" }).click();
    await panel.getByRole("button", { name: "Installing…" }).waitFor();
    await panel.getByText("currently: Cloning hermes into ~/.druvo-superagent").waitFor();
    await panel.screenshot({ path: join(artifactsDir, "settings-agents-duvoviride-installing.png") });
    await page.evaluate(() => {
      (window as unknown as { __standInGoOn: boolean }).__standInGoOn = true;
    });
    await panel.getByText("Duvoviride installed", { exact: true }).waitFor();
    await panel.getByRole("button", { name: "Reinstall / Upgrade" }).waitFor();
    const states = await panel.locator(".superagent-phases li").evaluateAll((li) => li.map((x) => x.getAttribute("data-state")));
    assert.deepEqual(states, ["done", "done", "done", "done"]);
    await panel.getByRole("button", { name: "Show full log (8 lines)" }).waitFor();
    await panel.getByRole("tabpanel").getByText("claude-sonnet-5").waitFor();
    await panel.getByRole("button", { name: "Show full log (8 lines)" }).click();
    await panel.screenshot({ path: join(artifactsDir, "settings-agents-duvoviride-done.png") });
    const calls = await page.evaluate(() => (window as unknown as { __standInCalls: string[] }).__standInCalls);
    assert.deepEqual(
      calls.filter((c) => c === "superagent_install"),
      ["superagent_install"],
    );
  });
});

// A desktop shell that knows only the Duvoviride commands and the event
// interface; the install sends eight output lines (holding after the first
// until the test lets it go on), then "done".
const standInShell = `(() => {
  if (window.top !== window) return;
  let installed = false;
  const listeners = [];
  let nextId = 1;
  const calls = [];
  window.__standInCalls = calls;
  const emit = (event, payload) => listeners.filter((l) => l.event === event).forEach((l) => l.cb({ event, id: l.id, payload }));
  const status = () => ({ installed, version: installed ? "0.10.0" : null, install_path: "/home/e2e/.druvo-superagent", binary_path: null, supported_os: true, install_incomplete: false });
  const lines = [
    "\\u001b[1;34m▶ Cloning hermes into ~/.druvo-superagent\\u001b[0m",
    "✓ Fetched upstream v0.10.0",
    "Applying 3 patches",
    "\\u001b[32m✓ Applied 3 patches\\u001b[0m",
    "Collecting rich>=13",
    "Installing collected packages: rich",
    "✓ Symlinked hermes to ~/.local/bin/hermes",
    "Duvoviride installed at ~/.druvo-superagent",
  ];
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  const invoke = async (cmd, args) => {
    calls.push(cmd);
    if (cmd === "superagent_status") return status();
    if (cmd === "superagent_install") {
      for (const [i, line] of lines.entries()) {
        // After the first line the install waits for the test to let it go on.
        while (i === 1 && !window.__standInGoOn) await pause(50);
        await pause(100);
        emit("superagent-install-progress", { line });
      }
      installed = true;
      emit("superagent-status", { status: "done", message: "Duvoviride installed" });
      return null;
    }
    if (cmd === "superagent_exec") {
      const path = args && args.args && args.args[1] === "path";
      return { exit_code: 0, stdout: path ? "/home/e2e/.druvo-superagent/home/config.yaml\\n" : "model: claude-sonnet-5\\nmemory.enabled: true\\n", stderr: "" };
    }
    throw "Command " + cmd + " not found";
  };
  const event = {
    listen: async (name, cb) => {
      const id = nextId++;
      listeners.push({ event: name, cb, id });
      return () => listeners.splice(listeners.findIndex((l) => l.id === id), 1);
    },
  };
  window.__DRUVO_INTERNALS__ = { invoke, event, metadata: { currentWindow: { label: "main" } } };
})();`;
