import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, seeToast, shot } from "./harness";
import { answerConfirmations } from "./confirmations";

// The knowledge page, the improvements queue and unified search in Chromium
// against the dev back end: what each page sends and what the user sees.

const h = describeWithHarness();

const acceptDialogs = (page: Page) => answerConfirmations(page);

describe("knowledge page", () => {
  it("adds an entry, finds it by search and deletes it after the confirmation", async () => {
    const page = await h.signIn("mia");
    await acceptDialogs(page);
    await openTab(page, "knowledge");
    const root = page.getByTestId("page-knowledge");
    await root.getByText("Release checklist").first().waitFor();
    await shot(page, "knowledge-base");

    await root.getByRole("button", { name: "+ Add Entry" }).click();
    const form = root.getByRole("form", { name: "New Entry" });
    await form.getByRole("button", { name: /Decision/ }).click();
    await form.getByPlaceholder("Entry title").fill("Adopt the Tuesday freeze");
    await form.getByPlaceholder("Entry content (markdown supported)").fill("Freeze main every Monday evening.\nShip on Tuesday.");
    await form.getByPlaceholder("tag1, tag2, tag3").fill("release, freeze");
    await form.getByRole("button", { name: "Create Entry" }).click();
    await form.waitFor({ state: "detached" });
    const created = (await h.calls("knowledge:create")).map((c) => c.args);
    assert.deepEqual(created, [
      {
        type: "decision",
        title: "Adopt the Tuesday freeze",
        content: "Freeze main every Monday evening.\nShip on Tuesday.",
        tags: ["release", "freeze"],
        createdBy: "human",
      },
    ]);

    await root.getByPlaceholder("Search knowledge base...").fill("tuesday fr");
    const list = root.getByRole("list", { name: "Entries" });
    await list.getByRole("button", { name: /Adopt the Tuesday freeze/ }).click();
    assert.equal(await list.getByRole("button").count(), 1);
    const searches = (await h.calls("knowledge:search")).map((c) => c.args);
    assert.deepEqual(searches.at(-1), { query: "tuesday fr", limit: 10 });
    const detail = root.getByRole("article", { name: "Adopt the Tuesday freeze" });
    assert.equal(await detail.getByTestId("entry-content").textContent(), "Freeze main every Monday evening.\nShip on Tuesday.");
    await shot(page, "knowledge-entry-found");

    await detail.getByRole("button", { name: "Delete entry" }).click();
    await root.getByText("No results found").waitFor();
    const removed = await h.calls("knowledge:remove");
    assert.equal(removed.length, 1);
    assert.equal(
      (await h.rows<{ title: string }>("knowledgeEntries")).some((e) => e.title === "Adopt the Tuesday freeze"),
      false,
    );
  });

  it("keeps the New Entry form and its input when the service refuses it", async () => {
    const page = await h.signIn("mia");
    await openTab(page, "knowledge");
    const root = page.getByTestId("page-knowledge");
    await root.getByRole("button", { name: "+ Add Entry" }).click();
    const form = root.getByRole("form", { name: "New Entry" });
    await form.getByPlaceholder("Entry title").fill("Will fail");
    await form.getByPlaceholder("Entry content (markdown supported)").fill("Body");
    await h.failNext("knowledge:create", "Knowledge base is read-only right now");
    await form.getByRole("button", { name: "Create Entry" }).click();
    await seeToast(page, "Knowledge base is read-only right now");
    assert.equal(await form.getByPlaceholder("Entry title").inputValue(), "Will fail");
    await shot(page, "knowledge-create-failed");
  });

  it("adds a website source and sees it reach completed", async () => {
    const page = await h.signIn("mia");
    await openTab(page, "knowledge");
    const root = page.getByTestId("page-knowledge");
    await root.getByRole("button", { name: "+ Add Website Source" }).click();
    const form = root.getByRole("form", { name: "Add Website Source" });
    await form.getByRole("textbox", { name: "URL" }).fill("https://docs.acme.test");
    await form.getByPlaceholder("Company Docs").fill("Acme Docs");
    await form.getByRole("spinbutton", { name: "Max Pages" }).fill("");
    await form.getByRole("button", { name: "Add & Crawl" }).click();
    const row = root.getByTestId("source-row").filter({ hasText: "Acme Docs" });
    await row.getByText("crawling").waitFor();
    await shot(page, "knowledge-source-crawling");
    await row.getByText("completed").waitFor();
    await row.getByText("37 pages indexed").waitFor();
    await shot(page, "knowledge-source-completed");
    const [create] = await h.calls("knowledgeSources:create");
    assert.deepEqual(create?.args, { url: "https://docs.acme.test", name: "Acme Docs", sourceType: "website", maxPages: 50, autoRefresh: false });
    const crawls = await h.calls("actions/crawlKnowledge:crawlSource");
    assert.equal(crawls.length, 1);
  });

  it("adds a competitor, crawls it and opens its battle card", async () => {
    const page = await h.signIn("mia");
    await openTab(page, "knowledge");
    const root = page.getByTestId("page-knowledge");
    await root.getByRole("tab", { name: "Competitive Intel" }).click();
    await root.getByRole("article", { name: "Acme Commerce" }).waitFor();
    await root.getByRole("button", { name: "Add Competitor" }).click();
    const form = root.getByRole("form", { name: "Track a new competitor" });
    await form.getByRole("textbox", { name: "Competitor Name *" }).fill("Cartwheel");
    await form.getByRole("textbox", { name: "Domain *" }).fill("https://cartwheel.test/");
    await form.getByRole("textbox", { name: /Additional Pages/ }).fill("https://cartwheel.test/pricing\n\nhttps://cartwheel.test/blog");
    await form.getByRole("button", { name: "Add & Schedule Crawl" }).click();
    const card = root.getByRole("article", { name: "Cartwheel" });
    await card.getByText("Not yet crawled").waitFor();
    assert.equal(await card.getByRole("link", { name: "cartwheel.test" }).getAttribute("href"), "https://cartwheel.test/");
    assert.deepEqual((await h.calls("competitors:create"))[0]?.args, {
      name: "Cartwheel",
      domain: "cartwheel.test",
      trackPages: ["https://cartwheel.test/pricing", "https://cartwheel.test/blog"],
      enabled: true,
    });

    await card.getByRole("button", { name: "Crawl Now" }).click();
    await card.getByRole("button", { name: "Crawling..." }).waitFor();
    await card.getByText("Battle card ready").waitFor();
    await card.getByRole("button", { name: "Crawl Now" }).waitFor({ timeout: 5000 });
    await shot(page, "knowledge-competitors");
    await card.getByRole("button", { name: "View Battle Card" }).click();
    const dialog = page.getByRole("dialog", { name: "Cartwheel — Battle Card" });
    await dialog.getByRole("columnheader", { name: "Area" }).waitFor();
    assert.deepEqual(await dialog.getByRole("columnheader").allTextContents(), ["Area", "Them", "Us"]);
    await shot(page, "knowledge-battle-card");
    await dialog.getByRole("button", { name: "Close" }).click();
    await dialog.waitFor({ state: "detached" });
  });

  it("reports a failed competitor crawl and lets the card be crawled again", async () => {
    const page = await h.signIn("mia");
    await openTab(page, "knowledge");
    const root = page.getByTestId("page-knowledge");
    await root.getByRole("tab", { name: "Competitive Intel" }).click();
    const card = root.getByRole("article", { name: "Retailry" });
    await h.failNext("competitors:triggerCrawl", "Crawler quota used up");
    await card.getByRole("button", { name: "Crawl Now" }).click();
    await seeToast(page, "Crawler quota used up");
    await card.getByRole("button", { name: "Crawl Now" }).waitFor({ timeout: 5000 });
    assert.equal(await card.getByText("Not yet crawled").count(), 1);
  });
});

