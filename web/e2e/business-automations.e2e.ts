import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, druvoInvokePath, NO_DRUVO_INVOKE, openTab, shot, toast } from "./harness";
import { answerConfirmations } from "./confirmations";

// The automations page, the skill library and the growth campaigns page in
// Chromium against the dev back end.

const h = describeWithHarness();

async function open(tab: string, who: "mia" | "adam" = "mia"): Promise<Page> {
  const page = await h.signIn(who);
  await openTab(page, tab);
  await page.getByTestId(`page-${tab}`).waitFor();
  return page;
}

const writes = async (path: string) => (await h.calls(path)).filter((c) => c.kind !== "query").map((c) => c.args);

describe("automations page", () => {
  it("creates, edits, switches, runs and deletes an automation", async () => {
    const page = await open("automations");
    await page.getByTestId("automation").filter({ hasText: "Daily standup summary" }).waitFor();
    await shot(page, "automations-list");

    await page.getByRole("button", { name: "New Automation" }).click();
    await page.getByPlaceholder("e.g. Weekly metrics report").fill("Friday metrics");
    await page.getByLabel("Schedule", { exact: true }).selectOption("weekly:friday:09:00");
    await page.getByLabel("Agent (optional)").selectOption("kavi");
    await page.getByPlaceholder("e.g. Generate weekly metrics report").fill("Compile the metrics");
    await shot(page, "automations-form");
    await page.getByRole("button", { name: "Create Automation" }).click();
    const row = page.getByTestId("automation").filter({ hasText: "Friday metrics" });
    await row.getByText("Every Friday at 9 AM → Create Task · Kavi").waitFor();
    assert.deepEqual(await writes("automations:create"), [
      {
        name: "Friday metrics",
        enabled: true,
        trigger: { type: "schedule", schedule: "weekly:friday:09:00" },
        action: { type: "create_task", agentId: "kavi", taskTitle: "Compile the metrics" },
      },
    ]);

    await row.getByTitle("Edit").click();
    await page.getByRole("button", { name: "Event", exact: true }).click();
    await page.getByLabel("Event", { exact: true }).selectOption("ticket_opened");
    await page.getByRole("button", { name: "Update" }).click();
    await row.getByText("On: Support ticket opened → Create Task · Kavi").waitFor();

    await row.getByTitle("Disable").click();
    await row.getByTitle("Enable").waitFor();
    assert.equal(await row.getAttribute("data-enabled"), "false");

    await row.getByTitle("Run now").click();
    await row.getByTestId("automation-runs").getByText("1 run", { exact: true }).waitFor();
    assert.match((await row.getByTestId("automation-runs").textContent()) ?? "", /^Ran \d+s ago1 run$/);
    await shot(page, "automations-ran");

    const questions = await answerConfirmations(page);
    await row.getByTitle("Delete").click();
    await row.waitFor({ state: "detached" });
    assert.deepEqual(await questions(), ["Delete this automation?"]);
    const [removed] = await writes("automations:remove");
    assert.ok(removed && typeof (removed as { id?: string }).id === "string");
  });

  it("keeps the form and says why when saving fails", async () => {
    const page = await open("automations");
    await page.getByRole("button", { name: "New Automation" }).click();
    await page.getByPlaceholder("e.g. Weekly metrics report").fill("Doomed");
    await h.failNext("automations:create", "Automation limit reached");
    await page.getByRole("button", { name: "Create Automation" }).click();
    await toast(page, "Automation limit reached").waitFor();
    assert.equal(await page.getByPlaceholder("e.g. Weekly metrics report").inputValue(), "Doomed");
    assert.equal(await page.getByTestId("automation").filter({ hasText: "Doomed" }).count(), 0);
    assert.equal(await page.getByTestId("superagent-cron").count(), 0);
  });
});

