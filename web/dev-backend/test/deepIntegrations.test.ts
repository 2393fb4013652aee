// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

// The deep integrations and the Composio settings through the real client.

const t = useDevBackend();
const { client, signIn, nextValue, control } = t;

type Config = { _id: string; integrationId: string; enabled: boolean; hasCredential: boolean; nickname?: string; disabledTools: string[] };
const rows = async <T>(table: string) => (await (await control(`rows?table=${table}`)).json()) as T[];

describe("deep integrations", () => {
  it("a key connects and is never answered; another organisation sees none of it", async () => {
    const c = client();
    await signIn(c);
    const catalog = await nextValue<Array<{ id: string; category: string }>>(c, "deepIntegrations:listCatalog", {}, () => true);
    expect(catalog.map((e) => [e.id, e.category])).toEqual([
      ["stripe", "finance"],
      ["github", "dev"],
      ["linear", "dev"],
      ["slack-read", "comms"],
      ["hubspot", "crm"],
      ["mixpanel", "analytics"],
    ]);
    await c.mutation(m("deepIntegrations:saveConnectionMeta"), { integrationId: "stripe", nickname: "Team's Stripe", visibility: "org-wide" });
    await c.mutation(m("deepIntegrations:connect"), { integrationId: "stripe", apiKey: " sk_test_secret_42 " });
    const configs = await nextValue<Config[]>(c, "deepIntegrations:listForOrg", {}, (v) => v.some((x) => x.integrationId === "stripe" && x.hasCredential));
    expect(configs.find((x) => x.integrationId === "stripe")).toMatchObject({
      enabled: true,
      hasCredential: true,
      nickname: "Team's Stripe",
      visibility: "org-wide",
    });
    expect(JSON.stringify(configs)).not.toContain("sk_test_secret_42");
    expect((await rows<{ apiKey: string }>("deepIntegrationSecrets")).map((s) => s.apiKey)).toEqual(["sk_test_secret_42"]);

    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Config[]>(other, "deepIntegrations:listForOrg", {}, () => true)).toEqual([]);
  });

  it.each([
    ["OAuth before the provider's callback", { integrationId: "github" }, "No OAuth credential found for GitHub"],
    ["a bot token without a Slack channel", { integrationId: "discord" }, "Connect Slack"],
    ["a key of spaces", { integrationId: "stripe", apiKey: "  " }, "Stripe needs an API key"],
    ["an unknown integration", { integrationId: "nope" }, 'Unknown integration "nope"'],
  ])("connect refuses %s", async (_title, args, text) => {
    for (const ch of await rows<{ _id: string; channel: string }>("notificationChannels")) {
      if (ch.channel === "slack") await control("patch", { table: "notificationChannels", id: ch._id, fields: { enabled: false } });
    }
    const c = client();
    await signIn(c);
    await expect(c.mutation(m("deepIntegrations:connect"), args)).rejects.toThrow(text);
  });

  it("OAuth connects once the grant exists; a verb switches off and on; disconnecting by status disables it", async () => {
    const c = client();
    await signIn(c);
    const [org] = await rows<{ _id: string; name: string }>("organizations");
    await control("seed", { table: "deepOAuthGrants", docs: [{ organizationId: org!._id, integrationId: "github" }] });
    await c.mutation(m("deepIntegrations:connect"), { integrationId: "github" });
    const github = (await nextValue<Config[]>(c, "deepIntegrations:listForOrg", {}, (v) => v.some((x) => x.integrationId === "github" && x.enabled))).find(
      (x) => x.integrationId === "github",
    )!;
    await c.mutation(m("deepIntegrations:toggleTool"), { configId: github._id, toolName: "pipeline_health_check", disabled: true });
    expect(
      (await nextValue<Config[]>(c, "deepIntegrations:listForOrg", {}, (v) => v.some((x) => x.disabledTools.length > 0 && x.integrationId === "github"))).find(
        (x) => x._id === github._id,
      )!.disabledTools,
    ).toEqual(["pipeline_health_check"]);
    await c.mutation(m("deepIntegrations:toggleTool"), { configId: github._id, toolName: "pipeline_health_check", disabled: false });
    await expect(c.mutation(m("deepIntegrations:toggleTool"), { configId: github._id, toolName: "nope", disabled: true })).rejects.toThrow(
      'Unknown tool "nope"',
    );
    await c.mutation(m("integrations:setStatus"), { name: "github", status: "disconnected" });
    const after = await nextValue<Config[]>(c, "deepIntegrations:listForOrg", {}, (v) => v.some((x) => x.integrationId === "github" && !x.enabled));
    expect(after.find((x) => x._id === github._id)).toMatchObject({ enabled: false, disabledTools: [] });
  });
});

describe("the Composio settings", () => {
  it("saves one field at a time, or the hub's switch with the toolkits or one toolkit's details", async () => {
    const c = client();
    await signIn(c);
    expect(await nextValue(c, "settings:getComposioSettings", {}, (v) => v !== null)).toEqual({
      enabled: false,
      enabledToolkits: [],
      toolkitMetadata: {},
      hasServerKey: false,
    });
    await c.mutation(m("settings:setComposioConfig"), { userId: "druvo_org_42" });
    await c.mutation(m("settings:setComposioConfig"), { enabled: true, toolkitMeta: { slug: "jira", nickname: "Eng Jira", visibility: "team-only" } });
    await c.mutation(m("settings:setComposioConfig"), { enabled: true, enabledToolkits: ["gmail", "jira", "gmail"] });
    expect(await nextValue(c, "settings:getComposioSettings", {}, (v: { enabledToolkits: string[] }) => v.enabledToolkits.length > 0)).toEqual({
      enabled: true,
      userId: "druvo_org_42",
      enabledToolkits: ["gmail", "jira"],
      toolkitMetadata: { jira: { nickname: "Eng Jira", visibility: "team-only" } },
      hasServerKey: false,
    });
    await expect(c.mutation(m("settings:setComposioConfig"), { userId: "x", enabledToolkits: [] })).rejects.toThrow("Send one Composio setting at a time");
    await expect(c.mutation(m("settings:setComposioConfig"), {})).rejects.toThrow("Send one Composio setting at a time");
  });
});
