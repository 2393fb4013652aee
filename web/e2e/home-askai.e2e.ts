import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, seeToast, shot, shownTab } from "./harness";

// The Ask-AI page in Chromium against the dev back end: the chat with its
// stored threads, sources and action cards, the artifact pane beside it, and
// the briefs page's hand-over into the composer.

const h = describeWithHarness();

const ASK = "actions/ragChat:ask";

async function chatPage(): Promise<Page> {
  const page = await h.signIn("olivia");
  await openTab(page, "chat");
  await page.getByTestId("page-chat").waitFor();
  return page;
}

const composer = (page: Page) => page.getByPlaceholder("Ask anything...");
const answers = (page: Page) => page.locator('[data-testid="chat-message"][data-role="assistant"]');

async function ask(page: Page, question: string): Promise<void> {
  await composer(page).fill(question);
  await composer(page).press("Enter");
}

interface ConversationRow {
  _id: string;
  title: string;
  messages: Array<{ role: string; content: string }>;
}

describe("Ask-AI chat", () => {
  it("answers in Markdown with source chips, lists the thread, restores it on reload and reopens it without chips", async () => {
    const page = await chatPage();
    await ask(page, "What is our refund policy?");
    await answers(page).first().getByRole("heading", { name: "What the workspace says" }).waitFor();
    const chips = answers(page).first().getByTestId("source-chip");
    assert.ok((await chips.count()) >= 5);
    await answers(page).first().getByTestId("source-chip").filter({ hasText: "Refund policy" }).filter({ hasText: "Knowledge" }).waitFor();
    await answers(page).first().getByTestId("source-chip").filter({ hasText: "Google Drive" }).waitFor();
    assert.equal(await page.getByTestId("source-chip").filter({ hasText: "Gmail" }).count(), 0, "the untitled source is dropped");

    const [call] = await h.calls(ASK);
    assert.deepEqual(call!.args, { message: "What is our refund policy?", history: [], targetDeviceId: "dev-laptop-olivia" });
    const [stored] = await h.until(async () => {
      const rows = await h.rows<ConversationRow>("conversations");
      return rows[0]?.messages.length === 2 && rows;
    }, "one conversation with the answer");
    assert.equal(stored!.title, "What is our refund policy?");
    assert.equal((await h.rows("conversations")).length, 1);

    await page.getByRole("button", { name: "Show conversations" }).click();
    const row = page.getByTestId("thread-row").filter({ hasText: "What is our refund policy?" });
    await row.waitFor();
    assert.equal(await row.getAttribute("aria-current"), "true");
    assert.match((await row.textContent()) ?? "", /just now/);
    await shot(page, "askai-answer");

    await page.reload();
    await shownTab(page, "chat");
    await answers(page).first().getByRole("heading", { name: "What the workspace says" }).waitFor();

    await page.getByRole("button", { name: "Show conversations" }).click();
    await page.getByRole("button", { name: "New chat" }).click();
    await page.getByTestId("ask-welcome").waitFor();
    await page.getByTestId("thread-row").filter({ hasText: "What is our refund policy?" }).click();
    await answers(page).first().getByRole("heading", { name: "What the workspace says" }).waitFor();
    assert.equal(await page.getByTestId("source-chip").count(), 0);
    await shot(page, "askai-reopened");
  });

  it("shows a created brief in the pane; Open lands on Briefs; New chat keeps the pane, the shell's new thread empties both", async () => {
    const page = await chatPage();
    await page.getByTestId("artifact-empty").getByText("No artifact yet").waitFor();
    await shot(page, "askai-welcome");
    await ask(page, "Create a dashboard about Q1 product feedback");
    const card = page.getByTestId("action-card");
    await card.getByText("Created dashboard “Q1 product feedback dashboard”").waitFor();
    const pane = page.getByTestId("artifact-brief");
    await pane.getByRole("heading", { name: "Q1 product feedback dashboard", level: 1 }).waitFor();
    await pane.locator(".pf-metric").first().waitFor();
    assert.equal(await pane.locator(".pf-metric").count(), 3);
    assert.equal(await pane.getByTestId("artifact-accent").getAttribute("data-accent"), "#8b5cf6");
    const frameId = (await h.rows<{ _id: string; title: string }>("frames")).find((f) => f.title === "Q1 product feedback dashboard")!._id;
    assert.equal(await page.evaluate(() => sessionStorage.getItem("druvo-thread-active-frame")), frameId);
    await shot(page, "askai-brief-pane");

    await page.getByRole("button", { name: "Show conversations" }).click();
    await page.getByRole("button", { name: "New chat" }).click();
    await page.getByTestId("ask-welcome").waitFor();
    await pane.getByRole("heading", { name: "Q1 product feedback dashboard", level: 1 }).waitFor();

    await pane.getByRole("button", { name: "Open" }).click();
    await shownTab(page, "briefs");
    await page.getByTestId("page-briefs").getByText("Q1 product feedback dashboard").first().waitFor();

    await openTab(page, "chat");
    await pane.getByRole("heading", { name: "Q1 product feedback dashboard", level: 1 }).waitFor();
    await page.getByRole("button", { name: "Show conversations" }).click();
    await page.getByTestId("thread-row").filter({ hasText: "Create a dashboard about" }).click();
    await answers(page).first().waitFor();
    await composer(page).press("Control+n");
    await page.getByTestId("ask-welcome").waitFor();
    await page.getByTestId("artifact-empty").waitFor();
    assert.equal(await page.evaluate(() => sessionStorage.getItem("druvo-thread-active-frame")), null);
  });

  it("keeps an answer held while the page is left, and shows it on return", async () => {
    const page = await chatPage();
    await h.holdNext(ASK);
    await ask(page, "What is our release checklist?");
    await page.getByTestId("typing-dots").waitFor();
    assert.equal(await composer(page).isDisabled(), true);
    await openTab(page, "briefs");
    await openTab(page, "chat");
    await page.getByTestId("typing-dots").waitFor();
    assert.equal(await composer(page).isDisabled(), true);
    assert.equal(await h.release(ASK), 1);
    await answers(page).first().getByText("Release checklist", { exact: false }).first().waitFor();
    await page.getByTestId("typing-dots").waitFor({ state: "detached" });
    assert.equal(await answers(page).count(), 1);
    assert.equal(await composer(page).isDisabled(), false);
    const [stored] = await h.until(async () => {
      const rows = await h.rows<ConversationRow>("conversations");
      return rows[0]?.messages.length === 2 && rows;
    }, "the answer stored");
    assert.equal(stored!.messages[1]!.role, "assistant");
    assert.equal((await h.rows("conversations")).length, 1);
  });

  it("shows a failing ask as the answer and keeps the question", async () => {
    const page = await chatPage();
    await h.failNext(ASK, "Model quota reached");
    await ask(page, "Summarize last week's deals");
    await answers(page).getByText("Something went wrong: Model quota reached").waitFor();
    await page.locator('[data-testid="chat-message"][data-role="user"]').getByText("Summarize last week's deals").waitFor();
    assert.equal(await composer(page).isDisabled(), false);
    await shot(page, "askai-failure");
  });

  it("says why a question's thread could not be saved, and saves it with the answer", async () => {
    const page = await chatPage();
    await h.failNext("conversations:save", "Storage quota exceeded");
    await ask(page, "What is our refund policy?");
    await seeToast(page, "Storage quota exceeded");
    await answers(page).first().getByRole("heading", { name: "What the workspace says" }).waitFor();
    const [stored] = await h.until(async () => {
      const rows = await h.rows<ConversationRow>("conversations");
      return rows[0]?.messages.length === 2 && rows;
    }, "the thread stored with its answer");
    assert.equal(stored!.messages[0]!.content, "What is our refund policy?");
  });

  it("shows only the chat on a window 900 px wide", async () => {
    const page = await chatPage();
    await page.getByTestId("artifact-pane").waitFor();
    await page.setViewportSize({ width: 900, height: 800 });
    await page.getByTestId("artifact-pane").waitFor({ state: "detached" });
    assert.equal(await page.getByRole("button", { name: "Open artifact pane" }).count(), 0);
    await composer(page).waitFor();
    await shot(page, "askai-narrow");
  });

  it("takes the briefs page's Generate with AI into the focused composer, and shows the answer's brief in the pane", async () => {
    const page = await h.signIn("olivia");
    await openTab(page, "briefs");
    await page.getByRole("button", { name: /Generate with AI/ }).click();
    await shownTab(page, "chat");
    await h.until(async () => (await composer(page).inputValue()) === "Create a dashboard about ", "the starter prompt");
    assert.equal(await composer(page).evaluate((el) => el === document.activeElement), true);
    assert.equal(await page.getByRole("button", { name: "Send" }).isEnabled(), true);
    await page.keyboard.type("churn in the Growth tier");
    await page.keyboard.press("Enter");
    await page.getByTestId("artifact-brief").getByRole("heading", { name: "Churn in the Growth tier dashboard", level: 1 }).waitFor();
    const [call] = await h.calls(ASK);
    assert.equal(call!.args.message, "Create a dashboard about churn in the Growth tier");
    await shot(page, "askai-from-briefs");
    await page.getByTitle("Toggle theme").click();
    await shot(page, "askai-from-briefs-light");
  });
});
