import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, NO_DRUVO_INVOKE, people, shot } from "./harness";

// The "Knowledge" tab in Chromium against the dev back end: the sync
// panel's notice in a browser, the agents' vault picker with a stubbed
// directory picker, the connected sources, and the vault sync through the
// desktop bridge stand-in reading a real folder with the native command.

const h = describeWithHarness();

async function openKnowledge(page: Page): Promise<void> {
  await page.goto("/settings/knowledge");
  await page.getByRole("heading", { name: "Connected Sources" }).waitFor();
}

type Org = {
  name: string;
  obsidianEnabled?: boolean;
  obsidianVaultPath?: string | null;
  obsidianProjectFolder?: string | null;
  discoveredObsidianVaults?: string[];
};
const northwind = async () => (await h.rows<Org>("organizations")).find((o) => o.name === "Northwind Labs")!;

const row = (page: Page, name: string) => page.getByRole("group", { name, exact: true });

describe("the Knowledge tab in a browser", () => {
  it("shows the desktop notice; the vault picker browses a folder and adds it with its project folder", async () => {
    const page = await h.signIn("olivia");
    // The web platform's directory picker, answering a vault with three subfolders.
    // (A text, not a function: the test runner's compiler would add helpers the page lacks.)
    await page.addInitScript(`
      const entries = [".obsidian", "Platform", ".git"].map((name) => ({ kind: "directory", name }));
      Object.defineProperty(window, "showDirectoryPicker", {
        configurable: true,
        value: async () => ({ name: "Northwind", async *values() { yield* entries; } }),
      });
    `);
    await openKnowledge(page);
    await page.getByText("Open Druvo on desktop to connect Obsidian.").waitFor();
    assert.equal(await page.getByRole("button", { name: "Choose folder…" }).count(), 0);

    await page.getByRole("switch", { name: "Obsidian Integration" }).click();
    await page.getByText("Obsidian enabled!").waitFor();
    const picker = page.getByTestId("obsidian-vault-picker");
    await picker.getByRole("button", { name: "Browse Folders" }).click();
    const box = page.getByRole("group", { name: "Confirm vault" });
    await box.getByText("Obsidian vault detected").waitFor();
    assert.equal(await box.getByLabel("Confirm full path").inputValue(), "/home/olivia/Vaults/Northwind");
    assert.deepEqual(await box.locator("button[aria-pressed]").allTextContents(), ["Platform"]);
    await box.getByRole("button", { name: "Platform" }).click();
    await shot(page, "settings-knowledge-browse");
    await box.getByRole("button", { name: "Add Vault" }).click();

    await picker.getByRole("button", { name: /^Northwind/, pressed: true }).waitFor();
    await page.getByText("/home/olivia/Vaults/Northwind", { exact: true }).waitFor();
    const org = await h.until(async () => {
      const found = await northwind();
      return found.obsidianProjectFolder === "Platform" && found;
    }, "the project folder to be saved");
    assert.deepEqual(
      [org.obsidianEnabled, org.obsidianVaultPath, org.obsidianProjectFolder, org.discoveredObsidianVaults],
      [true, "/home/olivia/Vaults/Northwind", "Platform", ["/home/olivia/Vaults/Work", "/home/olivia/Vaults/Northwind"]],
    );
    assert.equal(await picker.getByPlaceholder("e.g., Platform").inputValue(), "Platform");
    await shot(page, "settings-knowledge-picker");
  });

  it("Google Drive syncs now; Notion's Connect opens its consent page in a new page while the app stays", async () => {
    const page = await h.signIn("mia");
    await openKnowledge(page);
    await row(page, "Google Drive")
      .getByText(/^Connected · Last synced /)
      .waitFor();
    await row(page, "Google Drive").getByRole("button", { name: "Sync Now" }).click();
    await page.getByText("Google Drive synced: 24 items indexed").waitFor();
    const me = (await h.rows<{ email: string; organizationId: string }>("users")).find((u) => u.email === people.mia)!;
    assert.deepEqual(await h.lastCall("actions/connectorSync:triggerSync"), { organizationId: me.organizationId, source: "gdrive" });

    const context = page.context();
    let consent = "";
    await context.route("https://oauth.druvo.test/**", (route) => {
      consent = route.request().url();
      return route.fulfill({ status: 200, contentType: "text/html", body: "<title>Consent</title>Consent" });
    });
    const before = page.url();
    const popup = context.waitForEvent("page");
    await row(page, "Notion").getByRole("button", { name: "Connect" }).click();
    const opened = await popup;
    await opened.waitForLoadState();
    assert.match(consent, /^https:\/\/oauth\.druvo\.test\/notion\/authorize\?/);
    assert.equal(opened.url(), consent);
    assert.equal(page.url(), before);
    await row(page, "Notion")
      .getByText(/^Connected · /)
      .waitFor();
    await shot(page, "settings-knowledge-sources");
  });

  it("a failed sync shows the service's words on the section's line and the button comes back", async () => {
    const page = await h.signIn("olivia");
    await openKnowledge(page);
    await h.failNext("actions/connectorSync:triggerSync", "Drive quota exceeded");
    await row(page, "Gmail").getByRole("button", { name: "Sync Now" }).click();
    await page.getByRole("alert").getByText("Drive quota exceeded").waitFor();
    await row(page, "Gmail").getByRole("button", { name: "Sync Now" }).waitFor();
    await shot(page, "settings-knowledge-sync-failed");
  });
});

