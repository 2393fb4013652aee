import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Locator, Page } from "playwright-core";
import { describeWithHarness, people, SEED_PASSWORD, shot, shownTab, sidebarEntries } from "./harness";

// The whole client from the keyboard alone, in Chromium against the dev back
// end: signing in, every page, the board's drawer and a move, the palette and
// the account menu. No step uses the mouse.

const h = describeWithHarness();

/** Whether `target` has the focus; false at once while it is not there. */
async function isFocused(target: Locator): Promise<boolean> {
  if ((await target.count()) !== 1) return false;
  return target.evaluate((el) => el === document.activeElement, undefined, { timeout: 2000 }).catch(() => false);
}

/** Presses Tab (Shift+Tab when `back`) until `target` has the focus; fails after `max` presses. */
async function tabTo(page: Page, target: Locator, what: string, { max = 120, back = false } = {}): Promise<void> {
  for (let i = 0; i < max; i++) {
    if (await isFocused(target)) return;
    await page.keyboard.press(back ? "Shift+Tab" : "Tab");
  }
  if (!(await isFocused(target))) throw new Error(`${max} presses of Tab did not reach ${what}`);
}

/** F6 until the focus is in the region marked `region` (sidebar, topbar, page). */
async function regionWith(page: Page, region: string): Promise<void> {
  for (let i = 0; i < 3; i++) {
    const inside = await page.evaluate((r) => Boolean(document.activeElement?.closest(`[data-shell-region="${r}"]`)), region);
    if (inside) return;
    await page.keyboard.press("F6");
  }
  assert.fail(`F6 did not reach the ${region}`);
}

const activeCardId = (page: Page) => page.evaluate(() => document.activeElement?.closest<HTMLElement>("[data-task-id]")?.dataset.taskId ?? null);

async function signInByKeyboard(): Promise<Page> {
  const page = await h.newPage();
  await page.goto("/");
  await tabTo(page, page.getByPlaceholder("Email address"), "the e-mail field");
  await page.keyboard.type(people.olivia);
  await tabTo(page, page.getByPlaceholder("Password"), "the password field");
  await page.keyboard.type(SEED_PASSWORD);
  await page.keyboard.press("Enter");
  await page.getByTestId("sidebar").waitFor();
  return page;
}

