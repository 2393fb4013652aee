import { describe, it } from "node:test";
import assert from "node:assert/strict";
import type { Page } from "playwright-core";
import { describeWithHarness, seeToast, shot } from "./harness";

// The automation tab's alert channels and the "Connected Channels" tab in
// Chromium against the dev back end. Telegram and Slack are stand-ins: the
// dev back end answers tests and link codes and delivers nothing.

const h = describeWithHarness();

async function open(tab: "automation" | "channels", heading: string): Promise<Page> {
  const page = await h.signIn("olivia");
  await page.goto(`/settings/${tab}`);
  await page.getByRole("heading", { name: heading, exact: true }).waitFor();
  return page;
}

describe("alert channels", () => {
  it("sets Telegram up, saves it and sends a test; the stored Slack credentials never reach the page", async () => {
    const page = await open("automation", "Notification Channels");
    const received: string[] = [];
    page.on("websocket", (ws) => ws.on("framereceived", (f) => received.push(String(f.payload))));
    const telegram = page.getByRole("region", { name: "Telegram" });
    await telegram.getByRole("switch", { name: "Telegram notifications" }).click();
    await telegram.getByPlaceholder("e.g. 123456789").fill("12a");
    await telegram.getByRole("button", { name: "Save" }).click();
    await telegram.getByText("Chat ID must be numeric (e.g. 123456789). Send /start to @userinfobot on Telegram to get yours.").waitFor();
    assert.deepEqual(await h.callsOf("notificationChannels:upsert"), []);

    await telegram.getByPlaceholder("e.g. 123456789").fill(" -100123 ");
    await telegram.getByRole("button", { name: "Save" }).click();
    await telegram.getByText("Telegram settings saved!").waitFor();
    assert.deepEqual(await h.callsOf("notificationChannels:upsert"), [
      { channel: "telegram", enabled: true, config: { chatId: "-100123" }, filters: { approvals: true, escalations: true, errors: true, taskUpdates: false } },
    ]);
    await telegram.getByRole("button", { name: "Send Test" }).click();
    await telegram.getByText("Test notification sent to Telegram!").waitFor();
    await telegram.getByText("Last delivered: just now").waitFor();
    await shot(page, "settings-automation-alert-channels");

    const slack = page.getByRole("region", { name: "Slack" });
    await slack.getByText("2 delivery errors").waitFor();
    assert.equal(await slack.getByLabel("Bot User OAuth Token", { exact: true }).inputValue(), "");
    assert.equal(await slack.getByLabel("Bot User OAuth Token", { exact: true }).getAttribute("placeholder"), "Stored — leave empty to keep it");
    const html = await page.content();
    assert.doesNotMatch(html + received.join("\n"), /xoxb-dev|dev-signing-secret/);
  });

  it("copies the Slack manifest with the request addresses on the page's own public base, and shows a failed save on Slack's line", async () => {
    const page = await open("automation", "Notification Channels");
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: h.ui.url });
    const slack = page.getByRole("region", { name: "Slack" });
    await slack.getByRole("button", { name: "Copy manifest" }).click();
    await slack.getByText("Manifest copied — paste at https://api.slack.com/apps?new_app=1 → From a manifest").waitFor();
    const manifest = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(manifest, new RegExp(`request_url: ${h.ui.url}/api/slack/events\\n`));
    assert.match(manifest, new RegExp(`request_url: ${h.ui.url}/api/slack/interactive\\n`));
    assert.doesNotMatch(manifest, /__EVENTS_URL__|__INTERACTIVE_URL__/);
    await slack
      .getByLabel("Events URL — paste in Slack app → Event Subscriptions")
      .filter({ hasText: `${h.ui.url}/api/slack/events` })
      .waitFor();

    await h.failNext("notificationChannels:upsert", "Channel store unavailable");
    await slack.getByRole("button", { name: "Remove stored Signing Secret" }).click();
    await slack.getByRole("button", { name: "Save" }).click();
    await slack.getByText("Channel store unavailable").waitFor();
    await slack.getByRole("button", { name: "Save" }).click();
    await slack.getByText("Slack settings saved!").waitFor();
    const stored = (await h.rows<{ channel: string; config: Record<string, string> }>("notificationChannels")).find((c) => c.channel === "slack")!;
    assert.equal(stored.config.slackSigningSecret, undefined);
    assert.equal(stored.config.slackToken, "xoxb-dev-northwind-0001");
    await slack.getByText("If you used the manifest above").scrollIntoViewIfNeeded();
    await shot(page, "settings-automation-slack-manual");
  });
});

