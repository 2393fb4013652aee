import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Locator, Page } from "playwright-core";
import { describeWithHarness, openTab, pathOf, seeToast, settledBox, shot, shownTab } from "./harness";

// The task board in Chromium against the dev back end: drag and drop, a
// short press, filters, the creation and agentic dialogs, task links and
// the keyboard steps.

const h = describeWithHarness();

interface Row {
  _id: string;
  title: string;
  status: string;
  updatedAt?: number;
}

async function board(): Promise<Page> {
  const page = await h.signIn("olivia", "/dashboard");
  await shownTab(page, "dashboard");
  await page.getByTestId("task-card").first().waitFor();
  return page;
}

const card = (page: Page, title: string) => page.locator('[data-testid="task-card"]', { hasText: title });

/** Holds the pointer on `from`, moves it in steps to the middle of `to` and lets go. */
async function drag(page: Page, from: Locator, to: Locator): Promise<void> {
  const a = await settledBox(from);
  const b = await settledBox(to);
  await from.hover();
  await page.mouse.down();
  await page.mouse.move(a.x + a.width / 2 + 12, a.y + a.height / 2, { steps: 4 });
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 12 });
  await page.mouse.up();
}

describe("task board", () => {
  it("moves a dragged card from Todo to In Progress once the pushed list says so", async () => {
    const [task] = (await h.rows<Row>("tasks")).filter((t) => t.title === "Add CSV export to the reports page");
    const page = await board();
    // Only this card shown, so the target column's drop area is the nearest target.
    await page.getByPlaceholder("Search tasks...").fill("CSV export");
    await drag(page, card(page, "CSV export"), page.getByTestId("drop-in_progress"));
    await page.getByTestId("column-in_progress").getByText("Add CSV export to the reports page").waitFor();
    assert.deepEqual(await h.callsOf("tasks:updateStatus"), [{ id: task!._id, status: "in_progress", agentId: "vudezu" }]);
    assert.equal(await page.getByTestId("board-open-task").count(), 0, "a drag does not open the task");
  });

  it("refuses a forbidden drop with a toast and records no call", async () => {
    const page = await board();
    await page.getByPlaceholder("Search tasks...").fill("CSV export");
    await drag(page, card(page, "CSV export"), page.getByTestId("drop-done"));
    await seeToast(page, 'Cannot move from "todo" to "done". This transition is not allowed.');
    await shot(page, "tasks-board-refused-drop");
    assert.deepEqual(await h.callsOf("tasks:updateStatus"), []);
    await page.getByTestId("column-todo").getByText("Add CSV export to the reports page").waitFor();
  });

  it("opens the task on a short press and filters with Clear", async () => {
    const page = await board();
    await shot(page, "tasks-board");
    const target = card(page, "Review the onboarding copy changes");
    // A press that moves less than a drag's threshold still opens the task.
    await target.scrollIntoViewIfNeeded();
    const box = await settledBox(target);
    await target.hover({ position: { x: 30, y: 20 } });
    await page.mouse.down();
    await page.mouse.move(box.x + 33, box.y + 21);
    await page.mouse.up();
    const panel = page.getByTestId("board-open-task");
    await panel.getByRole("heading", { name: "Review the onboarding copy changes" }).waitFor();
    await shot(page, "tasks-board-open-task");
    await panel.getByRole("button", { name: "Close" }).click();

    const all = await page.getByTestId("task-card").count();
    await page.getByLabel("Agent filter").selectOption("rhea");
    await page.getByPlaceholder("Search tasks...").fill("ONBOARDING");
    assert.deepEqual(await page.getByTestId("card-title").allTextContents(), ["Review the onboarding copy changes"]);
    await page.getByRole("button", { name: "Clear" }).click();
    assert.equal(await page.getByTestId("task-card").count(), all);
    assert.equal(await page.getByRole("button", { name: "Clear" }).count(), 0);
  });

  it("creates a task with options and sends exactly the tabled arguments", async () => {
    const projects = await h.rows<{ _id: string; slug: string }>("projects");
    const id = (slug: string) => projects.find((p) => p.slug === slug)!._id;
    const page = await board();
    await page.getByRole("button", { name: "Task", exact: true }).click();
    const d = page.getByRole("dialog", { name: "Create Task" });
    await d.getByPlaceholder("Task title...").fill("  Add audit log export  ");
    await d.getByPlaceholder("Describe the task...").fill("CSV and JSON");
    await d.getByLabel("Priority").selectOption("high");
    await d.getByLabel("Billing Service (billing-service)").check();
    await d.getByLabel("Storefront (storefront)").check();
    await d.getByPlaceholder("frontend, api, urgent...").fill("ui, , api");
    await d.getByLabel("Assign to Agent (optional)").selectOption("kavi");
    await d.getByRole("button", { name: "Cloud", exact: true }).click();
    await d.getByRole("button", { name: "AI Execution Settings" }).click();
    await d.getByLabel("AI Provider").selectOption("openai");
    await d.getByLabel("Model").selectOption("gpt-4o");
    await d.getByRole("checkbox", { name: /Interactive Mode/ }).check();
    await d.getByRole("radio", { name: /Iterative plan/ }).click();
    await shot(page, "tasks-board-create-dialog");
    await d.getByRole("button", { name: "Create Task" }).click();
    await d.waitFor({ state: "detached" });
    assert.deepEqual(await h.callsOf("tasks:create"), [
      {
        title: "Add audit log export",
        description: "CSV and JSON",
        priority: "high",
        taskType: "feature",
        createdBy: "human",
        tags: ["ui", "api"],
        assignedTo: "kavi",
        targetDeviceId: "cloud",
        projectId: id("billing-service"),
        projectIds: [id("billing-service"), id("storefront")],
        llmProvider: "openai",
        llmModel: "gpt-4o",
        interactiveMode: true,
        runMode: "plan",
        iterativePlan: true,
      },
    ]);
    await page.getByTestId("column-todo").getByText("Add audit log export").waitFor();
  });

  it("keeps the fields and shows the message when creating fails", async () => {
    await h.failNext("tasks:create", "Task quota reached");
    const page = await board();
    await page.getByRole("button", { name: "Task", exact: true }).click();
    const d = page.getByRole("dialog", { name: "Create Task" });
    await d.getByPlaceholder("Task title...").fill("Will fail");
    await d.getByRole("button", { name: "Create Task" }).click();
    await seeToast(page, "Task quota reached");
    assert.equal(await d.getByPlaceholder("Task title...").inputValue(), "Will fail");
    assert.equal(await d.getByRole("button", { name: "Create Task" }).isEnabled(), true);
  });

  it("launches agentic mode and shows its toast", async () => {
    const page = await board();
    await page.getByRole("button", { name: "Agentic", exact: true }).click();
    const d = page.getByRole("dialog", { name: "Agentic Mode" });
    await d.getByPlaceholder(/Build a marketing site/).fill("Build a partner portal with sign-in and reports");
    await d.getByRole("radio", { name: /Fully agentic/ }).click();
    await d.getByRole("button", { name: "Agentic Mode" }).click();
    await seeToast(page, "Agentic mode launched! Breaking down into tasks...");
    assert.deepEqual(await h.callsOf("tasks:breakdownAndExecute"), [
      { prompt: "Build a partner portal with sign-in and reports", planMode: true, runMode: "agentic" },
    ]);
    await page.getByTestId("column-in_progress").getByText("Build a partner portal with sign-in and reports").first().waitFor();
  });

  it("opens a '#task/<id>' link once, not again after a tab switch", async () => {
    const [task] = (await h.rows<Row>("tasks")).filter((t) => t.title === "Load-test the sync endpoint");
    const page = await h.signIn("olivia");
    await openTab(page, `task/${task!._id}`, "dashboard");
    const panel = page.getByTestId("board-open-task");
    await panel.getByRole("heading", { name: "Load-test the sync endpoint" }).waitFor();
    assert.equal(await panel.getAttribute("data-task-id"), task!._id);
    // The drawer is modal: it is closed before another tab is chosen.
    await panel.getByRole("button", { name: "Close" }).first().click();
    await panel.waitFor({ state: "detached" });
    await page.locator('[data-sidebar-item="briefs"]').click();
    await shownTab(page, "briefs");
    await page.locator('[data-sidebar-item="tasks"]').click();
    await shownTab(page, "dashboard");
    await page.getByTestId("task-card").first().waitFor();
    assert.equal(await page.getByTestId("board-open-task").count(), 0);
  });

  it("Alt+Left at the first active task stays on the board; Alt+Right steps on", async () => {
    const active = (await h.rows<Row>("tasks"))
      .filter((t) => ["in_progress", "review", "testing"].includes(t.status))
      .sort((a, b) => (b.updatedAt ?? 0) - (a.updatedAt ?? 0));
    const page = await h.signIn("olivia");
    await openTab(page, `task/${active[0]!._id}`, "dashboard");
    const panel = page.getByTestId("board-open-task");
    await panel.waitFor();
    await page.keyboard.press("Alt+ArrowLeft");
    // A fixed wait before checking that nothing happened: no step, no going back.
    await page.waitForTimeout(300);
    assert.equal(pathOf(page), "/dashboard");
    assert.equal(await panel.getAttribute("data-task-id"), active[0]!._id);
    await page.keyboard.press("Alt+ArrowRight");
    await page.locator(`[data-testid="board-open-task"][data-task-id="${active[1]!._id}"]`).waitFor();
  });
});

