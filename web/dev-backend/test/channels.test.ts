// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

// The functions behind the automation tab's alert channels and the
// "Connected Channels" tab, through the real client.

const backend = useDevBackend();
const { client, signIn, nextValue, control } = backend;

type Channel = { channel: string; enabled: boolean; label?: string; config: Record<string, unknown> };
const allOn = { approvals: true, escalations: true, errors: true, taskUpdates: true };

async function rows<T = Record<string, unknown>>(table: string): Promise<T[]> {
  return (await (await control(`rows?table=${table}`)).json()) as T[];
}

describe("alert channels", () => {
  it("answers credentials as flags, merges a save (absent keeps, text replaces, empty clears)", async () => {
    const c = client();
    await signIn(c);
    const list = await nextValue<Channel[]>(c, "notificationChannels:list", {}, () => true);
    const slack = list.find((x) => x.channel === "slack")!;
    expect(slack).toMatchObject({ label: "#eng-alerts", enabled: true, deliveryErrors: 2 });
    expect(slack.config).toEqual({ channelId: "C0ENGALERT", hasBotToken: false, hasSlackToken: true, hasSlackSigningSecret: true, hasWebhookUrl: false });
    expect(JSON.stringify(list)).not.toContain("xoxb-dev");

    await c.mutation(m("notificationChannels:upsert"), {
      channel: "slack",
      enabled: true,
      config: { slackSigningSecret: "", webhookUrl: "https://hooks.slack.test/T/B/x" },
      filters: allOn,
    });
    const stored = (await rows<Channel>("notificationChannels")).find((x) => x.channel === "slack")!;
    expect(stored.config).toEqual({ channelId: "C0ENGALERT", slackToken: "xoxb-dev-northwind-0001", webhookUrl: "https://hooks.slack.test/T/B/x" });
    const pushed = await nextValue<Channel[]>(c, "notificationChannels:list", {}, (l) => l.find((x) => x.channel === "slack")!.config.hasWebhookUrl === true);
    expect(pushed.find((x) => x.channel === "slack")!.config.hasSlackSigningSecret).toBe(false);
  });

  it("a test message needs the channel's chat id; the webhook needs Telegram on", async () => {
    const c = client();
    await signIn(c);
    expect(await c.action(a("actions/notifyChannels:sendTestNotification"), { channel: "telegram" })).toEqual({
      success: false,
      error: "Telegram channel is not configured",
    });
    expect(await c.action(a("actions/notifyChannels:setupTelegramWebhook"), {})).toMatchObject({ success: false });
    await c.mutation(m("notificationChannels:upsert"), { channel: "telegram", enabled: true, config: {}, filters: allOn });
    expect(await c.action(a("actions/notifyChannels:sendTestNotification"), { channel: "telegram" })).toEqual({
      success: false,
      error: "Telegram chat ID is not set",
    });
    await c.mutation(m("notificationChannels:upsert"), { channel: "telegram", enabled: true, config: { chatId: "-100123" }, filters: allOn });
    expect(await c.action(a("actions/notifyChannels:sendTestNotification"), { channel: "telegram" })).toEqual({ success: true });
    expect(await c.action(a("actions/notifyChannels:setupTelegramWebhook"), {})).toEqual({
      success: true,
      webhookUrl: "https://api.druvo.test/api/telegram/webhook",
    });
    expect(await c.action(a("actions/notifyChannels:sendTestNotification"), { channel: "slack" })).toEqual({ success: true });
  });

  it("getByName answers the Slack integration with its webhook address as a flag", async () => {
    const c = client();
    await signIn(c);
    const [slack] = await rows<{ _id: string; name: string }>("integrations").then((r) => r.filter((x) => x.name === "slack"));
    await control("patch", {
      table: "integrations",
      id: slack!._id,
      fields: { status: "connected", config: { hasAccessToken: true, webhookUrl: "https://hooks.slack.test/secret" } },
    });
    const got = await nextValue<{ status: string; config: Record<string, unknown> }>(
      c,
      "integrations:getByName",
      { name: "slack" },
      (v) => v?.status === "connected",
    );
    expect(got.config).toEqual({ hasAccessToken: true, hasWebhookUrl: true });
  });
});

