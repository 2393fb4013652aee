import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, openTab, seeToast, shot } from "./harness";

// The devices page with its remote-control chat, and the approvals inbox, in
// Chromium against the dev back end.

const h = describeWithHarness();

interface DeviceRow {
  _id: string;
  clientId: string;
  label: string;
  paused?: boolean;
  isPreferred?: boolean;
}
interface TaskRow {
  _id: string;
  title: string;
  status: string;
  targetDeviceId?: string;
  taskType?: string;
}
interface ApprovalRow {
  _id: string;
  organizationId: string;
  title: string;
  status: string;
  responseNote?: string;
  content?: string;
}

async function devicesPage(): Promise<Page> {
  const page = await h.signIn("olivia");
  await openTab(page, "devices");
  await page.getByTestId("page-devices").getByTestId("device-card").first().waitFor();
  return page;
}

const card = (page: Page, clientId: string) => page.locator(`[data-testid="device-card"][data-client-id="${clientId}"]`);

describe("devices page", () => {
  it("pauses, renames and sets the default on a card, and sees each pushed back", async () => {
    const page = await devicesPage();
    await shot(page, "work-devices", { fullPage: true });
    const box = card(page, "build-box");
    await box.getByRole("button", { name: "Pause" }).click();
    await seeToast(page, "Device paused — new tasks skip this Mac");
    await box.getByRole("button", { name: "Resume" }).waitFor();
    assert.equal(await box.getByTestId("device-state").textContent(), "Paused");
    assert.deepEqual(await h.lastCall("devices:togglePause"), { paused: true, clientId: "build-box" });

    await box.getByRole("button", { name: "Rename" }).click();
    const field = box.getByRole("textbox", { name: "Computer name" });
    await field.fill("  Studio box ");
    await field.press("Enter");
    await seeToast(page, "Named “Studio box”");
    await box.getByRole("button", { name: "Studio box", exact: true }).waitFor();
    assert.deepEqual(await h.callsOf("devices:renameDevice"), [{ clientId: "build-box", label: "Studio box" }]);

    await box.getByRole("button", { name: "Set default" }).click();
    await box.getByRole("button", { name: "Default ✓" }).waitFor();
    await card(page, "dev-laptop-olivia").getByRole("button", { name: "Set default" }).waitFor();
    const rows = await h.until(async () => {
      const all = await h.rows<DeviceRow>("devices");
      return all.filter((d) => d.isPreferred).length === 1 && all;
    }, "one preferred computer");
    assert.deepEqual(
      rows.filter((d) => d.isPreferred).map((d) => d.clientId),
      ["build-box"],
    );
    assert.equal(rows.find((d) => d.clientId === "build-box")!.paused, true);
  });

  it("sends a mission to a chosen computer and shows it in flight", async () => {
    const page = await devicesPage();
    const root = page.getByTestId("page-devices");
    await root.getByRole("textbox", { name: "Task" }).fill("Profile the nightly import");
    await root.getByRole("combobox", { name: "Run on" }).selectOption("ci-runner");
    await root.getByRole("button", { name: "🎯 Mission" }).click();
    await root.getByRole("button", { name: "Send" }).click();
    await seeToast(page, "Mission queued");
    assert.deepEqual(await h.lastCall("tasks:create"), {
      title: "Profile the nightly import",
      description: "Profile the nightly import",
      priority: "medium",
      createdBy: "human",
      taskType: "mission",
      targetDeviceId: "ci-runner",
    });
    const row = root.getByTestId("in-flight-task").filter({ hasText: "Profile the nightly import" });
    await row.waitFor();
    assert.match((await row.getByTestId("in-flight-meta").textContent()) ?? "", /unassigned·⏱ just now·→ CI runner/);
    assert.equal(await root.getByRole("textbox", { name: "Task" }).inputValue(), "");
  });

  it("a failed send keeps the text and says why", async () => {
    const page = await devicesPage();
    const root = page.getByTestId("page-devices");
    await root.getByRole("textbox", { name: "Task" }).fill("Keep me");
    await h.failNext("tasks:create", "Task quota reached");
    await root.getByRole("button", { name: "Send" }).click();
    await seeToast(page, "Failed: Task quota reached");
    assert.equal(await root.getByRole("textbox", { name: "Task" }).inputValue(), "Keep me");
  });

  it("a quick command shows via web and the router's answer, whose Start moves the task", async () => {
    // Telegram connected with a few failed deliveries; Slack comes from the seed.
    const [org] = await h.rows<{ _id: string }>("organizations");
    const filters = { approvals: true, escalations: true, errors: true, taskUpdates: true };
    await h.seed("notificationChannels", [
      {
        organizationId: org!._id,
        channel: "telegram",
        enabled: true,
        config: { telegramChatId: "-100200300" },
        filters,
        lastDeliveredAt: Date.now() - 4 * 60_000,
        deliveryErrors: 2,
      },
    ]);
    const slackOn = (await h.rows<{ channel: string; enabled: boolean }>("notificationChannels")).find((c) => c.channel === "slack")?.enabled === true;
    const page = await devicesPage();
    const root = page.getByTestId("page-devices");
    const fold = root.getByRole("button", { name: /Show command bar/ });
    assert.equal(await fold.getAttribute("aria-expanded"), "false");
    await fold.click();
    const chat = root.getByTestId("remote-control-chat");
    await chat.getByRole("button", { name: "Active tasks" }).click();
    const command = chat.getByTestId("chat-command").filter({ hasText: "what tasks are running?" });
    await command.getByText(/via web/).waitFor();
    assert.deepEqual(await h.lastCall("actions/chatCommand:sendFromWeb"), { text: "what tasks are running?" });
    const answer = chat.getByTestId("chat-answer").filter({ hasText: "tasks in flight" }).last();
    await answer.getByRole("button", { name: "Start" }).waitFor();
    await shot(page, "work-devices-chat");
    await answer.getByRole("button", { name: "Start" }).click();
    await answer.getByRole("button", { name: "Complete" }).waitFor();
    const call = await h.nthCall("tasks:updateStatus");
    assert.deepEqual({ ...call, id: undefined }, { id: undefined, status: "in_progress", agentId: "vudezu" });
    await h.until(async () => (await h.rows<TaskRow>("tasks")).find((t) => t._id === call.id)?.status === "in_progress", "the task to be in progress");
    assert.equal(await chat.getByTestId("channel-telegram").getByText("Connected").count(), 1);
    assert.equal(
      await chat
        .getByTestId("channel-slack")
        .getByText(slackOn ? "Connected" : "Disconnected", { exact: true })
        .count(),
      1,
    );
  });
});