describe("skill library", () => {
  const card = (page: Page, slug: string) => page.locator(`[data-testid="skill-card"][data-slug="${slug}"]`);

  it("narrows the catalog by search", async () => {
    const page = await open("skills");
    await card(page, "github-mcp").waitFor();
    await shot(page, "skills-library");
    await page.getByRole("button", { name: /Proposed by your agents/ }).click();
    await card(page, "sentry-triage").waitFor();
    await page.getByTitle("Toggle theme").click();
    await h.until(() => page.evaluate(() => !document.documentElement.classList.contains("dark")), "the light theme");
    await card(page, "sentry-triage").scrollIntoViewIfNeeded();
    await shot(page, "skills-library-light");
    await page.getByPlaceholder("Search skills…").fill("invoices");
    await card(page, "github-mcp").waitFor({ state: "detached" });
    await card(page, "invoice-parser").waitFor();
    const asked = (await h.calls("skills:list")).map((c) => c.args);
    assert.deepEqual(asked.at(-1), { search: "invoices" });
    assert.ok(!asked.some((a) => JSON.stringify(a) === '{"search":"i"}'), "only the settled text is sent");
  });

  it("installs an MCP server skill after showing its command, creates its agent and shows the link", async () => {
    const page = await open("skills");
    await card(page, "github-mcp").getByRole("button", { name: "Install", exact: true }).click();
    const confirm = page.getByTestId("mcp-confirm");
    await confirm.getByTestId("mcp-command").getByText("npx", { exact: true }).waitFor();
    assert.equal(await confirm.getByTestId("mcp-args").textContent(), '"-y""@modelcontextprotocol/server-github"');
    await shot(page, "skills-mcp-confirm");
    await confirm.getByRole("button", { name: "Install and add server" }).click();

    const dialog = page.getByTestId("create-agent");
    await dialog.getByText("GitHub MCP installed").waitFor();
    assert.equal(await dialog.getByPlaceholder("e.g. pdf-agent").inputValue(), "github-mcp");
    await shot(page, "skills-create-agent");
    await dialog.getByRole("button", { name: "Create Agent" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual(await writes("settings:addMCPServer"), [
      { server: { id: "github-mcp", name: "GitHub MCP", command: "npx", args: ["-y", "@modelcontextprotocol/server-github"], enabled: true } },
    ]);
    const agents = await h.rows<{ agentId: string; capabilities: string[] }>("agents");
    assert.deepEqual(agents.find((a) => a.agentId === "github-mcp")?.capabilities, ["git", "code", "issues", "review", "ci"]);

    await card(page, "github-mcp").click();
    await page.getByTestId("skill-detail").getByText("Linked agent: github-mcp").waitFor();
    await shot(page, "skills-detail-linked");
  });

  it("cancelling the MCP confirmation installs nothing; a bundle installs with its banner", async () => {
    const page = await open("skills");
    await card(page, "postgres-mcp").getByRole("button", { name: "Install", exact: true }).click();
    await page
      .getByTestId("mcp-source")
      .getByText(/Not an official source/)
      .waitFor();
    await page.getByTestId("mcp-confirm").getByRole("button", { name: "Cancel" }).click();
    assert.deepEqual(await writes("skills:install"), []);

    const bundle = page.getByTestId("bundle-card").filter({ hasText: "Developer stack" });
    await bundle.getByRole("button", { name: "Install bundle" }).click();
    await page.getByRole("status").getByText("Installed 3 skills from Developer stack").waitFor();
    await bundle.getByText("3 ON").waitFor();
    assert.equal(await page.getByTestId("bundle-card").filter({ hasText: "Sales pack" }).getByRole("button", { name: "Install bundle" }).isDisabled(), true);
    await shot(page, "skills-bundle-banner");
    await bundle.scrollIntoViewIfNeeded();
    await shot(page, "skills-bundle-installed");
  });
});

describe("growth campaigns page", () => {
  const campaign = (page: Page, name: string) => page.getByTestId("campaign").filter({ hasText: name });

  it("passes the terms gate, creates a draft, activates it, and approves a waiting action from a feed", async () => {
    const page = await open("campaigns");
    await campaign(page, "Founders on Reddit").waitFor();
    await shot(page, "growth-list");
    await page.getByRole("button", { name: "+ New campaign" }).click();
    await page.getByTestId("growth-tos-gate").waitFor();
    await shot(page, "growth-gate");
    await page.getByLabel("I understand and accept responsibility for ToS compliance on the accounts I use.").check();
    await page.getByRole("button", { name: "I understand — continue" }).click();
    await page.getByPlaceholder("Promote Druvo to SaaS founders").fill("Spring launch");
    await page.getByPlaceholder(/multi-agent command center/).fill("Show founders the fleet view");
    await page.getByRole("button", { name: "linkedin", exact: true }).click();
    await page.getByPlaceholder("r/SaaS, r/startups, r/Entrepreneur").fill(" r/SaaS , ,r/startups");
    await page.getByRole("button", { name: "Northwind LinkedIn · linkedin_company" }).click();
    await page.getByRole("button", { name: "Create campaign (starts as draft)" }).click();
    const made = campaign(page, "Spring launch");
    await made.getByText("draft", { exact: true }).waitFor();
    const [sent] = (await writes("growthCampaigns:createCampaign")) as Array<Record<string, unknown>>;
    assert.deepEqual(
      { ...sent, accountIds: (sent!.accountIds as string[]).length },
      {
        name: "Spring launch",
        objective: "Show founders the fleet view",
        platforms: ["reddit", "linkedin"],
        targets: ["r/SaaS", "r/startups"],
        accountIds: 1,
        guardrails: { budgetUsd: 50, requireApproval: true },
      },
    );

    await made.getByRole("button", { name: "▶ Activate" }).click();
    await made.getByText("active", { exact: true }).waitFor();

    const seeded = campaign(page, "Founders on Reddit");
    await seeded.getByRole("button", { name: "View feed" }).click();
    const waiting = seeded.getByTestId("growth-action").filter({ hasText: "awaiting_approval" }).filter({ hasText: "reply" });
    await waiting.getByText("spends ~$0.07").waitFor();
    await seeded.getByTestId("growth-action").filter({ hasText: "crosspost" }).getByText("spends ~$0.05").waitFor();
    await seeded.getByTestId("action-result").getByText("javascript:alert(1)").waitFor();
    assert.equal(await seeded.getByTestId("action-result").getByRole("link").count(), 0);
    assert.equal(await seeded.getByTestId("campaign-stats").getByRole("link").count(), 0);
    await shot(page, "growth-feed", { fullPage: true });
    await waiting.getByRole("button", { name: "Approve" }).click();
    await seeded.getByTestId("growth-action").filter({ hasText: "reply" }).filter({ hasText: "queued" }).first().waitFor();
    const [decided] = (await writes("growthCampaigns:decideAction")) as Array<{ approve: boolean }>;
    assert.equal(decided?.approve, true);
  });

  it("turns the kill switch on and off, and saves an account's karma and age", async () => {
    const page = await open("campaigns");
    const kill = page.getByTitle("Instantly pause ALL campaigns");
    await kill.click();
    await page.getByText("🛑 Global kill-switch is ON — no campaign will post or reply until you resume.").waitFor();
    await shot(page, "growth-kill-switch");
    await kill.click();
    await page.getByText("🛑 Global kill-switch is ON").waitFor({ state: "detached" });
    assert.deepEqual(await writes("growthGuardrails:setKillSwitch"), [{ on: true }, { on: false }]);

    const account = page.getByTestId("account-health").filter({ hasText: "Growth X" });
    await account.getByText("⚠ not warmed").waitFor();
    await account.getByLabel("karma of Growth X").fill("75");
    await account.getByLabel("age (days) of Growth X").fill("45");
    await account.getByRole("button", { name: "Save" }).click();
    await account.getByText("⚠ not warmed").waitFor({ state: "detached" });
    const saved = (await writes("growthGuardrails:setAccountWarmup")) as Array<Record<string, unknown>>;
    assert.deepEqual(
      saved.map(({ karma, accountAgeDays }) => ({ karma, accountAgeDays })),
      [{ karma: 75, accountAgeDays: 45 }],
    );
  });

  it("shows a failed activation and leaves the campaign as it was", async () => {
    const page = await open("campaigns");
    const draft = campaign(page, "LinkedIn launch draft");
    await h.failNext("growthCampaigns:setCampaignStatus", "Connect a LinkedIn account first");
    await draft.getByRole("button", { name: "▶ Activate" }).click();
    await toast(page, "Connect a LinkedIn account first").waitFor();
    assert.equal(await draft.getAttribute("data-status"), "draft");
  });
});

describe("local runtime sections in the desktop", { skip: druvoInvokePath() === null ? NO_DRUVO_INVOKE : false }, () => {
  it("asks the runtime once per page and hides both sections when it refuses", async () => {
    const [org] = await h.rows<{ _id: string }>("organizations");
    await h.patch("organizations", org!._id, { superagentEnabled: true });
    const { page, bridge } = await h.signInDesktop("mia");
    const execs = () => bridge.calls.filter((c) => c.cmd === "superagent_exec").map((c) => (c.args as { args: string[] }).args.join(" "));
    const settled = async (n: number) => {
      await h.until(() => execs().length >= n, `${n} runtime commands`);
      // A fixed wait: what is checked next is that no further command came.
      await page.waitForTimeout(500);
    };

    await openTab(page, "automations");
    await page.getByTestId("automation").first().waitFor();
    await settled(2);
    assert.deepEqual(execs().sort(), ["cron list", "cron status"]);
    assert.equal(await page.getByText("Loading Duvoviride cron jobs…").count(), 0);
    assert.equal(await page.getByTestId("superagent-cron").count(), 0);

    await openTab(page, "skills");
    await page.getByTestId("skill-card").first().waitFor();
    await settled(3);
    assert.deepEqual(execs().slice(2), ["skills list"]);
    assert.equal(await page.getByText("Loading Hermes-installed skills…").count(), 0);
    assert.equal(await page.getByTestId("superagent-skills").count(), 0);
    await page.getByText("Local runtime").scrollIntoViewIfNeeded();
    await shot(page, "skills-desktop-runtime-hidden");
  });
});