describe("the Knowledge tab through the desktop bridge", () => {
  it(
    "syncs a real vault folder with the native reader; a second sync updates in place",
    { skip: druvoInvokePath() === null ? NO_DRUVO_INVOKE : false },
    async () => {
      const { page, bridge } = await h.signInDesktop("olivia");
      const vault = join(bridge.home, "Vaults", "Team Notes");
      mkdirSync(join(vault, ".obsidian"), { recursive: true });
      mkdirSync(join(vault, "Projects", "Q4"), { recursive: true });
      writeFileSync(join(vault, ".obsidian", "app.md"), "# not a note\n");
      writeFileSync(join(vault, "Welcome.md"), "# Welcome\nStart here.\n");
      writeFileSync(join(vault, "Projects", "Roadmap.md"), "---\ntags: [plan]\n---\n# Roadmap\nShip it.\n");
      writeFileSync(join(vault, "Projects", "Q4", "Goals & risks.md"), "Goals.\n");
      writeFileSync(join(vault, "Projects", "diagram.png"), "not markdown");
      await page.evaluate((path) => window.localStorage.setItem("druvo.obsidian.vaultPath", path), vault);
      await openKnowledge(page);
      assert.equal(await page.getByLabel("Obsidian vault folder").inputValue(), vault);

      await page.getByRole("button", { name: "Sync now", exact: true }).click();
      await page.getByTestId("obsidian-result").getByText('Synced 3 notes — 3 new, 0 updated. Now Ask-AI-able + under "Obsidian" in search.').waitFor();
      assert.deepEqual(
        bridge.calls.filter((c) => c.cmd === "read_obsidian_vault"),
        [{ cmd: "read_obsidian_vault", args: { path: vault } }],
      );
      const notes = (await h.rows<{ source?: string; externalId: string; sourceUrl: string; title: string }>("knowledgeEntries")).filter(
        (e) => e.source === "obsidian",
      );
      assert.deepEqual(notes.map((n) => [n.externalId, n.title, n.sourceUrl]).sort(), [
        ["Projects/Q4/Goals & risks.md", "Goals & risks", "obsidian://open?vault=Team%20Notes&file=Projects%2FQ4%2FGoals%20%26%20risks"],
        ["Projects/Roadmap.md", "Roadmap", "obsidian://open?vault=Team%20Notes&file=Projects%2FRoadmap"],
        ["Welcome.md", "Welcome", "obsidian://open?vault=Team%20Notes&file=Welcome"],
      ]);
      await shot(page, "settings-knowledge-desktop-sync");

      await page.getByRole("button", { name: "Sync now", exact: true }).click();
      await page.getByTestId("obsidian-result").getByText('Synced 3 notes — 0 new, 3 updated. Now Ask-AI-able + under "Obsidian" in search.').waitFor();
    },
  );
});