async function approvalsPage(): Promise<Page> {
  const page = await h.signIn("olivia");
  await openTab(page, "approvals");
  await page.getByTestId("page-approvals").getByTestId("approval-row").first().waitFor();
  return page;
}
const row = (page: Page, title: string) => page.getByTestId("approval-row").filter({ hasText: title });
async function approvalId(title: string): Promise<string> {
  return (await h.rows<ApprovalRow>("approvals")).find((a) => a.title === title)!._id;
}

describe("approvals inbox", () => {
  it("approves the selected plan steps", async () => {
    const page = await approvalsPage();
    await row(page, "Plan: split the billing tables").click();
    const detail = page.getByTestId("approval-detail");
    await detail.getByTestId("plan-steps").waitFor();
    await detail.getByRole("checkbox", { name: "Step 2" }).uncheck();
    await detail.getByRole("textbox", { name: "Note" }).fill("ship it");
    await shot(page, "work-approvals-plan");
    await detail.getByRole("button", { name: "Approve Selected (3/4)" }).click();
    await seeToast(page, "Approved!");
    await detail.waitFor({ state: "detached" });
    assert.deepEqual(await h.lastCall("approvals:respond"), {
      id: await approvalId("Plan: split the billing tables"),
      status: "approved",
      responseNote: 'Approved steps: 1, 3, 4\nSkipped steps: 2\nUser notes: "ship it"',
    });
    await row(page, "Plan: split the billing tables").waitFor({ state: "detached" });
  });

  it("requests changes with feedback on a plan", async () => {
    const page = await approvalsPage();
    await row(page, "Plan: split the billing tables").click();
    const detail = page.getByTestId("approval-detail");
    await detail.getByRole("button", { name: "Keep Planning" }).click();
    await detail.getByRole("textbox", { name: "Feedback" }).fill("Smaller batches");
    await detail.getByRole("button", { name: "Send Feedback" }).click();
    await seeToast(page, "Changes requested");
    const decided = await h.until(
      async () => (await h.rows<ApprovalRow>("approvals")).find((a) => a.title === "Plan: split the billing tables" && a.status !== "pending"),
      "the plan's decision",
    );
    assert.equal(decided.status, "changes_requested");
    assert.equal(decided.responseNote, 'Approved steps: 1, 2, 3, 4\nUser notes: "Smaller batches"');
  });

  it("edits a deploy and approves the edited version", async () => {
    const page = await approvalsPage();
    await row(page, "Deploy storefront 2026.12.16").click();
    const detail = page.getByTestId("approval-detail");
    await detail.getByTestId("code-view").waitFor();
    await detail.getByRole("button", { name: "Edit" }).click();
    await detail.getByRole("textbox", { name: "Edited content" }).fill("  export const release = { replicas: 2 };  ");
    await detail.getByRole("button", { name: "Save & Approve" }).click();
    await seeToast(page, "Approved with edits!");
    assert.deepEqual(await h.lastCall("approvals:editAndApprove"), {
      id: await approvalId("Deploy storefront 2026.12.16"),
      editedContent: "export const release = { replicas: 2 };",
      responseNote: "Approved with edits",
    });
    const decided = await h.until(
      async () => (await h.rows<ApprovalRow>("approvals")).find((a) => a.title === "Deploy storefront 2026.12.16" && a.status !== "pending"),
      "the deploy's decision",
    );
    assert.equal(decided.content, "export const release = { replicas: 2 };");
  });

  it("answering a request a teammate has just approved shows Already handled", async () => {
    const page = await approvalsPage();
    await row(page, "Buy a load-testing plan").click();
    const detail = page.getByTestId("approval-detail");
    await h.patch("approvals", await approvalId("Buy a load-testing plan"), { status: "approved", respondedBy: "human" });
    // The selected copy stays as it was clicked.
    await detail.getByRole("button", { name: "Approve" }).waitFor();
    await detail.getByRole("button", { name: "Reject" }).click();
    await seeToast(page, "Already handled");
    await detail.waitFor({ state: "detached" });
    assert.equal((await h.rows<ApprovalRow>("approvals")).find((a) => a.title === "Buy a load-testing plan")!.status, "approved");
  });

  it("a failed decision keeps the selection and says why", async () => {
    const page = await approvalsPage();
    await row(page, "Cap the checkout retry delay").click();
    const detail = page.getByTestId("approval-detail");
    await h.failNext("approvals:respond", "Approval store unavailable");
    await detail.getByRole("button", { name: "Approve" }).click();
    await seeToast(page, "Action failed: Approval store unavailable");
    await detail.getByRole("button", { name: "Approve" }).waitFor();
    assert.equal((await h.rows<ApprovalRow>("approvals")).find((a) => a.title === "Cap the checkout retry delay")!.status, "pending");
  });

  it("shows a diff as its line table", async () => {
    const page = await approvalsPage();
    await row(page, "Cap the checkout retry delay").click();
    const diff = page.getByTestId("approval-detail").getByTestId("diff-view");
    await diff.getByTestId("diff-file").getByText("src/checkout/retry.ts").waitFor();
    const cells = await diff
      .locator("tr")
      .evaluateAll((trs) => trs.map((tr) => [tr.getAttribute("data-type"), ...[...tr.querySelectorAll("td")].map((td) => td.textContent)]));
    assert.deepEqual(cells.slice(0, 4), [
      ["context", "10", "10", " ", "  const base = 200;"],
      ["remove", "11", "", "−", "  const delay = base * attempt;"],
      ["add", "", "11", "+", "  const capped = Math.min(attempt, 6);"],
      ["add", "", "12", "+", "  const delay = base * 2 ** capped;"],
    ]);
    assert.equal(await diff.getByTestId("diff-file").textContent(), "src/checkout/retry.ts+3-1");
    await shot(page, "work-approvals-diff");
  });
});