describe("linked identities", () => {
  it("answers the caller's own, issues a 6-digit code for 10 minutes, unlinks only the caller's own", async () => {
    const c = client();
    await signIn(c);
    const mine = await nextValue<Array<{ _id: string; channel: string; verifiedAt?: number }>>(c, "users:getMyIdentities", {}, () => true);
    expect(mine.map((x) => [x.channel, x.verifiedAt !== undefined])).toEqual([
      ["slack", true],
      ["whatsapp", false],
    ]);

    const before = Date.now();
    const code = (await c.mutation(m("users:startLinkFlow"), { channel: "telegram" })) as { code: string; expiresAt: number };
    expect(code.code).toMatch(/^\d{6}$/);
    expect(code.expiresAt - before).toBeGreaterThanOrEqual(10 * 60_000 - 1000);
    expect(code.expiresAt - before).toBeLessThanOrEqual(10 * 60_000 + 1000);
    await c.mutation(m("users:startLinkFlow"), { channel: "telegram" });
    expect((await rows("linkCodes")).length).toBe(1);

    const other = client();
    await signIn(other, "mia@northwind.test");
    await expect(other.mutation(m("users:unlinkIdentity"), { identityId: mine[0]!._id })).rejects.toThrow("Identity not found");
    await c.mutation(m("users:unlinkIdentity"), { identityId: mine[0]!._id });
    await nextValue<unknown[]>(c, "users:getMyIdentities", {}, (l) => l.length === 1);
  });

  it("stores the four preferences as sent, null included, and refuses a missing one", async () => {
    const c = client();
    await signIn(c);
    const prefs = { preferredReplyChannel: null, quietHours: { from: "22:00", to: "08:00", timezone: "Europe/Berlin" }, language: "de", channelOptOut: null };
    await c.mutation(m("users:setPreferences"), prefs);
    expect(await nextValue<{ preferences: unknown }>(c, "users:me", {}, (u) => (u.preferences as { language?: string }).language === "de")).toMatchObject({
      preferences: prefs,
    });
    await expect(c.mutation(m("users:setPreferences"), { preferredReplyChannel: null, quietHours: null, language: null })).rejects.toThrow(
      "missing the required field `channelOptOut`",
    );
  });
});

describe("Slack monitor, Watch Mode and the check-in", () => {
  it("stores the monitored list as sent and another organisation sees none of it", async () => {
    const c = client();
    await signIn(c);
    const channels = [
      { channelId: "C0SUPPORT1", mode: "bugs-only", autoCreate: true },
      { channelId: "C0SUPPORT1", mode: "bugs+features", autoCreate: false, linearTeamKey: "OPS" },
    ];
    await c.mutation(m("settings:setMonitoredSlackChannels"), { channels });
    expect(await nextValue(c, "settings:getMonitoredSlackChannels", {}, (v: unknown[] | null) => v?.length === 2)).toEqual(channels);
    const otto = client();
    await signIn(otto, addOtherOrganization(backend.dev));
    expect(await nextValue(otto, "settings:getMonitoredSlackChannels", {}, () => true)).toBeNull();
  });

  it("changes one watch field at a time, and takes the check-in's place together or its mode alone", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("settings:setWatchEnabled"), { enabled: false });
    await c.mutation(m("settings:setMutedSlackChannels"), { channelIds: ["C012"] });
    expect(
      await nextValue(c, "settings:getWatchConfig", {}, (v: { enabled: boolean; mutedChannels: string[] }) => v.mutedChannels[0] === "C012"),
    ).toMatchObject({ enabled: false, sensitivity: 0.75 });
    await expect(c.mutation(m("settings:setWatchSensitivity"), { sensitivity: 0.2 })).rejects.toThrow("between 0.5 and 0.95");

    await c.mutation(m("settings:setMorningCheckinConfig"), { channelId: "C0NEW", hour: 7, timezone: "Europe/Berlin" });
    await c.mutation(m("settings:setMorningCheckinConfig"), { briefingMode: true });
    expect(await nextValue(c, "settings:getMorningCheckinConfig", {}, (v: { briefingMode: boolean }) => v.briefingMode)).toMatchObject({
      channelId: "C0NEW",
      hour: 7,
      timezone: "Europe/Berlin",
      enabled: true,
    });
    await expect(c.mutation(m("settings:setMorningCheckinConfig"), { channelId: "C0NEW", hour: 25, timezone: "UTC" })).rejects.toThrow(
      "whole number from 0 to 23",
    );
    await expect(c.mutation(m("settings:setMorningCheckinConfig"), { channelId: "C0NEW" })).rejects.toThrow("together");
  });
});