describe("improvements", () => {
  it("accepts one proposal and rejects another with a reason", async () => {
    const page = await h.signIn("olivia");
    await openTab(page, "improvements");
    const root = page.getByTestId("page-improvements");
    const skill = root.getByRole("listitem", { name: "Skill: write migration scripts" });
    await skill.getByText("59m ago", { exact: false }).waitFor();
    await skill.getByRole("button", { name: "Expand" }).click();
    await skill.getByText("Proposed text — will be appended to kavi's persona").waitFor();
    await shot(page, "improvements");
    await skill.getByRole("button", { name: "Accept" }).click();
    await skill.waitFor({ state: "detached" });

    const persona = root.getByRole("listitem", { name: "Ask for screenshots on UI reviews" });
    await persona.getByRole("button", { name: "Reject" }).click();
    await persona.getByPlaceholder("Optional reason (helps the proposer next time)").fill("We already ask in the template");
    await shot(page, "improvements-reject");
    await persona.getByRole("button", { name: "Confirm reject" }).click();
    await persona.waitFor({ state: "detached" });

    const decided = (await h.calls("agentProposals:")).filter((c) => c.kind === "mutation").map((c) => [c.path, c.args]);
    const rows = await h.rows<{ _id: string; title: string; status: string; note?: string }>("agentProposals");
    const byTitle = (t: string) => rows.find((r) => r.title === t)!;
    assert.deepEqual(decided, [
      ["agentProposals:accept", { id: byTitle("Skill: write migration scripts")._id }],
      ["agentProposals:reject", { id: byTitle("Ask for screenshots on UI reviews")._id, note: "We already ask in the template" }],
    ]);
    assert.equal(byTitle("Ask for screenshots on UI reviews").note, "We already ask in the template");
    const kavi = (await h.rows<{ agentId: string; persona: string }>("agents")).find((a) => a.agentId === "kavi")!;
    assert.match(kavi.persona, /Skill: migrations/);
  });

  it("keeps the card and its reason when the reject fails", async () => {
    const page = await h.signIn("olivia");
    await openTab(page, "improvements");
    const root = page.getByTestId("page-improvements");
    const card = root.getByRole("listitem", { name: "Split plans over five steps" });
    await card.getByRole("button", { name: "Reject" }).click();
    await card.getByPlaceholder(/Optional reason/).fill("Not yet");
    await h.failNext("agentProposals:reject", "Proposal is locked");
    await card.getByRole("button", { name: "Confirm reject" }).click();
    await seeToast(page, "Proposal is locked");
    assert.equal(await card.getByPlaceholder(/Optional reason/).inputValue(), "Not yet");
  });
});

