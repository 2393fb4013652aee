import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { answerConfirmations } from "./confirmations";
import { describeWithHarness, shot } from "./harness";
import { assertSecretKept, recordConsole } from "./secretLeaks";

// The settings tabs "Workspace" (Git settings and the brand), "System"
// (mobile access tokens) and "Automation" (scheduled reports) in Chromium
// against the dev back end. The local executor is stubbed: its health check
// answers nothing.

const h = describeWithHarness();

async function open(tab: string, heading: string): Promise<Page> {
  const page = await h.signIn("olivia");
  await page.route("http://localhost:3212/**", (route) => route.fulfill({ status: 503, body: "" }));
  await page.goto(`/settings/${tab}`);
  await page.getByRole("heading", { name: heading }).waitFor();
  return page;
}

/** Every call of `path` so far, once there is one. */
async function waitForCalls(path: string): Promise<Array<Record<string, unknown>>> {
  return h.until(async () => {
    const found = await h.callsOf(path);
    return found.length > 0 && found;
  }, `a call of ${path}`);
}

interface ReportRow {
  _id: string;
  organizationId: string;
  name: string;
}

describe("the Workspace tab", () => {
  it("saves a GitHub token: the message, the stored flag, an empty field, and the token nowhere on the page", async () => {
    const page = await open("workspace", "Git Configuration");
    await page.getByText("Current: github (GitHub token set)").waitFor();
    const field = page.getByLabel("GitHub Personal Access Token");
    assert.equal(await field.getAttribute("placeholder"), "Token is set (enter new to change)");
    await field.fill("ghp_e2eSecretToken123");
    await page.getByRole("button", { name: "Show" }).click();
    await page.getByRole("button", { name: "Save Git Settings" }).click();
    await page.getByRole("status").filter({ hasText: "Git settings saved!" }).waitFor();
    await page.getByText("Current: github (GitHub token set)").waitFor();
    assert.equal(await field.inputValue(), "");
    assert.equal(await field.getAttribute("type"), "password");
    const [sent] = await waitForCalls("settings:updateGitConfig");
    assert.deepEqual(sent, { provider: "github", githubToken: "ghp_e2eSecretToken123", defaultBranch: "main", autoCreatePR: true, autoPush: true });
    assert.ok(!(await page.content()).includes("ghp_e2eSecretToken123"), "the token is nowhere on the page");
    await shot(page, "settings-workspace", { fullPage: true });
  });

  it("a failed Git save shows the service's words and keeps the typed token", async () => {
    const page = await open("workspace", "Git Configuration");
    await page
      .getByRole("group", { name: "Git Provider" })
      .getByRole("button", { name: /^GitLab/ })
      .click();
    await page.getByLabel("GitLab Personal Access Token").fill("glpat-e2e");
    await h.failNext("settings:updateGitConfig", "Git settings are locked");
    await page.getByRole("button", { name: "Save Git Settings" }).click();
    await page.getByRole("alert").filter({ hasText: "Git settings are locked" }).waitFor();
    assert.equal(await page.getByLabel("GitLab Personal Access Token").inputValue(), "glpat-e2e");
  });

  it("a refused save whose message repeats the typed token leaves it in no console line, toast or other call", async () => {
    const page = await h.signIn("olivia");
    await page.route("http://localhost:3212/**", (route) => route.fulfill({ status: 503, body: "" }));
    const lines = recordConsole(page);
    await page.goto("/settings/workspace");
    await page.getByRole("heading", { name: "Git Configuration" }).waitFor();
    await page.getByLabel("GitHub Personal Access Token").fill("ghp_e2eRefusedToken789");
    await h.failNext("settings:updateGitConfig", "Token ghp_e2eRefusedToken789 was refused by the host");
    await page.getByRole("button", { name: "Save Git Settings" }).click();
    await page.getByRole("alert").filter({ hasText: "Token •••• was refused by the host" }).waitFor();
    // Another tab's calls come after the refusal.
    await page.getByRole("navigation", { name: "Settings sections" }).getByRole("button", { name: "AI & Models", exact: true }).click();
    await page.getByRole("heading", { name: "Execution Engine" }).waitFor();
    await assertSecretKept(h, page, lines, "settings:updateGitConfig", "ghp_e2eRefusedToken789");
  });

  it("the brand's new colour and texts survive a reload; the stored tone is sent back", async () => {
    const page = await open("workspace", "Custom Branding");
    const hex = page.getByLabel("Brand accent color, as hex");
    assert.equal(await hex.inputValue(), "#6366f1");
    await page.getByLabel("Brand Voice").fill("Warm and exact.");
    await hex.fill("#0EA5E9");
    assert.equal(await page.getByLabel("Brand accent color", { exact: true }).inputValue(), "#0ea5e9");
    await page.getByRole("button", { name: "Save Brand Voice" }).click();
    await page.locator(".workspace-brand-status").filter({ hasText: "Brand voice saved!" }).waitFor();
    const [sent] = await waitForCalls("settings:updateBrandConfig");
    assert.equal(sent!.brandTone, "playful");
    assert.equal(sent!.brandVoice, "Warm and exact.");
    assert.equal(sent!.brandAccentColor, "#0EA5E9");
    await shot(page, "settings-workspace-brand");

    await page.reload();
    await page.getByRole("heading", { name: "Custom Branding" }).waitFor();
    await h.until(async () => (await hex.inputValue()) === "#0EA5E9", "the colour field to show the picked colour");
    assert.equal(await hex.inputValue(), "#0EA5E9");
    assert.equal(await page.getByLabel("Brand Voice").inputValue(), "Warm and exact.");
  });
});

