import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Locator, Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, NO_DRUVO_INVOKE, seeToast, settledBox, shot, shownTab } from "./harness";

// The agent strip and panel, the activity feed, the approvals banner and the
// run cards of the selected task, in the desktop client's window (Chromium
// with the desktop bridge) against the dev back end.

const h = describeWithHarness();

type Row = Record<string, unknown> & { _id: string };

async function dashboard(): Promise<Page> {
  const { page } = await h.signInDesktop("olivia", { path: "/dashboard" });
  await shownTab(page, "dashboard");
  await page.getByTestId("task-card").first().waitFor();
  return page;
}

/** Opens a task in the board's panel with a short press. */
async function openTask(page: Page, title: string) {
  await page.getByPlaceholder("Search tasks...").fill(title);
  // The board has applied the search once no other card is left; the card
  // still moves until then.
  await page.waitForFunction((t) => [...document.querySelectorAll('[data-testid="task-card"]')].every((c) => c.textContent?.includes(t)), title);
  const card = page.locator('[data-testid="task-card"]', { hasText: title });
  await settledBox(card);
  // Pressed clear of the card's badges and buttons, once the card stands still there.
  await card.click({ position: { x: 30, y: 20 } });
  const panel = page.getByTestId("board-open-task");
  // The drawer's header names its task whichever tab the drawer opens on.
  await panel.getByTestId("drawer-title").getByText(title, { exact: true }).waitFor();
  return panel;
}

/** The drawer's Chat tab, where the task's question and plan wait for a person. */
async function chatTab(panel: Locator) {
  await panel.getByRole("tab", { name: "Chat" }).click();
  return panel;
}

const desktop = { skip: druvoInvokePath() === null ? NO_DRUVO_INVOKE : false };

describe("agents around the board", desktop, () => {
  it("opens an agent from the strip, pauses it and approves one of its approvals", async () => {
    const page = await dashboard();
    const chip = page.locator('[data-testid="agent-chip"][data-agent-id="kavi"]');
    assert.equal(await chip.getByTestId("status-dot").getAttribute("data-tone"), "amber");
    await chip.click();
    const panel = page.getByTestId("agent-detail-panel");
    await panel.getByText("Task: Migrate settings page to the new API").waitFor();
    await panel.getByRole("button", { name: "Pause Agent" }).click();
    await panel.getByRole("button", { name: "Resume Agent" }).waitFor();
    await page.locator('[data-testid="agent-chip"][data-agent-id="kavi"] [data-tone="grey"]').waitFor();
    const first = panel.getByTestId("agent-approval").first();
    const title = (await first.locator("span").first().textContent())!;
    const before = await panel.getByTestId("agent-approval").count();
    await first.getByRole("button", { name: "Approve" }).click();
    await page.waitForFunction((n) => document.querySelectorAll('[data-testid="agent-approval"]').length === n, before - 1);
    await shot(page, "tasks-agents-panel");
    const approved = await h.until(
      async () => (await h.rows<Row>("approvals")).find((a) => a.title === title && a.status === "approved"),
      "the approval stored as approved",
    );
    assert.deepEqual(await h.callsOf("agents:updateStatus"), [{ agentId: "kavi", status: "offline" }]);
    assert.deepEqual(await h.callsOf("approvals:approve"), [{ id: approved._id, approvedBy: "human" }]);
    // The approved row took the focus with it; Escape reaches the dialog from inside it.
    await panel.getByPlaceholder("Search logs...").focus();
    await page.keyboard.press("Escape");
    await panel.waitFor({ state: "detached" });
  });

  it("a failed pause names the failure and the agent stays busy", async () => {
    const page = await dashboard();
    await page.locator('[data-testid="agent-chip"][data-agent-id="kavi"]').click();
    await h.failNext("agents:updateStatus", "Agent is mid-deploy");
    await page.getByTestId("agent-detail-panel").getByRole("button", { name: "Pause Agent" }).click();
    await seeToast(page, "Agent is mid-deploy");
    assert.equal(await page.getByTestId("agent-detail-panel").getByRole("button", { name: "Pause Agent" }).count(), 1);
  });

  it("opens an activity row and copies its execution block", async () => {
    const page = await dashboard();
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    const row = page.locator('[data-testid="activity-row"]', { hasText: "ran the test suite" });
    await row.click();
    const details = row.getByTestId("activity-details");
    await details.getByText("3 lines").waitFor();
    await details.getByRole("button", { name: "▶ 3 lines" }).click();
    await details.getByTitle("Copy to clipboard").click();
    await details.getByText("✓ Copied").waitFor();
    await shot(page, "tasks-agents-activity");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "$ npm test\n> 212 passed\n> 0 failed");
    assert.equal(await row.getByTestId("activity-toggle").getAttribute("aria-expanded"), "true", "the block's buttons leave the row open");
  });

  it("the banner names the most urgent approval and stays away after Dismiss until more arrive", async () => {
    const page = await dashboard();
    const banner = page.getByTestId("pending-approvals-banner");
    await banner.getByText("Deploy: Deploy the hotfix for checkout").waitFor();
    assert.equal(await banner.getAttribute("data-hue"), "red");
    await shot(page, "tasks-agents-banner");
    await banner.getByTitle("Dismiss").click();
    await banner.waitFor({ state: "detached" });
    const [pending] = (await h.rows<Row>("approvals")).filter((a) => a.status === "pending");
    await h.seed("approvals", [
      { organizationId: pending!.organizationId, type: "pr", priority: "low", status: "pending", title: "One more", createdAt: Date.now() },
    ]);
    await banner.waitFor();
    await banner.getByRole("button", { name: "Review" }).click();
    await shownTab(page, "approvals");
  });
});

