import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, seeToast, shot } from "./harness";
import { assertSecretKept, recordConsole } from "./secretLeaks";
import { answerConfirmations } from "./confirmations";

// The "AI Browse" settings tab in Chromium against the dev back end: the
// switch, the login vault with its write-only passwords, and the publish
// queue. The browser agent is not part of this program: the dev back end
// stands in for the service and publishes nothing.

const h = describeWithHarness();

/** Signs the owner in and opens the AI Browse tab, recording every frame the back end then sends the page. */
async function openAiBrowse(): Promise<{ page: Page; received: string[] }> {
  const page = await h.signIn("olivia");
  const received: string[] = [];
  // The tab is opened by a fresh load, so its socket is the one recorded.
  page.on("websocket", (ws) => ws.on("framereceived", (frame) => received.push(String(frame.payload))));
  await page.goto("/settings/ai-browse");
  await page.getByRole("switch", { name: "AI Browse" }).waitFor();
  return { page, received };
}

const row = (page: Page, label: string) => page.getByRole("row", { name: label, exact: true });

describe("the AI Browse switch", () => {
  it("off shows neither vault nor publish form; switching on shows both without a reload, with the toast and the amber note", async () => {
    const { db } = h.dev.backend;
    db.patch("organizations", db.all("organizations")[0]!._id, { skyvernEnabled: false });
    h.dev.backend.notifyWrites();
    const { page } = await openAiBrowse();
    const toggle = page.getByRole("switch", { name: "AI Browse" });
    assert.equal(await toggle.getAttribute("aria-checked"), "false");
    assert.equal(await page.getByRole("heading", { name: "Login vault" }).count(), 0);
    assert.equal(await page.getByRole("heading", { name: "Publish content" }).count(), 0);
    await shot(page, "settings-aibrowse-off");
    await toggle.click();
    await seeToast(page, "AI Browse enabled");
    await page.getByRole("heading", { name: "Login vault" }).waitFor();
    await page.getByRole("heading", { name: "Publish content" }).waitFor();
    await page.getByText("Open Druvo on desktop to use AI Browse.").waitFor();
    assert.deepEqual(await h.callsOf("settings:setSkyvernEnabled"), [{ enabled: true }]);
    assert.equal(await toggle.getAttribute("aria-checked"), "true");
  });
});

describe("the login vault", () => {
  it("adds a login: the toast, an emptied add row, '•••• set', and the typed password nowhere on the page or in any answer", async () => {
    const { page, received } = await openAiBrowse();
    const add = page.getByRole("row", { name: "Add a login" });
    await add.getByLabel("New login label").fill("  Team Substack  ");
    await add.getByLabel("New login domain").fill("northwind.substack.com");
    await add.getByLabel("New login email or username").fill("team@northwind.test");
    await add.getByLabel("New login password").fill("e2e-typed-password-77");
    await add.getByLabel("New login platform").selectOption("substack");
    await add.getByRole("button", { name: "+ Add" }).click();
    await seeToast(page, "Login added");
    assert.deepEqual((await h.callsOf("publishingAccounts:create"))[0], {
      label: "Team Substack",
      platform: "substack",
      domain: "northwind.substack.com",
      username: "team@northwind.test",
      password: "e2e-typed-password-77",
    });
    const added = row(page, "Team Substack");
    await added.waitFor();
    assert.equal(await added.getByLabel("Team Substack password").getAttribute("placeholder"), "•••• set");
    assert.equal(await added.getByLabel("Team Substack password").inputValue(), "");
    assert.equal(await added.getByLabel("Team Substack 2FA seed").getAttribute("placeholder"), "optional");
    assert.equal(await add.getByLabel("New login label").inputValue(), "");
    assert.equal(await add.getByLabel("New login password").inputValue(), "");
    assert.equal(await add.getByLabel("New login platform").inputValue(), "custom");
    await page.getByTestId("logins-count").filter({ hasText: "4 logins" }).waitFor();
    assert.ok(!(await page.content()).includes("e2e-typed-password-77"), "the password is nowhere on the page");
    const lists = received.filter((f) => f.includes("Team Substack"));
    assert.ok(lists.length > 0, "the pushed list was seen");
    for (const frame of received)
      assert.ok(!frame.includes("e2e-typed-password-77") && !frame.includes("seeded-linkedin-password"), "no answer carries a password");
    await shot(page, "settings-aibrowse-vault", { fullPage: true });
  });

  it("editing only the platform sends the exact update and 'Save' turns off after the push; delete after confirming", async () => {
    const { page } = await openAiBrowse();
    const li = row(page, "Northwind LinkedIn");
    const save = li.getByRole("button", { name: "Save" });
    assert.equal(await save.isDisabled(), true);
    await li.getByLabel("Northwind LinkedIn platform").selectOption("linkedin_personal");
    await save.click();
    await seeToast(page, "Saved");
    const id = (await h.rows<{ _id: string; label: string }>("publishingAccounts")).find((r) => r.label === "Northwind LinkedIn")!._id;
    assert.deepEqual((await h.callsOf("publishingAccounts:update"))[0], {
      id,
      label: "Northwind LinkedIn",
      domain: "linkedin.com",
      username: "social@northwind.test",
      platform: "linkedin_personal",
    });
    await page.waitForFunction(() => {
      const r = [...document.querySelectorAll("tr")].find((tr) => tr.getAttribute("aria-label") === "Northwind LinkedIn");
      return r?.querySelector("button[title='No changes']")?.hasAttribute("disabled") === true;
    });

    const questions = await answerConfirmations(page);
    await row(page, "Company blog").getByRole("button", { name: "Delete login" }).click();
    await seeToast(page, "Login deleted");
    assert.deepEqual(await questions(), ['Delete login "Company blog"? This can\'t be undone.']);
    await row(page, "Company blog").waitFor({ state: "detached" });
  });

  const windows: Array<[string, () => Promise<Page>, { skip?: boolean }]> = [
    ["in the browser", () => h.signIn("olivia"), {}],
    ["with the desktop shell's bridge", async () => (await h.signInDesktop("olivia")).page, { skip: druvoInvokePath() === null }],
  ];
  for (const [where, open, options] of windows) {
    it(`${where}, a refused save whose message repeats the typed password leaves it in no console line, toast or other call`, options, async () => {
      const page = await open();
      const lines = recordConsole(page);
      await page.goto("/settings/ai-browse");
      const li = row(page, "Northwind LinkedIn");
      await li.getByLabel("Northwind LinkedIn password").fill("e2e-vault-secret-91");
      await h.failNext("publishingAccounts:update", "Vault refused e2e-vault-secret-91 for this login");
      await li.getByRole("button", { name: "Save" }).click();
      await seeToast(page, "Vault refused •••• for this login");
      // Another tab's calls come after the refusal.
      await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "Workspace", exact: true }).click();
      await page.getByRole("heading", { name: "Git Configuration" }).waitFor();
      await assertSecretKept(h, page, lines, "publishingAccounts:update", "e2e-vault-secret-91");
    });
  }

  it("a failed add shows the service's message and keeps what was typed", async () => {
    const { page } = await openAiBrowse();
    await h.failNext("publishingAccounts:create", "The vault is locked");
    const add = page.getByRole("row", { name: "Add a login" });
    await add.getByLabel("New login label").fill("Reddit");
    await add.getByLabel("New login email or username").fill("nw_team");
    await add.getByLabel("New login password").fill("kept-pass");
    await add.getByRole("button", { name: "+ Add" }).click();
    await seeToast(page, "The vault is locked");
    assert.equal(await add.getByLabel("New login label").inputValue(), "Reddit");
    assert.equal(await add.getByLabel("New login password").inputValue(), "kept-pass");
    await shot(page, "settings-aibrowse-add-failed");
  });
});

