import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Locator } from "playwright-core";
import { describeWithHarness, druvoInvokePath, NO_DRUVO_INVOKE, seeToast, shot } from "./harness";
import { openTask as openTaskIn, taskRow, type TaskRow as Row } from "./taskDrawer";
import { answerConfirmations } from "./confirmations";

// The task drawer in the desktop client's window (Chromium with the desktop
// bridge) against the dev back end: opening a task from the board, stepping
// through the active tasks, the title, status, priority and labels editors,
// Quick Assign, Request Changes into the chat, the chat's answers, plan
// approval and question options, Implement Fixes and deleting a task, with
// their failures.

const h = describeWithHarness();
const openTask = (title: string) => openTaskIn(h, title, { desktop: true });

const PRICING = "Redesign the pricing page";

async function detailsTab(drawer: Locator): Promise<void> {
  await drawer.getByRole("tab", { name: "Details" }).click();
}

describe("task drawer", { skip: druvoInvokePath() === null ? NO_DRUVO_INVOKE : false }, () => {
  it("opens from the board, renames the task and shows the title coming back", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(PRICING);
    // A review task with a completion moves to Preview once its logs arrive.
    await h.until(async () => (await drawer.getAttribute("data-tab")) === "preview", "the Preview tab");
    await shot(page, "tasks-drawer-preview");
    await detailsTab(drawer);
    await drawer.getByTestId("agent-output").getByText("Agent Output").waitFor();
    await shot(page, "tasks-drawer-details");
    await drawer.getByTestId("drawer-heading").click();
    await drawer.getByLabel("Title").fill("[Web] Redesign the pricing page for teams");
    await drawer.getByLabel("Title").press("Enter");
    await seeToast(page, "Title updated");
    await drawer.getByTestId("drawer-heading").filter({ hasText: "Redesign the pricing page for teams" }).waitFor();
    assert.deepEqual(await h.callsOf("tasks:update"), [{ id: task._id, title: "[Web] Redesign the pricing page for teams" }]);
    await drawer.getByTestId("property-editors").scrollIntoViewIfNeeded();
    await shot(page, "tasks-drawer-editors");
  });

  it("steps through the active tasks with Next, Previous and Alt+arrows; Escape closes", async () => {
    const { page, drawer } = await openTask(PRICING);
    const shown = (id: string | null) => page.locator(`[data-testid="board-open-task"][data-task-id="${id}"]`).waitFor();
    const first = await drawer.getAttribute("data-task-id");
    const [at, of] = (await drawer.getByTestId("drawer-position").textContent())!.split("/").map(Number);
    // Towards the side that has a neighbour, then back.
    const forward = at! < of!;
    await drawer.getByRole("button", { name: forward ? "Next task" : "Previous task" }).click();
    await drawer
      .getByTestId("drawer-position")
      .filter({ hasText: `${forward ? at! + 1 : at! - 1}/${of}` })
      .waitFor();
    const second = await drawer.getAttribute("data-task-id");
    assert.notEqual(second, first);
    await drawer.getByRole("button", { name: forward ? "Previous task" : "Next task" }).click();
    await shown(first);
    await page.keyboard.press(forward ? "Alt+ArrowRight" : "Alt+ArrowLeft");
    await shown(second);
    await page.keyboard.press(forward ? "Alt+ArrowLeft" : "Alt+ArrowRight");
    await shown(first);
    await drawer.getByRole("tab", { selected: true }).focus();
    await page.keyboard.press("Escape");
    await drawer.waitFor({ state: "detached" });
  });

  it("refuses a forbidden status-menu move, then changes priority and labels", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(PRICING);
    await detailsTab(drawer);
    await drawer.getByTestId("status-menu-button").click();
    await drawer.getByRole("menuitem", { name: "testing" }).click();
    await seeToast(page, 'Cannot move from "review" to "testing"');
    assert.deepEqual(await h.callsOf("tasks:updateStatus"), []);

    await drawer.getByLabel("Priority").selectOption("urgent");
    await seeToast(page, "Priority set to urgent");
    await drawer.getByRole("button", { name: "Edit tags" }).click();
    await drawer.getByLabel("Labels").fill(" web , , launch ");
    await drawer.getByLabel("Labels").press("Enter");
    await seeToast(page, "Tags updated");
    await drawer.locator(".editor-chip", { hasText: "launch" }).waitFor();
    assert.deepEqual(await h.callsOf("tasks:update"), [
      { id: task._id, priority: "urgent" },
      { id: task._id, tags: ["web", "launch"] },
    ]);
  });

  it("Quick Assign assigns the chosen agent as the lead", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    const { page, drawer } = await openTask("Add CSV export");
    await drawer.getByRole("button", { name: "Quick Assign" }).click();
    const menu = drawer.getByRole("menu", { name: "Quick Assign" });
    assert.equal((await menu.getByRole("menuitem").allTextContents())[0], "@vudezu");
    await menu.getByRole("menuitem", { name: "@sol" }).click();
    await menu.waitFor({ state: "detached" });
    await drawer
      .getByLabel("Assigned Agent")
      .and(page.locator("select"))
      .filter({ has: page.locator('option[value="sol"]:checked') })
      .waitFor();
    assert.deepEqual(await h.callsOf("tasks:assign"), [{ id: task._id, assignedTo: "sol", assignedBy: "vudezu" }]);
  });

  it("Request Changes lands on the chat with its input focused; a message gets the agent's answer", async () => {
    const task = await taskRow(h, PRICING);
    await h.patch("tasks", task._id, { refinementMode: false });
    const { page, drawer } = await openTask(PRICING);
    await detailsTab(drawer);
    await drawer.getByRole("button", { name: "Request Changes" }).click();
    const input = drawer.getByTestId("chat-input");
    await h.until(
      () => page.evaluate(() => (document.activeElement as HTMLTextAreaElement | null)?.placeholder === "Describe what to change..."),
      "the chat input's focus",
    );
    assert.equal(await drawer.getByRole("tab", { selected: true }).textContent(), "Chat");
    assert.deepEqual(await h.callsOf("tasks:toggleRefinementMode"), [{ taskId: task._id }]);

    // Refinement is now on: the message re-runs the task. The chat already
    // holds the same note from an earlier round; the message adds one more.
    const relaunchText = "⟳ Re-executing task with your feedback via local executor...";
    const relaunch = drawer.getByTestId("chat-note").filter({ hasText: relaunchText });
    await relaunch.first().waitFor();
    assert.equal(await relaunch.count(), 1);
    await input.fill("Make the Team plan the default @kavi");
    await input.press("Enter");
    await relaunch.nth(1).waitFor();
    assert.deepEqual(await h.callsOf("messages:send"), [
      { taskId: task._id, fromAgentId: "human", content: "Make the Team plan the default @kavi", mentions: ["kavi"] },
      { taskId: task._id, fromAgentId: "system", content: relaunchText, isSystemMessage: true },
    ]);
    assert.deepEqual(await h.callsOf("tasks:forceExecute"), [{ taskId: task._id }]);
    assert.equal(await relaunch.count(), 2);
    await shot(page, "tasks-drawer-chat");
  });

  it("a chat message outside refinement gets the agent's answer in the chat", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    await h.seed("standInAgentChatAnswers", [{ content: "I'll add the export button next to the filters." }]);
    const { drawer } = await openTask("Add CSV export");
    await drawer.getByRole("tab", { name: "Chat" }).click();
    await drawer.getByTestId("chat-input").fill("Where does the button go?");
    await drawer.getByTestId("chat-input").press("Enter");
    await drawer.getByTestId("chat-agent").filter({ hasText: "I'll add the export button next to the filters." }).waitFor();
    const [call] = await h.callsOf("actions/agentChat:respond");
    assert.equal(call!.taskId, task._id);
  });

  it("a failed send names the failure and puts the message back into the input", async () => {
    const { page, drawer } = await openTask("Add CSV export");
    await drawer.getByRole("tab", { name: "Chat" }).click();
    await h.failNext("messages:send", "The chat is read-only");
    await drawer.getByTestId("chat-input").fill("Keep this text");
    await drawer.getByTestId("chat-input").press("Enter");
    await seeToast(page, "The chat is read-only");
    await h.until(async () => (await drawer.getByTestId("chat-input").inputValue()) === "Keep this text", "the message back in the input");
    assert.deepEqual(await h.callsOf("actions/agentChat:respond"), []);
  });

  it("a failed priority change names the failure and the select shows the stored priority", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(PRICING);
    await detailsTab(drawer);
    await h.failNext("tasks:update", "Task is locked by an executor");
    await drawer.getByLabel("Priority").selectOption("low");
    await seeToast(page, "Task is locked by an executor");
    assert.deepEqual(await h.callsOf("tasks:update"), [{ id: task._id, priority: "low" }]);
    assert.equal((await taskRow(h, PRICING)).priority, task.priority);
  });

  it("approves a plan message from the chat and picks a question's option", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(PRICING);
    await drawer.getByRole("tab", { name: "Chat" }).click();
    const plan = drawer.getByTestId("chat-plan");
    await plan.getByRole("button", { name: "Approve & Execute" }).click();
    await plan.getByText("Plan approved").waitFor();
    await drawer.getByTestId("chat-note").filter({ hasText: "Approved — continuing execution..." }).waitFor();
    assert.deepEqual(await h.callsOf("tasks:forceExecute"), [{ taskId: task._id }]);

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
    const sent = (await h.callsOf("messages:send")).filter((a) => a.taskId === mission._id);
    assert.deepEqual(sent[0], { taskId: mission._id, fromAgentId: "human", content: "a) Recharts — simple, React first" });
  });

  it("Implement Fixes previews the findings and sends them with the instructions", async () => {
    const task = await taskRow(h, PRICING);
    const { page, drawer } = await openTask(PRICING);
    await detailsTab(drawer);
    await drawer.getByRole("button", { name: "Implement Fixes" }).click();
    const dialog = page.getByRole("dialog", { name: "Implement Fixes" });
    await dialog.getByText("Re-run kavi with review findings as context.").waitFor();
    await dialog.getByPlaceholder("e.g., Focus on the auth bug first, skip the styling issues...").fill("Start with the table");
    await shot(page, "tasks-drawer-implement-fixes");
    await dialog.getByRole("button", { name: "Start", exact: true }).click();
    await seeToast(page, "Agent will implement the review findings");
    await dialog.waitFor({ state: "detached" });
    const [call] = await h.callsOf("tasks:implementFindings");
    assert.equal(call!.id, task._id);
    assert.equal(call!.customInstructions, "Start with the table");
    assert.match(String(call!.findings), /^## Pricing page redesign — done/);
  });

  it("deletes a task after confirming and closes the drawer; a failure keeps it open", async () => {
    const task = await taskRow(h, "Add CSV export to the reports page");
    const { page, drawer } = await openTask("Add CSV export");
    await answerConfirmations(page);
    await h.failNext("tasks:deleteTask", "Task is locked");
    await drawer.getByRole("button", { name: "Delete task" }).click();
    await seeToast(page, "Task is locked");
    assert.equal(await drawer.count(), 1);
    await drawer.getByRole("button", { name: "Delete task" }).click();
    await drawer.waitFor({ state: "detached" });
    assert.deepEqual(await h.callsOf("tasks:deleteTask"), [{ id: task._id }, { id: task._id }]);
    assert.equal(
      (await h.rows<Row>("tasks")).some((t) => t._id === task._id),
      false,
    );
  });
});