describe("the client by keyboard", () => {
  it("signs in, reaches every page by the sidebar, opens a task from the board, moves it, and opens and closes the palette", async () => {
    const page = await signInByKeyboard();
    await shownTab(page, "overview");

    // The first Tab stop skips to the page.
    await page.locator("body").evaluate((b) => (b as HTMLElement).focus());
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Skip to page");
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("data-testid")), "page-area");

    // F6 goes on to the sidebar; Tab and Enter open every page, each with one main heading and one main landmark.
    await regionWith(page, "sidebar");
    for (const [item, tab] of sidebarEntries) {
      await tabTo(page, page.locator(`[data-sidebar-item="${item}"]`), `the sidebar's ${item}`);
      await page.keyboard.press("Enter");
      await shownTab(page, tab);
      const landmarks = await h.until(async () => {
        const [h1, main] = await Promise.all([page.locator("h1").count(), page.locator('main, [role="main"]').count()]);
        return h1 === 1 && main === 1 ? { h1, main } : false;
      }, `one h1 and one main on ${tab}`);
      assert.deepEqual(landmarks, { h1: 1, main: 1 });
    }

    // The board: a card opens on Enter, its drawer closes on Escape and the focus is back on the card, whose actions show.
    const [csv] = (await h.rows<{ _id: string; title: string }>("tasks")).filter((t) => t.title === "Add CSV export to the reports page");
    await tabTo(page, page.locator('[data-sidebar-item="tasks"]'), "the sidebar's tasks", { back: true });
    await page.keyboard.press("Enter");
    await shownTab(page, "dashboard");
    await regionWith(page, "page");
    await tabTo(page, page.getByPlaceholder("Search tasks..."), "the board's search");
    await page.keyboard.type("CSV export");
    const card = page.locator(`[data-testid="task-card"][data-task-id="${csv!._id}"]`);
    const main = card.getByTestId("card-open");
    await tabTo(page, main, "the CSV export card");
    await card.getByRole("button", { name: "▶ Start" }).waitFor();
    await page.keyboard.press("Enter");
    const drawer = page.getByTestId("board-open-task");
    await drawer.getByRole("heading", { name: "Add CSV export to the reports page" }).waitFor();
    await page.keyboard.press("Escape");
    await drawer.waitFor({ state: "detached" });
    await h.until(() => isFocused(main), "the focus back on the card");
    await card.getByRole("button", { name: "Move to…" }).waitFor();

    // "Move to…": a refused column shows the drop's refusal and sends nothing; In Progress moves the card, which keeps the focus.
    await tabTo(page, card.getByRole("button", { name: "Move to…" }), "Move to…");
    await page.keyboard.press("Enter");
    const move = page.getByTestId("move-task");
    await tabTo(page, move.getByRole("button", { name: "Done" }), "Done in Move to…");
    await page.keyboard.press("Enter");
    await page.locator("[data-sonner-toast]").filter({ hasText: 'Cannot move from "todo" to "done". This transition is not allowed.' }).first().waitFor();
    await move.waitFor({ state: "detached" });
    assert.deepEqual(await h.callsOf("tasks:updateStatus"), []);
    await h.until(() => isFocused(main), "the focus back on the card after a refusal");
    await tabTo(page, card.getByRole("button", { name: "Move to…" }), "Move to…");
    await page.keyboard.press("Enter");
    await tabTo(page, move.getByRole("button", { name: "In Progress" }), "In Progress in Move to…");
    await page.keyboard.press("Enter");
    await page.getByTestId("column-in_progress").locator(`[data-task-id="${csv!._id}"]`).waitFor();
    assert.deepEqual(await h.callsOf("tasks:updateStatus"), [{ id: csv!._id, status: "in_progress", agentId: "vudezu" }]);
    await h.until(async () => (await activeCardId(page)) === csv!._id, "the focus on the moved card");
    await shot(page, "keyboard-moved-card");

    // The palette opens with Control+K and gives the focus back on Escape.
    await page.keyboard.press("Control+k");
    const input = page.getByPlaceholder("Where do you want to go...");
    await h.until(() => isFocused(input), "the focus in the palette");
    await page.keyboard.press("Escape");
    await input.waitFor({ state: "detached" });
    await h.until(async () => (await activeCardId(page)) === csv!._id, "the focus back on the card after the palette");
  });

  // The account menu is the kit's menu: Enter opens it onto its first entry, Escape closes it onto its button.
  it("opens and closes the account menu", async () => {
    const page = await signInByKeyboard();
    await shownTab(page, "overview");
    await regionWith(page, "sidebar");
    const account = page.getByTestId("sidebar").getByRole("button", { name: /Olivia Owner/ });
    await tabTo(page, account, "the account button");
    assert.equal(await account.getAttribute("aria-haspopup"), "menu");
    await page.keyboard.press("Enter");
    const first = page.getByRole("menuitem").first();
    await h.until(() => isFocused(first), "the focus on the menu's first entry");
    assert.equal(await account.getAttribute("aria-expanded"), "true");
    await page.keyboard.press("Escape");
    await page.getByRole("menu").waitFor({ state: "detached" });
    await h.until(() => isFocused(account), "the focus back on the account button");
  });

  // The bell's panel stands at the end of the document: opening it moves the focus in, Tab goes round inside, Escape closes it onto the bell.
  it("opens the notifications from the bell, keeps Tab inside, marks one read and closes onto the bell", async () => {
    const page = await signInByKeyboard();
    await shownTab(page, "overview");
    await regionWith(page, "sidebar");
    const bell = page.getByTestId("notification-bell");
    await tabTo(page, bell, "the bell");
    await page.keyboard.press("Enter");
    const panel = page.getByRole("region", { name: "Notifications", exact: true });
    const markAll = panel.getByRole("button", { name: "Mark all read" });
    await h.until(() => isFocused(markAll), "the focus on Mark all read");
    const stops = await panel.locator('[role="button"][tabindex="0"]').count();
    assert.ok(stops > 0, "an unread row to reach");
    for (let i = 0; i < stops; i++) {
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("data-read")), "false", `Tab ${i + 1} on an unread row`);
    }
    await page.keyboard.press("Tab");
    await h.until(() => isFocused(markAll), "Tab round to Mark all read");
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Enter");
    await h.until(async () => (await h.callsOf("notifications:markRead")).length === 1, "the row marked read");
    await page.keyboard.press("Escape");
    await panel.waitFor({ state: "detached" });
    await h.until(() => isFocused(bell), "the focus back on the bell");
  });
});