describe("the Connected Channels tab", () => {
  it("generates a Telegram code; the verified identity then shows as a card and the button reads Already linked", async () => {
    const page = await open("channels", "Connected Channels");
    const linked = page.getByRole("list", { name: "Linked accounts" });
    await linked.getByText("Slack").waitFor();
    assert.equal(await linked.getByRole("listitem").count(), 1);
    await page.getByRole("button", { name: /Telegram Tap to generate a 6-digit code/ }).click();
    const box = page.getByRole("group", { name: "Link code" });
    await box.getByText("Your link code · Telegram").waitFor();
    const code = (await box.locator(".channels-code-value").textContent())!;
    assert.match(code, /^\d{6}$/);
    assert.deepEqual(await h.callsOf("users:startLinkFlow"), [{ channel: "telegram" }]);

    const owner = (await h.rows<{ _id: string; email: string }>("users")).find((u) => u.email === "olivia@northwind.test")!;
    await h.seed("userIdentities", [
      { userId: owner._id, channel: "telegram", externalId: "99887766", displayName: "@olivia_nw", preferred: false, verifiedAt: Date.now() },
    ]);
    await linked.getByText("@olivia_nw").waitFor();
    await page.getByRole("button", { name: /Telegram Already linked/ }).waitFor();
    assert.equal(await page.getByRole("button", { name: /Telegram Already linked/ }).isDisabled(), true);
    await shot(page, "settings-channels-linked");
  });

  it("watch mode, muting and the check-in save through their own calls", async () => {
    const page = await open("channels", "Watch Mode");
    await page.getByText("75%", { exact: true }).waitFor();
    await page.getByLabel("Channel ID to mute").fill(" C012 ");
    await page.getByRole("button", { name: "Mute", exact: true }).click();
    await seeToast(page, "Muted C012");
    await page.getByRole("button", { name: "Unmute C012" }).waitFor();
    assert.deepEqual(await h.callsOf("settings:setMutedSlackChannels"), [{ channelIds: ["C0RANDOM01", "C012"] }]);

    const checkin = page.getByRole("group", { name: /Morning check-in/ });
    await checkin.getByPlaceholder("C01234ABCDE").fill("C0STANDUP1");
    await checkin.getByRole("spinbutton").fill("7");
    await checkin.getByRole("button", { name: "Save check-in config" }).click();
    await seeToast(page, "Saved");
    const [save] = await h.callsOf("settings:setMorningCheckinConfig");
    assert.equal(save!.channelId, "C0STANDUP1");
    assert.equal(save!.hour, 7);
    assert.equal(typeof save!.timezone, "string");
    await page.getByRole("heading", { name: "Muted channels (2)" }).scrollIntoViewIfNeeded();
    await shot(page, "settings-channels-watch");

    await page.getByRole("switch", { name: "Disable Watch Mode" }).click();
    await seeToast(page, "Watch disabled");
    await page.getByRole("switch", { name: "Enable Watch Mode" }).waitFor();
    assert.equal(await page.getByText("Sensitivity").count(), 0);
    await checkin.getByRole("button", { name: "Save check-in config" }).waitFor();
  });

  it("monitors another Slack channel; a failed save keeps the rows and says why", async () => {
    const page = await open("channels", "Slack channel monitor");
    const monitor = page.getByRole("region", { name: "Slack channel monitor" });
    await monitor.getByRole("button", { name: "+ Monitor a channel" }).click();
    const second = monitor.getByRole("listitem", { name: "Monitored channel 2" });
    assert.equal(await second.getByLabel("Channel").inputValue(), "C0SUPPORT1");
    await second.getByLabel("Auto-create").check();
    await h.failNext("settings:setMonitoredSlackChannels", "Slack is unreachable");
    await monitor.getByRole("button", { name: "Save changes" }).click();
    await seeToast(page, "Slack is unreachable");
    await monitor.getByRole("button", { name: "Save changes" }).click();
    await seeToast(page, "Monitoring 2 channels.");
    await monitor.getByRole("button", { name: "Saved" }).waitFor();
    const org = (await h.rows<{ monitoredSlackChannels: unknown[] }>("organizations"))[0]!;
    assert.deepEqual(org.monitoredSlackChannels, [
      { channelId: "C0ENGALERT", mode: "bugs+features", autoCreate: false, linearTeamKey: "ENG" },
      { channelId: "C0SUPPORT1", mode: "bugs+features", autoCreate: true },
    ]);
    await monitor.scrollIntoViewIfNeeded();
    await shot(page, "settings-channels-monitor");
  });

  it("saves the preferences and keeps a banner switch in this browser's storage", async () => {
    const page = await open("channels", "Notification Preferences");
    const prefs = page.getByRole("region", { name: "Notification Preferences" });
    await prefs.getByRole("button", { name: "No changes" }).waitFor();
    await prefs.getByLabel("Preferred reply channel").selectOption({ label: "Telegram" });
    await prefs.getByRole("checkbox", { name: "Quiet hours" }).check();
    await prefs.getByPlaceholder("en").fill(" de ");
    await prefs.getByRole("checkbox", { name: /^Email/ }).check();
    await prefs.getByRole("button", { name: "Save preferences" }).click();
    await seeToast(page, "Preferences saved.");
    const [sent] = await h.callsOf("users:setPreferences");
    assert.deepEqual(sent, {
      preferredReplyChannel: "telegram",
      quietHours: { from: "22:00", to: "08:00", timezone: await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone) },
      language: "de",
      channelOptOut: { email: true },
    });

    await prefs.getByRole("checkbox", { name: /^Task complete/ }).check();
    assert.equal(await page.evaluate(() => window.localStorage.getItem("druvo.desktopNotifPrefs")), '{"task_complete":true}');
    await page.reload();
    await page.getByRole("checkbox", { name: /^Task complete/ }).waitFor();
    assert.equal(await page.getByRole("checkbox", { name: /^Task complete/ }).isChecked(), true);
    await page.getByRole("heading", { name: "Desktop banner notifications" }).scrollIntoViewIfNeeded();
    await shot(page, "settings-channels-preferences");
  });
});
