import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, NO_DRUVO_INVOKE, openTab, shot } from "./harness";
import { answerConfirmations } from "./confirmations";

// The integrations page in Chromium against the dev back end: connecting by
// key and by OAuth, Sync Now, rules, disconnecting, the mailbox, the
// notification channels and Bitbucket linking, in the browser and through
// the desktop bridge stand-in.

const h = describeWithHarness();

async function integrations(who: "adam" | "mia" = "adam"): Promise<Page> {
  const page = await h.signIn(who);
  await openTab(page, "integrations");
  await page.getByTestId("page-integrations").getByText("of 10 connected").waitFor();
  return page;
}

/** How many seeded integrations are connected, read from the back end rather than assumed. */
async function seededConnected(): Promise<number> {
  return (await h.rows<{ status: string }>("integrations")).filter((i) => i.status === "connected").length;
}
const connectedLine = (n: number) => `${n} of 10 connected`;

const card = (page: Page, name: string) => page.getByTestId(`integration-card-${name}`);
const detail = (page: Page, name: string) => page.getByTestId(`integration-detail-${name}`);
const back = (page: Page) => page.getByRole("button", { name: "Back to Integrations" }).click();

describe("integrations page", () => {
  it("connects Telegram by key and counts it", async () => {
    const page = await integrations();
    const seeded = await seededConnected();
    await page.getByText(connectedLine(seeded)).waitFor();
    await shot(page, "integrations-grid");
    await card(page, "telegram").click();
    await detail(page, "telegram").getByPlaceholder("Enter Telegram API Key").fill("  bot-7781:AAE-northwind  ");
    await detail(page, "telegram").getByRole("button", { name: "Connect" }).click();
    await detail(page, "telegram").getByText("Connected to Telegram").waitFor();
    // The page says it is connected once the test passes; the status and the
    // key are stored after that.
    await h.lastCall("integrations:storeApiKey");
    const calls = (await h.calls()).filter((c) => c.kind !== "query" && !c.path.startsWith("auth:")).map((c) => [c.path, c.args]);
    assert.deepEqual(calls, [
      ["syncActions:testConnection", { integrationName: "telegram", apiKey: "  bot-7781:AAE-northwind  " }],
      ["integrations:setStatus", { name: "telegram", status: "connected" }],
      ["integrations:storeApiKey", { name: "telegram", apiKey: "  bot-7781:AAE-northwind  " }],
    ]);
    await back(page);
    await page.getByText(connectedLine(seeded + 1)).waitFor();
  });

  it("shows a refused key and stores nothing", async () => {
    const page = await integrations();
    await card(page, "telegram").click();
    await h.failNext("syncActions:testConnection", "Telegram is unreachable");
    await detail(page, "telegram").getByPlaceholder("Enter Telegram API Key").fill("bot-7781:AAE-northwind");
    await detail(page, "telegram").getByRole("button", { name: "Connect" }).click();
    await detail(page, "telegram").getByRole("alert").getByText("Telegram is unreachable").waitFor();
    assert.deepEqual(
      (await h.calls("integrations:")).filter((c) => c.kind !== "query" && !c.path.startsWith("auth:")),
      [],
    );
  });

  it("syncs Linear, showing the message and the new rate", async () => {
    const page = await integrations();
    await card(page, "linear").click();
    const rate = detail(page, "linear").getByTestId("sync-success-rate");
    await rate.getByText("77%").waitFor();
    await detail(page, "linear").getByRole("button", { name: "Sync Now" }).click();
    await detail(page, "linear").getByText("Synced 50 issues from Linear").waitFor();
    await rate.getByText("91%").waitFor();
    assert.equal(await rate.getAttribute("data-tone"), "green");
    await shot(page, "integrations-linear-synced");
    const paths = (await h.calls()).filter((c) => c.kind !== "query" && !c.path.startsWith("auth:")).map((c) => c.path);
    assert.deepEqual(paths, ["integrations:setStatus", "syncActions:syncLinear", "integrations:setStatus"]);
  });

  it("adds a quick rule and removes it after confirming", async () => {
    const page = await integrations();
    await card(page, "linear").click();
    const d = detail(page, "linear");
    await d.getByRole("button", { name: "+ Add Rule" }).click();
    await d.getByRole("button", { name: "Sync Labels → Tags" }).click();
    await d.getByText('Rule "Sync Labels → Tags" added').waitFor();
    await d.getByRole("button", { name: "Sync Labels → Tags", exact: true }).waitFor({ state: "detached" });
    const questions = await answerConfirmations(page);
    await d.getByRole("button", { name: "Remove rule Sync Labels → Tags" }).click();
    await d.getByRole("button", { name: "Remove rule Sync Labels → Tags" }).waitFor({ state: "detached" });
    assert.deepEqual(await questions(), ['Remove the sync rule "Sync Labels → Tags"?']);
    const linear = (await h.rows<{ name: string; syncRules: Array<{ name: string }> }>("integrations")).find((i) => i.name === "linear")!;
    assert.deepEqual(
      linear.syncRules.map((r) => r.name),
      ["Sync Issues → Tasks", "Sync Comments → Activity"],
    );
  });

  it("connects Slack by OAuth and shows the banner; a forged return for a disconnected one shows none", async () => {
    const page = await integrations();
    const seeded = await seededConnected();
    let consent = "";
    await page.route("https://oauth.druvo.test/**", (route) => {
      consent = route.request().url();
      return route.fulfill({ status: 302, headers: { location: `${h.ui.url}/?integration=slack&status=connected#integrations` } });
    });
    await card(page, "slack").click();
    await detail(page, "slack").getByRole("button", { name: "Connect with Slack" }).click();
    await page.getByTestId("oauth-banner").getByText("Slack connected successfully via OAuth.").waitFor();
    assert.match(consent, /^https:\/\/oauth\.druvo\.test\/slack\/authorize\?/);
    assert.equal(new URL(page.url()).search, "");
    await page.getByText(connectedLine(seeded + 1)).waitFor();
    await shot(page, "integrations-oauth-banner");

    await page.goto("/?integration=gitlab&status=connected#integrations");
    await page.getByText(connectedLine(seeded + 1)).waitFor();
    // The page has read the return once it drops the query; the banner follows from that claim and the list shown, in the same render.
    await h.until(() => new URL(page.url()).search === "", "the return's query dropped from the address");
    assert.equal(await page.getByTestId("oauth-banner").count(), 0);
  });

  it("disconnects GitHub after the question", async () => {
    const page = await integrations();
    const seeded = await seededConnected();
    await card(page, "github").click();
    const questions = await answerConfirmations(page);
    await detail(page, "github").getByRole("button", { name: "Disconnect" }).click();
    await page.getByText(connectedLine(seeded - 1)).waitFor();
    assert.match((await questions())[0]!, /^Disconnect github\?\n\nThis revokes Druvo's access token/);
    await card(page, "github").getByText("Not Connected").waitFor();
  });

  it("saves the mailbox settings and syncs the inbox into tickets", async () => {
    const page = await integrations();
    const seededTickets = (await h.rows("supportTickets")).length;
    await card(page, "email").click();
    const panel = page.getByTestId("email-config");
    await panel.getByPlaceholder("Support Team").fill("Northwind Helpdesk");
    await panel.getByRole("button", { name: "Save Configuration" }).click();
    await panel.getByText("Email configuration saved successfully.").waitFor();
    const [saved] = (await h.calls("settings:updateEmailConfig")).map((c) => c.args);
    assert.equal(saved!.smtpFromName, "Northwind Helpdesk");
    assert.equal("imapPassword" in saved! || "smtpPassword" in saved!, false);
    await panel.getByRole("button", { name: "Sync Now" }).click();
    await panel.getByText("Sync complete: 3 tickets created, 1 tickets updated.").waitFor();
    await panel.getByText("Last sync UID: 1045").waitFor();
    await panel.getByRole("button", { name: "Recent Syncs (5)" }).click();
    await shot(page, "integrations-email", { fullPage: true });
    assert.equal((await h.rows("supportTickets")).length, seededTickets + 3);
  });

  it("updates Discord with blank fields and keeps the stored token", async () => {
    const page = await integrations();
    const discord = page.getByTestId("channel-discord");
    await discord.getByText("Connected").waitFor();
    await discord.getByRole("button", { name: "Update" }).click();
    await page.getByText("Discord channel saved").waitFor();
    const row = (await h.rows<{ channel: string; config: Record<string, string> }>("notificationChannels")).find((c) => c.channel === "discord")!;
    assert.equal(row.config.discordBotToken, "dev-discord-bot-token-0001");
    await h.failNext("notificationChannels:upsert", "Channel store unavailable");
    await page.getByTestId("channel-teams").getByRole("button", { name: "Connect" }).click();
    await page.getByText(/Failed to save: .*Channel store unavailable/).waitFor();
  });

  it("links a repository to a new project, and shows a failed link", async () => {
    const page = await integrations();
    await card(page, "bitbucket").click();
    const d = detail(page, "bitbucket");
    await d.getByRole("combobox", { name: "Workspace" }).selectOption("northwind");
    await page.getByTestId("repo-billing-api").getByText("Linked to Billing Service").waitFor();
    await h.failNext("syncActions:linkBitbucketRepo", "Bitbucket is rate limiting");
    await page.getByTestId("repo-data-pipeline").getByRole("button", { name: "Link" }).click();
    await d.getByText(/Failed to link: .*Bitbucket is rate limiting/).waitFor();
    await page.getByTestId("repo-storefront-web").getByRole("button", { name: "Link" }).click();
    await page.getByTestId("repo-storefront-web").getByText("Linked to Storefront Web").waitFor();
    await d.getByText("Linked Storefront Web successfully").waitFor();
    const [link] = (await h.calls("syncActions:linkBitbucketRepo")).slice(-1).map((c) => c.args);
    assert.equal(link!.newProjectName, "Storefront Web");
    assert.equal("localPath" in link! || "projectId" in link!, false);
    await shot(page, "integrations-bitbucket");
  });
});

const git = (cwd: string, ...args: string[]) => execFileSync("git", args, { cwd, env: { ...process.env, HOME: cwd, GIT_CONFIG_NOSYSTEM: "1" }, stdio: "pipe" });

describe("integrations page in the desktop", { skip: druvoInvokePath() === null ? NO_DRUVO_INVOKE : false }, () => {
  it("finds the local clones of a workspace with one scan and links one with its folder", async () => {
    const { page, bridge } = await h.signInDesktop("adam");
    for (const [folder, remote] of [
      [join("code", "storefront-web"), null],
      [join("work", "billing"), "git@bitbucket.org:northwind/billing-api.git"],
      [join("src", "unrelated"), "https://github.com/northwind/unrelated.git"],
    ] as const) {
      const repo = join(bridge.home, folder);
      mkdirSync(repo, { recursive: true });
      git(repo, "init", "-q", "-b", "main");
      if (remote) git(repo, "remote", "add", "origin", remote);
    }
    await openTab(page, "integrations");
    await card(page, "bitbucket").click();
    await detail(page, "bitbucket").getByRole("combobox", { name: "Workspace" }).selectOption("northwind");
    await page.getByTestId("repo-storefront-web").getByText("Local").waitFor();
    await page
      .getByTestId("repo-storefront-web")
      .getByText(join(bridge.home, "code", "storefront-web"))
      .waitFor();
    assert.equal(await page.getByTestId("repo-data-pipeline").getByText("Local").count(), 0);
    const native = bridge.calls.map((c) => c.cmd).filter((c) => c.startsWith("git_") || c === "find_local_repo");
    assert.deepEqual(native, ["git_scan_repos"]);
    assert.deepEqual(bridge.calls.find((c) => c.cmd === "git_scan_repos")!.args, { extraRoots: [], maxRepos: 150 });
    await shot(page, "integrations-desktop-local");
    await page.getByTestId("repo-storefront-web").getByRole("button", { name: "Link" }).click();
    await page.getByTestId("repo-storefront-web").getByText("Linked to Storefront Web").waitFor();
    const [link] = (await h.calls("syncActions:linkBitbucketRepo")).map((c) => c.args);
    assert.equal(link!.localPath, join(bridge.home, "code", "storefront-web"));
  });
});
