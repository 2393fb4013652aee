import { after, afterEach, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Locator } from "playwright-core";
import { shot, startHarness, type Harness } from "./harness";
import { callArgs, openTask, taskRow, type TaskRow as Row } from "./taskDrawer";

// The task drawer in Chromium against the dev back end: opening a task from
// the board, the title, status, priority and labels editors, Quick Assign,
// Request Changes into the chat, the chat's answers, plan approval and
// question options, Implement Fixes and deleting a task.

let h: Harness;

before(async () => {
  h = await startHarness();
});
afterEach(async () => {
  await h.reset();
});
after(async () => {
  await h.close();
});

const PRICING = "Redesign the pricing page";

async function detailsTab(drawer: Locator): Promise<void> {
  await drawer.getByRole("tab", { name: "Details" }).click();
}

describe("task drawer", () => {
  it("opens from the board, renames the task and shows the title coming back", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(h, PRICING);
    // A review task with a completion moves to Preview once its logs arrive.
    await page.waitForFunction(() => document.querySelector('[data-testid="board-open-task"]')?.getAttribute("data-tab") === "preview");
    await shot(page, "tasks-drawer-preview");
    await detailsTab(drawer);
    await drawer.getByTestId("agent-output").getByText("Agent Output").waitFor();
    await shot(page, "tasks-drawer-details");
    await drawer.getByTestId("drawer-heading").click();
    await drawer.getByLabel("Title").fill("[Web] Redesign the pricing page for teams");
    await drawer.getByLabel("Title").press("Enter");
    await page.getByText("Title updated").waitFor();
    await drawer.getByTestId("drawer-heading").filter({ hasText: "Redesign the pricing page for teams" }).waitFor();
    assert.deepEqual(await callArgs(h, "tasks:update"), [{ id: task._id, title: "[Web] Redesign the pricing page for teams" }]);
    await drawer.getByTestId("property-editors").scrollIntoViewIfNeeded();
    await shot(page, "tasks-drawer-editors");
  });

  it("refuses a forbidden status-menu move, then changes priority and labels", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(h, PRICING);
    await detailsTab(drawer);
    await drawer.getByTestId("status-menu-button").click();
    await drawer.getByRole("menuitem", { name: "testing" }).click();
    await page.getByText('Cannot move from "review" to "testing"').waitFor();
    assert.deepEqual(await callArgs(h, "tasks:updateStatus"), []);

    await drawer.getByLabel("Priority").selectOption("urgent");
    await page.getByText("Priority set to urgent").waitFor();
    await drawer.getByRole("button", { name: "Edit tags" }).click();
    await drawer.getByLabel("Labels").fill(" web , , launch ");
    await drawer.getByLabel("Labels").press("Enter");
    await page.getByText("Tags updated").waitFor();
    await drawer.locator(".druvo-editor-chip", { hasText: "launch" }).waitFor();
    assert.deepEqual(await callArgs(h, "tasks:update"), [
      { id: task._id, priority: "urgent" },
      { id: task._id, tags: ["web", "launch"] },
    ]);
  });

  it("Quick Assign assigns the chosen agent as the lead", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    const { page, drawer } = await openTask(h, "Add CSV export");
    await drawer.getByRole("button", { name: "Quick Assign" }).click();
    const menu = drawer.getByRole("menu", { name: "Quick Assign" });
    assert.equal((await menu.getByRole("menuitem").allTextContents())[0], "@vudezu");
    await menu.getByRole("menuitem", { name: "@sol" }).click();
    await menu.waitFor({ state: "detached" });
    await drawer.getByLabel("Assigned Agent").and(page.locator("select")).filter({ has: page.locator('option[value="sol"]:checked') }).waitFor();
    assert.deepEqual(await callArgs(h, "tasks:assign"), [{ id: task._id, assignedTo: "sol", assignedBy: "vudezu" }]);
  });

  it("Request Changes lands on the chat with its input focused; a message gets the agent's answer", async () => {
    const task = await taskRow(h, PRICING);
    await h.patch("tasks", task._id, { refinementMode: false });
    const { page, drawer } = await openTask(h, PRICING);
    await detailsTab(drawer);
    await drawer.getByRole("button", { name: "Request Changes" }).click();
    const input = drawer.getByTestId("chat-input");
    await page.waitForFunction(() => (document.activeElement as HTMLTextAreaElement | null)?.placeholder === "Describe what to change...");
    assert.equal(await drawer.getByRole("tab", { selected: true }).textContent(), "Chat");
    assert.deepEqual(await callArgs(h, "tasks:toggleRefinementMode"), [{ taskId: task._id }]);

    // Refinement is now on: the message re-runs the task. The chat already
    // holds the same note from an earlier round; the message adds one more.
    const relaunchText = "⟳ Re-executing task with your feedback via local executor...";
    const relaunch = drawer.getByTestId("chat-note").filter({ hasText: relaunchText });
    await relaunch.first().waitFor();
    assert.equal(await relaunch.count(), 1);
    await input.fill("Make the Team plan the default @kavi");
    await input.press("Enter");
    await relaunch.nth(1).waitFor();
    assert.deepEqual(await callArgs(h, "messages:send"), [
      { taskId: task._id, fromAgentId: "human", content: "Make the Team plan the default @kavi", mentions: ["kavi"] },
      { taskId: task._id, fromAgentId: "system", content: relaunchText, isSystemMessage: true },
    ]);
    assert.deepEqual(await callArgs(h, "tasks:forceExecute"), [{ taskId: task._id }]);
    assert.equal(await relaunch.count(), 2);
    await shot(page, "tasks-drawer-chat");
  });

  it("a chat message outside refinement gets the agent's answer in the chat", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    await h.seed("standInAgentChatAnswers", [{ content: "I'll add the export button next to the filters." }]);
    const { drawer } = await openTask(h, "Add CSV export");
    await drawer.getByRole("tab", { name: "Chat" }).click();
    await drawer.getByTestId("chat-input").fill("Where does the button go?");
    await drawer.getByTestId("chat-input").press("Enter");
    await drawer.getByTestId("chat-agent").filter({ hasText: "I'll add the export button next to the filters." }).waitFor();
    const [call] = await callArgs(h, "actions/agentChat:respond");
    assert.equal(call!.taskId, task._id);
  });

  it("a failed send puts the message back into the input", async () => {
    const { page, drawer } = await openTask(h, "Add CSV export");
    await drawer.getByRole("tab", { name: "Chat" }).click();
    await h.failNext("messages:send", "The chat is read-only");
    await drawer.getByTestId("chat-input").fill("Keep this text");
    await drawer.getByTestId("chat-input").press("Enter");
    await page.waitForFunction(() => (document.querySelector('[data-testid="chat-input"]') as HTMLTextAreaElement | null)?.value === "Keep this text");
    assert.deepEqual(await callArgs(h, "actions/agentChat:respond"), []);
  });

  it("approves a plan message from the chat and picks a question's option", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(h, PRICING);
    await drawer.getByRole("tab", { name: "Chat" }).click();
    const plan = drawer.getByTestId("chat-plan");
    await plan.getByRole("button", { name: "Approve & Execute" }).click();
    await plan.getByText("Plan approved").waitFor();
    await drawer.getByTestId("chat-note").filter({ hasText: "Approved — continuing execution..." }).waitFor();
    assert.deepEqual(await callArgs(h, "tasks:forceExecute"), [{ taskId: task._id }]);

    const mission = await taskRow(h, "Choose a charting library");
    await page.getByRole("button", { name: "Close" }).click();
    await page.getByPlaceholder("Search tasks...").fill("charting");
    await page.locator('[data-testid="task-card"]', { hasText: "Choose a charting library" }).click();
    await drawer.getByRole("tab", { name: "Chat" }).click();
    const question = drawer.getByTestId("chat-question");
    await question.getByText("Or type your own answer below ↓").waitFor();
    await shot(page, "tasks-drawer-question");
    await question.getByRole("button", { name: /Recharts/ }).click();
    await drawer.getByTestId("chat-note").filter({ hasText: "⟳ Continuing with your choice…" }).waitFor();
    const sent = (await callArgs(h, "messages:send")).filter((a) => a.taskId === mission._id);
    assert.deepEqual(sent[0], { taskId: mission._id, fromAgentId: "human", content: "a) Recharts — simple, React first" });
  });

  it("Implement Fixes previews the findings and sends them with the instructions", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(h, PRICING);
    await detailsTab(drawer);
    await drawer.getByRole("button", { name: "Implement Fixes" }).click();
    const dialog = page.getByRole("dialog", { name: "Implement Fixes" });
    await dialog.getByText("Re-run kavi with review findings as context.").waitFor();
    await dialog.getByPlaceholder("e.g., Focus on the auth bug first, skip the styling issues...").fill("Start with the table");
    await shot(page, "tasks-drawer-implement-fixes");
    await dialog.getByRole("button", { name: "Start", exact: true }).click();
    await page.getByText("Agent will implement the review findings").waitFor();
    await dialog.waitFor({ state: "detached" });
    const [call] = await callArgs(h, "tasks:implementFindings");
    assert.equal(call!.id, task._id);
    assert.equal(call!.customInstructions, "Start with the table");
    assert.match(String(call!.findings), /^## Pricing page redesign — done/);
  });

  it("deletes a task after confirming and closes the drawer; a failure keeps it open", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    const { page, drawer } = await openTask(h, "Add CSV export");
    page.on("dialog", (d) => void d.accept());
    await h.failNext("tasks:deleteTask", "Task is locked");
    await drawer.getByRole("button", { name: "Delete task" }).click();
    await page.getByText("Task is locked").waitFor();
    assert.equal(await drawer.count(), 1);
    await drawer.getByRole("button", { name: "Delete task" }).click();
    await drawer.waitFor({ state: "detached" });
    assert.deepEqual(await callArgs(h, "tasks:deleteTask"), [{ id: task._id }, { id: task._id }]);
    assert.equal((await h.rows<Row>("tasks")).some((t) => t._id === task._id), false);
  });
});
