import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, shot } from "./harness";

// The integrations hub on the settings tab "Integrations", in Chromium
// against the dev back end: a key connection, an OAuth connection through
// the popup (answered by a route standing in for the hosted app) and the
// connected-only switch across a reload.

const h = describeWithHarness();

async function openHub(page: Page): Promise<void> {
  await page.goto("/settings/integrations");
  await page.getByTestId("integrations-hub").getByRole("heading", { name: "Integrations" }).waitFor();
  await page.getByTestId("hub-card-deep-stripe").waitFor();
}

const card = (page: Page, source: "deep" | "long-tail", id: string) => page.getByTestId(`hub-card-${source}-${id}`);
const writes = async () => (await h.calls()).filter((c) => c.kind !== "query" && !c.path.startsWith("auth:")).map((c) => [c.path, c.args]);

describe("the integrations hub", () => {
  it("connects Stripe by key: meta, then the key; connected from the push and the key gone from the page", async () => {
    const page = await h.signIn("adam");
    await openHub(page);
    await card(page, "deep", "stripe").getByRole("button", { name: "Connect" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel("STRIPE_SECRET_KEY").fill("sk_test_e2e_secret_0042");
    await shot(page, "settings-integrations-dialog");
    await dialog.getByRole("button", { name: "Connect Stripe" }).click();
    await page.getByText("Stripe connected.").waitFor();
    await card(page, "deep", "stripe").getByText("Team's Stripe").waitFor();
    await card(page, "deep", "stripe").getByRole("button", { name: "Manage" }).waitFor();
    assert.deepEqual(await writes(), [
      ["deepIntegrations:saveConnectionMeta", { integrationId: "stripe", nickname: "Team's Stripe", visibility: "team-only" }],
      ["deepIntegrations:connect", { integrationId: "stripe", apiKey: "sk_test_e2e_secret_0042" }],
    ]);
    assert.equal((await page.content()).includes("sk_test_e2e_secret_0042"), false);
    await shot(page, "settings-integrations-hub");
  });

  it("connects GitHub through the popup: Finish setup fails until the provider has answered", async () => {
    const page = await h.signIn("adam");
    await openHub(page);
    let consent = "";
    await page.context().route("https://app.druvo.test/**", (route) => {
      consent = route.request().url();
      return route.fulfill({ status: 200, contentType: "text/html", body: "<title>Authorize</title>Authorize GitHub" });
    });
    const popup = page.waitForEvent("popup");
    await card(page, "deep", "github").getByRole("button", { name: "Connect" }).click();
    await (await popup).waitForLoadState();
    const me = (await h.rows<{ email: string; organizationId: string }>("users")).find((u) => u.email === "adam@northwind.test")!;
    assert.equal(consent, `https://app.druvo.test/api/github/authorize?orgId=${encodeURIComponent(me.organizationId)}`);
    await page.getByRole("dialog").getByRole("button", { name: "Continue to GitHub" }).click();
    const banner = page.getByTestId("hub-oauth-banner");
    await banner.getByText("Waiting for GitHub authorization.").waitFor();
    await banner.getByRole("button", { name: "Finish setup" }).click();
    await page.getByText("GitHub: authorization not completed. Re-open the popup and finish the OAuth flow.").waitFor();
    await shot(page, "settings-integrations-oauth-waiting");

    await h.seed("deepOAuthGrants", [{ organizationId: me.organizationId, integrationId: "github" }]);
    await banner.getByRole("button", { name: "Finish setup" }).click();
    await page.getByText("GitHub connected.").waitFor();
    await card(page, "deep", "github").getByRole("button", { name: "Disconnect" }).waitFor();
    assert.equal(await banner.count(), 0);
  });

  it("a long-tail card opens Composio at once and its dialog enables the toolkit; Connected only survives a reload", async () => {
    const page = await h.signIn("adam");
    await openHub(page);
    await page.context().route("https://app.composio.dev/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "Composio" }));
    const composio = page.waitForEvent("popup");
    await card(page, "long-tail", "jira").getByRole("button", { name: "Connect" }).click();
    assert.equal((await composio).url(), "https://app.composio.dev/apps");
    await page.getByRole("dialog").getByRole("button", { name: "Enable & open Composio" }).click();
    await page.getByText("Jira enabled — authorize at app.composio.dev/apps").waitFor();
    await card(page, "long-tail", "jira").getByRole("button", { name: "Disconnect" }).waitFor();

    await page.getByLabel("Connected only").check();
    await page.getByRole("tab", { name: /^Connected/, selected: true }).waitFor();
    await page.reload();
    await page.getByTestId("hub-card-long-tail-jira").waitFor();
    await page.getByRole("tab", { name: /^Connected/, selected: true }).waitFor();
    assert.equal(await card(page, "deep", "stripe").count(), 0);
    await shot(page, "settings-integrations-connected-only");
  });

  it("switches a verb off on Deep Integrations and adds a slug on Composio", async () => {
    const page = await h.signIn("adam");
    await page.goto("/settings/deep-integrations");
    const linear = page.getByTestId("deep-card-linear");
    await linear.getByText("128 calls", { exact: false }).waitFor();
    await linear.getByRole("button", { name: "Show tools" }).click();
    // The box follows the stored config, so it moves once the service has
    // answered: click, then wait for the count (uncheck() would look at once).
    const firstTool = linear.getByRole("checkbox").first();
    await firstTool.click();
    await linear.getByText("2 tools disabled", { exact: false }).waitFor();
    assert.equal(await firstTool.isChecked(), false);
    const configs = await h.rows<{ integrationId: string; disabledTools: string[] }>("deepIntegrationConfigs");
    assert.deepEqual(configs.find((c) => c.integrationId === "linear")!.disabledTools.sort(), ["close_duplicate_issues", "stale_issues_report"]);
    await shot(page, "settings-deep-integrations");

    await page.goto("/settings/composio");
    await page.getByPlaceholder("Add toolkit slug (e.g. ahrefs, supabase, posthog)").fill("  Post Hog ");
    await page.getByRole("button", { name: "Add", exact: true }).click();
    await page.getByRole("group", { name: "Custom toolkits" }).getByRole("button", { name: "post_hog ×" }).waitFor();
    const calls = (await h.calls("settings:setComposioConfig")).map((c) => c.args);
    assert.deepEqual(calls, [{ enabledToolkits: ["post_hog"] }]);
    await shot(page, "settings-composio");
  });
});