describe("the publish queue", () => {
  it("a first publish with a new login waits for approval; 'Approve', a trimmed code and 'Retry' move their runs", async () => {
    const { page } = await openAiBrowse();
    const add = page.getByRole("row", { name: "Add a login" });
    await add.getByLabel("New login label").fill("Fresh Hashnode");
    await add.getByLabel("New login email or username").fill("dev@northwind.test");
    await add.getByLabel("New login platform").selectOption("hashnode");
    await add.getByRole("button", { name: "+ Add" }).click();
    await seeToast(page, "Login added");
    await page.getByLabel("Login", { exact: true }).selectOption({ label: "Fresh Hashnode (Hashnode)" });
    await page.getByRole("textbox", { name: "Title", exact: true }).fill("Our first Hashnode post");
    await page.getByRole("textbox", { name: "Content", exact: true }).fill("Hello from Northwind.");
    await page.getByRole("button", { name: "Publish" }).click();
    await seeToast(page, "Queued — first publish to this login needs your approval below");
    assert.equal(await page.getByRole("textbox", { name: "Content", exact: true }).inputValue(), "");

    const fresh = page.getByRole("listitem", { name: "Our first Hashnode post" });
    await fresh.getByText("awaiting approval").waitFor();
    await fresh.getByRole("button", { name: "Approve" }).click();
    await seeToast(page, "Approved — publishing");
    await fresh.getByText("queued", { exact: true }).waitFor();

    const code = page.getByLabel("Login code for Northwind Medium");
    await code.fill("  482913  ");
    await code.press("Enter");
    await seeToast(page, "Code submitted — resuming publish");
    assert.equal((await h.callsOf("publishRuns:submitTwoFactorCode"))[0]?.code, "482913");
    await page.getByRole("listitem", { name: "Why we rebuilt checkout" }).getByText("running", { exact: true }).waitFor();

    await page.getByRole("listitem", { name: "Series B announcement" }).getByRole("button", { name: "Retry" }).click();
    await seeToast(page, "Re-queued");
    const old = page.getByRole("listitem", { name: "Old import" });
    assert.equal(await old.getByRole("link").count(), 0, "a javascript: post address is no link");
    assert.equal(
      await page.getByRole("listitem", { name: "Launch week recap" }).getByRole("link", { name: "view post" }).getAttribute("href"),
      "https://medium.com/@northwind/launch-week-recap-4f2a",
    );
    await page.getByRole("listitem", { name: "Series B announcement" }).scrollIntoViewIfNeeded();
    await shot(page, "settings-aibrowse-queue");
  });

  it("a failed decision shows the service's message and leaves the run waiting", async () => {
    const { page } = await openAiBrowse();
    await h.failNext("publishRuns:approvePublishRun", "Approvals are paused");
    const waiting = page.getByRole("listitem", { name: "Q3 hiring update" });
    await waiting.getByRole("button", { name: "Approve" }).click();
    await seeToast(page, "Approvals are paused");
    await waiting.getByText("awaiting approval").waitFor();
  });
});