describe("the System tab: mobile access", () => {
  it("a generated token shows once, Copy puts it on the clipboard, dismissing removes it; the list shows its prefix", async () => {
    const page = await open("system", "Mobile Access");
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: h.ui.url });
    await page.getByText("Test device").waitFor();
    await page.getByLabel("Device label").fill("  e2e phone ");
    await page.getByLabel("Device label").press("Enter");
    const box = page.getByRole("region", { name: "New token" });
    await box.waitFor();
    const token = (await box.getByTestId("new-mobile-token").textContent())!;
    assert.match(token, /^dvm_[A-Za-z0-9_-]{40,}$/);
    assert.deepEqual(await h.callsOf("mobileAuth:createToken"), [{ label: "e2e phone" }]);
    await box.getByRole("button", { name: "Copy" }).click();
    await box.getByRole("button", { name: "Copied ✓" }).waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), token);
    await shot(page, "settings-mobile-token");

    await page.getByRole("button", { name: "I've saved it — dismiss" }).click();
    const active = page.getByRole("list", { name: "Active tokens" });
    await active.getByText(`${token.slice(0, 12)}…`).waitFor();
    assert.ok(!(await page.content()).includes(token), "the token is gone from the page");
    const stored = await h.rows<Record<string, unknown>>("mobileTokens");
    assert.ok(!JSON.stringify(stored).includes(token), "the back end keeps no plaintext");
  });

  it("revoking after the browser's question moves the token to the revoked section", async () => {
    const page = await open("system", "Mobile Access");
    const asked = await answerConfirmations(page);
    const active = page.getByRole("list", { name: "Active tokens" });
    await active.getByRole("button", { name: "Revoke" }).click();
    await page.getByText("No active tokens yet — generate one above to use the iOS app.").waitFor();
    assert.deepEqual(await asked(), ['Revoke "Test device"? Any device using this token will lose access immediately.']);
    await page.getByText("Revoked (2)").click();
    await page.getByRole("list", { name: "Revoked tokens" }).getByText("Test device").waitFor();
    await page.getByText("API base + example call").click();
    await page.getByText("Authorization: Bearer dvm_…").waitFor();
    await shot(page, "settings-mobile-revoked", { fullPage: true });
  });
});

