import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, shot } from "./harness";
import { answerConfirmations } from "./confirmations";

// The usage page (overview, activity, scheduled tasks, the ledger), its Team
// tab's cost dashboard with budgets and the coding-tool sync, and the ROI
// page, in Chromium against the dev back end.

const h = describeWithHarness();

/** Switches to the light theme and waits until the document is in it. */
async function toLightTheme(page: Page): Promise<void> {
  await page.getByTitle("Toggle theme").click();
  await h.until(() => page.evaluate(() => !document.documentElement.classList.contains("dark")), "the light theme");
}

const day = 86_400_000;
type Entry = { costUsd: number; timestamp: number };

async function usage(who: "adam" | "olivia" = "adam"): Promise<Page> {
  const page = await h.signIn(who);
  await openTab(page, "usage", "costs");
  await page.getByTestId("total-spend").waitFor();
  return page;
}

async function spendSince(days: number): Promise<number> {
  const since = Date.now() - days * day;
  return (await h.rows<Entry>("costEntries")).filter((e) => e.timestamp >= since).reduce((s, e) => s + e.costUsd, 0);
}

describe("usage page", () => {
  it("shows the seeded overview, turns amounts into credits on a push, and narrows to 7 days", async () => {
    const page = await usage();
    const month = await spendSince(30);
    await page
      .getByTestId("total-spend")
      .getByText(`$${month.toFixed(2)}`)
      .waitFor();
    await page.getByTestId("credit-balance").getByText("4,210").waitFor();
    await page.getByTestId("top-scheduled").first().waitFor();
    await shot(page, "usage-overview-dark");
    await toLightTheme(page);
    await shot(page, "usage-overview-light");

    const [org] = await h.rows<{ _id: string }>("organizations");
    await h.patch("organizations", org!._id, { displayMode: "credits" });
    await page
      .getByTestId("total-spend")
      .getByText(`${Math.round(month * 100).toLocaleString("en-US")}c`)
      .waitFor();
    assert.match((await page.getByTestId("burn").textContent()) ?? "", /c \/ day/);
    assert.doesNotMatch((await page.getByTestId("top-user").first().textContent()) ?? "", /\$/);

    await page.getByRole("button", { name: "7d" }).click();
    const week = await spendSince(7);
    await page
      .getByTestId("total-spend")
      .getByText(`${Math.round(week * 100).toLocaleString("en-US")}c`)
      .waitFor();
    const asked = (await h.calls("costs:getDailyBreakdown")).map((c) => c.args);
    assert.deepEqual(asked.at(-1), { days: 7 });
  });

  it("opens and closes the ledger, reaches Team from the users card and Automations from a scheduled row", async () => {
    const page = await usage();
    await page.getByRole("button", { name: "View ledger →" }).click();
    const drawer = page.getByRole("dialog", { name: "Credits ledger" });
    await drawer.getByText("Monthly Grant").waitFor();
    await drawer.getByText("+10,000").waitFor();
    await shot(page, "usage-ledger");
    await drawer.getByRole("button", { name: "Close", exact: true }).click();
    await drawer.waitFor({ state: "detached" });

    await page.getByRole("button", { name: "View all users →" }).click();
    await page.getByText("Cost Dashboard").waitFor();
    await page.getByRole("tab", { name: "Overview" }).click();
    await page.getByTestId("top-scheduled").first().click();
    await page.waitForURL(/\/automations/);
  });

  it("lists the automations with their triggers", async () => {
    const page = await usage();
    await page.getByRole("tab", { name: "Scheduled tasks" }).click();
    const triage = page.getByTestId("automation-row").filter({ hasText: "Triage new issues" });
    assert.equal(await triage.locator("td").nth(1).textContent(), "event: issue.created");
    assert.equal(await triage.locator("td").nth(2).textContent(), "0");
    assert.equal(await triage.locator("td").nth(3).textContent(), "—");
    await shot(page, "usage-scheduled");
  });
});

