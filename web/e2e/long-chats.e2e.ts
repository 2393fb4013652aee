import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { describeWithHarness, openTab, shot, shownTab } from "./harness";
import { distanceFromEnd, placeDrift, seedAskThread, seedTaskChat } from "./longChat";
import { openTask, taskRow } from "./taskDrawer";

// Threads of a thousand messages in Chromium against the dev back end: the
// Ask-AI chat and a task's chat open at their end with only the messages in
// and near the view drawn, keep the reader's place while scrolling up
// through messages of different heights, follow new messages only while the
// reader is at the end, and scroll by keyboard from their log.

const h = describeWithHarness();
const COUNT = 1000;

describe("long chat threads", () => {
  it("Ask AI: a stored thread of 1,000 opens at its end, keeps the place scrolling up, and follows an answer only from the end", async () => {
    const id = await seedAskThread(h, COUNT);
    const page = await h.signIn("olivia");
    await openTab(page, "chat");
    await page.evaluate((thread) => sessionStorage.setItem("quorvex-chat-active-id", thread), id);
    await page.reload();
    await shownTab(page, "chat");
    const thread = page.getByTestId("chat-thread");
    await thread.locator(`[data-rows="${COUNT}"]`).waitFor();
    const last = page.getByTestId("chat-message").filter({ hasText: `Answer ${COUNT - 1}` });
    await last.waitFor();
    await h.until(async () => (await distanceFromEnd(thread)) <= 1, "the thread at its end");
    assert.ok((await thread.evaluate((el) => el.scrollHeight)) > COUNT * 40, "the thread scrolls over all of it");
    const drawn = await page.getByTestId("chat-message").count();
    assert.ok(drawn < 60, `only the messages near the view are drawn (${drawn})`);
    await shot(page, "long-chats-ask-end");
    await page.getByTitle("Toggle theme").click();
    await shot(page, "long-chats-ask-end-other-theme");

    await thread.evaluate((el) => (el.scrollTop = el.scrollHeight / 2));
    assert.deepEqual(await placeDrift(thread, 240, 12), Array(12).fill(0));

    // Away from the end, a new question and its answer leave the view where it is.
    const top = await thread.evaluate((el) => el.scrollTop);
    await page.getByPlaceholder("Ask anything...").fill("What is our refund policy?");
    await page.getByPlaceholder("Ask anything...").press("Enter");
    await thread.locator(`[data-rows="${COUNT + 2}"]`).waitFor();
    assert.equal(await thread.evaluate((el) => el.scrollTop), top);

    // From the end, the next answer is followed.
    await thread.evaluate((el) => (el.scrollTop = el.scrollHeight));
    await page.getByPlaceholder("Ask anything...").fill("And the shipping policy?");
    await page.getByPlaceholder("Ask anything...").press("Enter");
    await thread.locator(`[data-rows="${COUNT + 4}"]`).waitFor();
    await page.getByTestId("chat-message").filter({ hasText: "And the shipping policy?" }).waitFor();
    await h.until(async () => (await distanceFromEnd(thread)) <= 1, "the thread at its new end");
  });

  it("task chat: 1,000 messages open at the end, keep the place scrolling up, and the log scrolls by keyboard", async () => {
    const title = "Add CSV export to the reports page";
    const task = await taskRow(h, title);
    await seedTaskChat(h, task._id, COUNT);
    const { page, drawer } = await openTask(h, "Add CSV export");
    await drawer.getByRole("tab", { name: "Chat" }).click();
    const log = drawer.getByRole("log", { name: "Task chat" });
    await log.locator("[data-rows]").waitFor();
    const rows = Number(await log.locator("[data-rows]").getAttribute("data-rows"));
    assert.ok(rows >= COUNT, `${rows} messages in the log`);
    await log.getByText(`Note ${COUNT - 1}`).waitFor();
    await h.until(async () => (await distanceFromEnd(log)) <= 1, "the chat at its end");
    assert.ok((await log.evaluate((el) => el.scrollHeight)) > COUNT * 40, "the log scrolls over the whole thread");
    const drawn = await log.locator("[data-row-key]").count();
    assert.ok(drawn < 60, `only the messages near the view are drawn (${drawn})`);
    await shot(page, "long-chats-task-end");
    // The drawer covers the theme button: the other theme's look, for the picture only.
    await page.evaluate(() => document.documentElement.classList.toggle("dark"));
    await shot(page, "long-chats-task-end-other-theme");
    await page.evaluate(() => document.documentElement.classList.toggle("dark"));

    await log.evaluate((el) => (el.scrollTop = el.scrollHeight / 2));
    assert.deepEqual(await placeDrift(log, 200, 12), Array(12).fill(0));

    await log.focus();
    await page.keyboard.press("Home");
    await h.until(async () => (await log.evaluate((el) => el.scrollTop)) === 0, "the log at its start");
    await log.locator('[data-row-index="0"]').waitFor();
    await page.keyboard.press("End");
    await h.until(async () => (await distanceFromEnd(log)) <= 1, "the log at its end again");
    await log.getByText(`Note ${COUNT - 1}`).waitFor();
  });
});