describe("the selected task's run", desktop, () => {
  it("approves a task's plan and the card follows the pushed decision", async () => {
    const page = await dashboard();
    const panel = await chatTab(await openTask(page, "Track usage for billing"));
    const card = panel.getByTestId("plan-approval-card");
    await card.getByText("Awaiting your approval").waitFor();
    await shot(page, "tasks-agents-plan");
    await card.getByRole("button", { name: "✅ Approve & run implement" }).click();
    await seeToast(page, "Plan approved — execution resuming");
    await card.getByTestId("plan-state").getByText("approved").waitFor();
    const pending = await h.callsOf("approvals:respond");
    assert.equal(pending.length, 1);
    assert.deepEqual(Object.keys(pending[0]!).sort(), ["id", "status"]);
    assert.equal(pending[0]!.status, "approved");
  });

  it("a failed rejection keeps the feedback and the plan pending", async () => {
    const page = await dashboard();
    const panel = await chatTab(await openTask(page, "Track usage for billing"));
    const card = panel.getByTestId("plan-approval-card");
    await card.getByRole("button", { name: "🙅 Reject & rewrite" }).click();
    await card.getByLabel("What should the agent do differently?").fill("Sum on write");
    await h.failNext("approvals:respond", "The plan was withdrawn");
    await card.getByRole("button", { name: "Reject with feedback" }).click();
    await seeToast(page, "The plan was withdrawn");
    assert.equal(await card.getByLabel("What should the agent do differently?").inputValue(), "Sum on write");
    assert.equal(await card.getByTestId("plan-state").textContent(), "Awaiting your approval");
  });

  it("answers the agent's question and the card goes once the question is cleared", async () => {
    const page = await dashboard();
    const panel = await chatTab(await openTask(page, "Choose the export format"));
    const card = panel.getByTestId("agent-question-card");
    await card.getByText("Should the export be CSV or XLSX?").waitFor();
    await card.getByPlaceholder("Type your answer…").fill(" CSV please ");
    await card.getByRole("button", { name: "Answer & resume" }).click();
    await card.waitFor({ state: "detached" });
    const [task] = (await h.rows<Row>("tasks")).filter((t) => t.title === "Choose the export format");
    assert.deepEqual(
      (await h.calls()).filter((c) => c.kind === "mutation").map((c) => [c.path, c.args]),
      [
        ["messages:send", { taskId: task!._id, fromAgentId: "human", content: "CSV please" }],
        ["tasks:clearPendingQuestion", { taskId: task!._id }],
      ],
    );
  });

  it("re-routes a task waiting for the paused computer", async () => {
    const page = await dashboard();
    const panel = await openTask(page, "Rebuild the Windows installer");
    const banner = panel.getByTestId("device-wait-banner");
    await banner.getByText("(paused)").waitFor();
    assert.match((await banner.textContent())!, /Waiting for Mia's desktop \(paused\) — no free executor will claim this task until that machine is live\./);
    await shot(page, "tasks-agents-device-wait");
    await banner.getByRole("button", { name: "Run on any free computer" }).click();
    await banner.waitFor({ state: "detached" });
    await seeToast(page, "Task will run on any free computer");
    const [task] = (await h.rows<Row>("tasks")).filter((t) => t.title === "Rebuild the Windows installer");
    assert.deepEqual(await h.callsOf("tasks:update"), [{ id: task!._id, targetDeviceId: "any" }]);
  });
});