describe("cost dashboard", () => {
  it("adds a per-agent monthly budget, deletes it after asking, then seeds the defaults", async () => {
    const page = await usage();
    await page.getByRole("tab", { name: "Team" }).click();
    await page.getByRole("button", { name: "Monthly", exact: true }).click();
    await page.getByText("Cost by Agent (30d)").waitFor();
    await page.getByRole("button", { name: "+ Add Budget" }).click();
    await page.getByLabel("Type", { exact: true }).selectOption("per_agent");
    await page.getByLabel("Agent", { exact: true }).selectOption("kavi");
    await page.getByLabel("Limit ($)", { exact: true }).fill("40");
    await page.getByRole("button", { name: "Save Budget" }).click();
    const card = page.getByTestId("budget-card").filter({ hasText: "Per Agent (kavi)" });
    await card.getByTestId("budget-bar").waitFor();
    const saved = (await h.calls("budgets:upsert")).map((c) => c.args);
    assert.deepEqual(saved, [{ type: "per_agent", scope: "kavi", limitUsd: 40, alertThreshold: 0.8, pauseOnExceed: false }]);
    await shot(page, "usage-budgets", { fullPage: true });

    const questions = await answerConfirmations(page);
    await card.getByRole("button", { name: "Delete" }).click();
    await card.waitFor({ state: "detached" });
    await page.getByTestId("budget-card").getByRole("button", { name: "Delete" }).click();
    await page.getByRole("button", { name: "Seed Default Budgets" }).click();
    await page.getByTestId("budget-card").nth(2).waitFor();
    assert.deepEqual(await questions(), ["Delete the Per Agent (kavi) budget?", "Delete the Daily budget?"]);
    assert.equal((await h.calls("budgets:seed")).length, 1);
  });

  it("copies the coding tools' entries offered at /__cli-stats once", async () => {
    const page = await h.signIn("adam");
    const entries = [1, 2, 3].map((i) => ({
      id: `cc-e2e-${i}`,
      model: "claude-sonnet-4",
      source: "claude-code-cli",
      inputTokens: 100,
      outputTokens: 50,
      costUsd: 0.02,
      timestamp: Date.now() - i * 60_000,
    }));
    await page.route("**/__cli-stats", (route) => route.fulfill({ json: { entries } }));
    await openTab(page, "usage", "costs");
    await page.getByRole("tab", { name: "Team" }).click();
    await page.getByRole("status").getByText("Synced 3 CLI cost entries").waitFor();
    await shot(page, "usage-cost-dashboard");
    assert.equal((await h.calls("costs:syncFromBrowser")).length, 1);
    const stored = (await h.rows<{ externalId?: string }>("costEntries")).filter((e) => e.externalId?.startsWith("cc-e2e-"));
    assert.equal(stored.length, 3);
  });

  it("without the helper endpoint syncs nothing", async () => {
    const page = await usage();
    await page.getByRole("tab", { name: "Team" }).click();
    await page.getByText("Budget Management").waitFor();
    // A fixed wait: what is checked next is that no sync happened.
    await page.waitForTimeout(500);
    assert.equal((await h.calls("costs:syncFromBrowser")).length, 0);
    assert.equal(await page.getByRole("status").count(), 0);
  });
});

describe("ROI page", () => {
  it("asks 7 days for This Week, shows the medals and the default blue for a bad colour", async () => {
    const agents = await h.rows<{ _id: string; agentId: string }>("agents");
    await h.patch("agents", agents.find((a) => a.agentId === "kavi")!._id, { color: "red; background: url(x)" });
    const page = await h.signIn("adam");
    await openTab(page, "roi");
    await page.getByText("Agent Leaderboard").waitFor();
    await page.getByRole("button", { name: "This Week" }).click();
    await page.getByText("Last 7 days").waitFor();
    assert.deepEqual((await h.calls("roi:getTrends")).map((c) => c.args).at(-1), { days: 7 });
    await page.getByText("🥇").waitFor();
    const kavi = page.getByTestId("leaderboard-row").filter({ hasText: "kavi" });
    const bg = await kavi.getByTestId("agent-badge").evaluate((e) => getComputedStyle(e).backgroundColor);
    assert.equal(bg, "rgb(47, 111, 237)");
    await shot(page, "roi-dark", { fullPage: true });
    await toLightTheme(page);
    await shot(page, "roi-light", { fullPage: true });
  });

  it("fails into the page's error frame when a query fails", async () => {
    const page = await h.signIn("adam");
    await h.failNext("roi:getMetrics", "ROI service down");
    await openTab(page, "roi");
    await page.getByTestId("page-error").waitFor();
  });
});