describe("unified search", () => {
  it("searches across the sources and shows the results with the source status line", async () => {
    const page = await h.signIn("mia");
    await openTab(page, "search");
    const root = page.getByTestId("page-search");
    await root.getByPlaceholder(/Search across memory/).fill("release");
    const results = root.getByRole("list", { name: "Results" });
    await results.getByRole("link", { name: "Release checklist" }).waitFor();
    const status = root.getByLabel("Source status");
    await status.waitFor();
    const line = await status.textContent();
    assert.match(line ?? "", /Source status:/);
    assert.match(line ?? "", /notion not configured/);
    assert.match(line ?? "", /gmail not configured/);
    assert.match(line ?? "", /knowledge \d+ · \d+ms/);
    assert.equal(await root.getByRole("button", { name: /Notion/ }).getAttribute("title"), "Notion: not configured");
    const [call] = await h.calls("actions/unifiedSearch:search");
    assert.deepEqual(call?.args, {
      query: "release",
      limit: 5,
      sources: ["knowledge", "obsidian", "memory", "notion", "hubspot", "linear", "gmail", "drive"],
    });
    await shot(page, "search-results");
  });

  it("shows a failing source in its report and a failed search in the red box", async () => {
    await h.seed("standInSearchFailures", [{ source: "memory", message: "Memory index is rebuilding" }]);
    const page = await h.signIn("mia");
    await openTab(page, "search");
    const root = page.getByTestId("page-search");
    await root.getByPlaceholder(/Search across memory/).fill("pricing");
    const status = root.getByLabel("Source status");
    await status.getByText(/memory error/).waitFor();
    assert.equal(await root.getByRole("button", { name: /Memory/ }).getAttribute("title"), "Memory: Memory index is rebuilding");

    await h.failNext("actions/unifiedSearch:search", "Search is unavailable");
    await root.getByRole("button", { name: /Drive/ }).click();
    await root.getByRole("alert").getByText("Search is unavailable").waitFor();
    assert.equal(await status.isVisible(), true);
    await shot(page, "search-failed");
  });
});