describe("the Automation tab: scheduled reports", () => {
  it("a quick-start card creates a report and the examples go", async () => {
    const seeded = await h.rows<ReportRow>("scheduledReports");
    for (const r of seeded) await h.patch("scheduledReports", r._id, { organizationId: "elsewhere" });
    const page = await open("automation", "Scheduled Reports");
    await page.getByText("No scheduled reports yet.").waitFor();
    await shot(page, "settings-reports-empty", { fullPage: true });
    await page.getByRole("button", { name: /Weekly Competitive Analysis/ }).click();
    await page.getByRole("listitem", { name: "Weekly Competitive Analysis" }).waitFor();
    assert.equal(await page.getByText("Quick-start examples").count(), 0);
    assert.deepEqual(await h.callsOf("scheduledReports:create"), [
      {
        name: "Weekly Competitive Analysis",
        prompt: "What are the latest updates from competitors? Summarize any new features, pricing changes, or market movements relevant to us.",
        schedule: "weekly:friday:15:00",
        deliveryChannel: "telegram",
      },
    ]);
  });

  it("a report created, edited and paused reaches the back end with the exact arguments; Run now shows the pushed result", async () => {
    const page = await open("automation", "Scheduled Reports");
    await page.getByRole("button", { name: "+ New Report" }).click();
    const form = page.getByRole("form", { name: "Scheduled report" });
    await form.getByLabel("Report name").fill("Churn Watch");
    await form.getByLabel("Report prompt").fill("Which accounts look likely to churn?");
    await form.getByLabel("Day").selectOption("thursday");
    await form.getByLabel("Hour").selectOption("14");
    await form.getByLabel("Minute").selectOption("15");
    await form.getByRole("button", { name: "Save Report" }).click();
    const row = page.getByRole("listitem", { name: "Churn Watch" });
    await row.getByText("Every Thursday at 14:15 · 💬 Slack").waitFor();
    const [created] = await waitForCalls("scheduledReports:create");
    assert.deepEqual(created, {
      name: "Churn Watch",
      prompt: "Which accounts look likely to churn?",
      schedule: "weekly:thursday:14:15",
      deliveryChannel: "slack",
    });

    await row.getByRole("button", { name: "Edit" }).click();
    await page.getByRole("form", { name: "Scheduled report" }).getByRole("button", { name: "Daily" }).click();
    await page
      .getByRole("form", { name: "Scheduled report" })
      .getByRole("button", { name: /Telegram/ })
      .click();
    await page.getByRole("form", { name: "Scheduled report" }).getByRole("button", { name: "Save Report" }).click();
    await row.getByText("Daily at 14:15 · ✈️ Telegram").waitFor();
    const id = (await h.rows<ReportRow>("scheduledReports")).find((r) => r.name === "Churn Watch")!._id;
    assert.deepEqual(await waitForCalls("scheduledReports:update"), [
      { id, name: "Churn Watch", prompt: "Which accounts look likely to churn?", schedule: "daily:14:15", deliveryChannel: "telegram" },
    ]);

    await row.getByRole("switch", { name: "Disable Churn Watch" }).click();
    await row.getByText("Paused").waitFor();
    assert.deepEqual(await waitForCalls("scheduledReports:toggle"), [{ id }]);

    await row.getByRole("button", { name: "Run now" }).click();
    await row.getByRole("button", { name: "Running..." }).waitFor();
    await row.getByText("Last run OK").waitFor();
    await row.getByRole("button", { name: "View last result" }).click();
    await row.getByText("Answered from the knowledge base: Which accounts look likely to churn?").waitFor();
    await row.getByText(/^Last Result \(just now\)$/).waitFor();
    assert.deepEqual(await h.callsOf("actions/runScheduledReports:runReportNow"), [{ reportId: id }]);
    await shot(page, "settings-reports", { fullPage: true });
  });

  it("a planned failure of create shows the toast and keeps the form; a failing run shows its error", async () => {
    const page = await open("automation", "Scheduled Reports");
    await page.getByRole("button", { name: "+ New Report" }).click();
    const form = page.getByRole("form", { name: "Scheduled report" });
    await form.getByLabel("Report name").fill("Will fail");
    await form.getByLabel("Report prompt").fill("Anything?");
    await h.failNext("scheduledReports:create", "Report limit reached for this plan");
    await form.getByRole("button", { name: "Save Report" }).click();
    await page.locator("[data-sonner-toast]").filter({ hasText: "Report limit reached for this plan" }).waitFor();
    assert.equal(await form.getByLabel("Report name").inputValue(), "Will fail");
    assert.equal(await form.getByLabel("Report prompt").inputValue(), "Anything?");
    await shot(page, "settings-reports-form");

    await form.getByRole("button", { name: "Cancel" }).click();
    const recap = page.getByRole("listitem", { name: "Ops Incident Recap" });
    await recap.getByRole("button", { name: "Run now" }).click();
    await page.locator("[data-sonner-toast]").filter({ hasText: "Telegram chat not found" }).waitFor();
    await recap.getByRole("button", { name: "Run now" }).waitFor();
    await recap.getByRole("button", { name: "View last result" }).click();
    await recap.getByText("Last Error").waitFor();
    await shot(page, "settings-reports-failed");
  });
});