describe("task board with long columns", () => {
  /** Adds tasks one call each, so every one is created after the one before and the list (newest first) holds them in reverse. */
  async function addTasks(titles: string[], fields: (i: number) => Record<string, unknown>): Promise<string[]> {
    const [template] = await h.rows<Record<string, unknown>>("tasks");
    const { organizationId } = template!;
    const ids: string[] = [];
    for (const [i, title] of titles.entries()) {
      const [id] = await h.seed("tasks", [
        {
          organizationId,
          title,
          description: `${title}.`,
          priority: "low",
          taskType: "feature",
          tags: [],
          createdBy: "human",
          targetDeviceId: "any",
          createdAt: Date.now(),
          ...fields(i),
        },
      ]);
      ids.push(id!);
    }
    return ids;
  }

  const drawnTitles = (page: Page, column: string) => page.getByTestId(`column-${column}`).getByTestId("card-title").allTextContents();

  it("drags a card from the far end of a windowed column into another column", async () => {
    const titles = Array.from({ length: 120 }, (_, i) => `Bulk task ${i + 1}`);
    const ids = await addTasks(titles, () => ({ status: "todo", updatedAt: Date.now() }));
    const page = await board();
    // Only the bulk tasks shown: the other columns are empty, so their drop areas are the nearest targets.
    await page.getByPlaceholder("Search tasks...").fill("Bulk task");
    const todo = page.getByTestId("column-todo");
    await todo.getByTestId("column-count").filter({ hasText: "120" }).waitFor();
    const before = await drawnTitles(page, "todo");
    assert.ok(before.length < 120, `a long column draws only the cards near its view, drew ${before.length}`);
    assert.ok(!before.includes("Bulk task 20"), "a card near the column's end is not drawn at first");

    await page.getByTestId("drop-todo").evaluate((n) => n.scrollTo(0, n.scrollHeight));
    const deep = todo.locator('[data-testid="task-card"]', { has: page.getByTestId("card-title").filter({ hasText: /^Bulk task 20$/ }) });
    await deep.waitFor();
    // The card at the top of its column's view and the page moved down a little: the
    // pointer then stays clear of the edges where a drag scrolls the page.
    await deep.evaluate((n) => n.scrollIntoView({ block: "start" }));
    await page.getByTestId("page-area").evaluate((n) => n.scrollBy(0, -200));
    await drag(page, deep, page.getByTestId("drop-in_progress"));
    await page.getByTestId("column-in_progress").getByText("Bulk task 20", { exact: true }).waitFor();
    assert.deepEqual(await h.callsOf("tasks:updateStatus"), [{ id: ids[19], status: "in_progress", agentId: "vudezu" }]);
  });

  it("Alt+Left steps to an active task beyond the drawn cards and scrolls its card into view", async () => {
    // The list shows Step 60 first and Step 1 last; the active order pairs them up: 1, 60, 2, 59, …
    const n = 60;
    const rank = (k: number) => (k <= n / 2 ? 2 * (k - 1) : 2 * (n - k) + 1);
    const future = Date.now() + 86_400_000;
    const ids = await addTasks(
      Array.from({ length: n }, (_, i) => `Step task ${i + 1}`),
      (i) => ({ status: "in_progress", updatedAt: future - rank(i + 1) * 1000 }),
    );
    const page = await h.signIn("olivia");
    await openTab(page, `task/${ids[n - 1]}`, "dashboard");
    const panel = page.getByTestId("board-open-task");
    await panel.getByRole("heading", { name: `Step task ${n}` }).waitFor();
    assert.ok(!(await drawnTitles(page, "in_progress")).includes("Step task 1"), "the column's last card is not drawn next to its first");

    await page.keyboard.press("Alt+ArrowLeft");
    await page.locator(`[data-testid="board-open-task"][data-task-id="${ids[0]}"]`).waitFor();
    const card = page.getByTestId("column-in_progress").locator(`[data-testid="task-card"][data-task-id="${ids[0]}"]`);
    await card.waitFor();
    const box = await settledBox(card);
    const area = await settledBox(page.getByTestId("drop-in_progress"));
    assert.ok(
      box.y >= area.y - 1 && box.y + box.height <= area.y + area.height + 1,
      `the selected card stands in the column's view: ${JSON.stringify({ box, area })}`,
    );
    await shot(page, "tasks-board-step-beyond-window");
  });
});
