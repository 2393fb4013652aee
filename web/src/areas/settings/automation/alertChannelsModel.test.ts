import { describe, expect, it } from "vitest";
import type { NotificationChannel } from "../../../frame/backend";
import { slackRequestUrlsFor } from "../publicUrls";
import { autoSwitchOnCall, CHAT_ID_MESSAGE, deliveryFooter, slackForm, slackSave, telegramForm, telegramSave } from "./alertChannelsModel";
import { filledManifest } from "./slackManifest";
import expectedManifest from "./testing/slackManifest.expected.yaml?raw";

const on = { ...telegramForm(), enabled: true };
const record = (fields: Partial<NotificationChannel>): NotificationChannel => ({ _id: "c1", channel: "slack", enabled: false, ...fields });

describe("saving Telegram", () => {
  it.each([
    ["digits", "123456789", { chatId: "123456789" }],
    ["a leading minus", "-100123", { chatId: "-100123" }],
    ["spaces around", "  42 ", { chatId: "42" }],
    ["spaces only: no chat id", "   ", {}],
  ])("%s is sent", (_title, chatId, config) => {
    expect(telegramSave({ ...on, chatId })).toEqual({ call: { channel: "telegram", enabled: true, config, filters: on.filters } });
  });

  it.each([
    ["a letter", "12a"],
    ["an at-sign", "@me"],
  ])("%s is refused with the chat-id message", (_title, chatId) => {
    expect(telegramSave({ ...on, chatId })).toEqual({ error: CHAT_ID_MESSAGE });
  });

  it("a switched-off channel is saved without the check", () => {
    expect(telegramSave({ ...telegramForm(), chatId: "@me" })).toMatchObject({ call: { enabled: false, config: { chatId: "@me" } } });
  });

  it.each([
    ["a blank token is left out, so the stored one stays", { secrets: { botToken: "" }, removed: [] }, {}],
    ["a typed token is sent", { secrets: { botToken: "123:abc" }, removed: [] }, { botToken: "123:abc" }],
    ["a removed token is sent empty, so the service clears it", { secrets: { botToken: "" }, removed: ["botToken" as const] }, { botToken: "" }],
  ])("%s", (_title, fields, config) => {
    expect(telegramSave({ ...on, ...fields })).toMatchObject({ call: { config } });
  });
});

describe("filling and saving Slack", () => {
  it("a record fills switch and filters; its credentials never reach the form", () => {
    const form = slackForm(
      record({
        enabled: true,
        config: { hasSlackToken: true, hasWebhookUrl: true },
        filters: { approvals: false, escalations: true, errors: true, taskUpdates: true },
      }),
    );
    expect(form).toEqual({
      enabled: true,
      filters: { approvals: false, escalations: true, errors: true, taskUpdates: true },
      secrets: { webhookUrl: "", slackToken: "", slackSigningSecret: "" },
      removed: [],
    });
    expect(slackSave({ ...form, secrets: { ...form.secrets, slackToken: "xoxb-new" } }).config).toEqual({ slackToken: "xoxb-new" });
  });

  it.each([
    [
      "no record: on with all four filters",
      undefined,
      { channel: "slack", enabled: true, config: {}, filters: { approvals: true, escalations: true, errors: true, taskUpdates: true } },
    ],
    [
      "a record switched off: on with its own filters",
      record({ filters: { approvals: true, escalations: false, errors: true, taskUpdates: false } }),
      { channel: "slack", enabled: true, config: {}, filters: { approvals: true, escalations: false, errors: true, taskUpdates: false } },
    ],
    ["a record already on: nothing", record({ enabled: true }), null],
  ])("automatic switch-on, %s", (_title, rec, call) => {
    expect(autoSwitchOnCall(rec)).toEqual(call);
  });
});

describe("the delivery footer", () => {
  const now = 1_700_000_000_000;
  it.each([
    ["30 s ago, no errors", { lastDeliveredAt: now - 30_000, deliveryErrors: 0 }, { delivered: "Last delivered: just now", errors: null, none: false }],
    [
      "5 min ago, one error",
      { lastDeliveredAt: now - 5 * 60_000, deliveryErrors: 1 },
      { delivered: "Last delivered: 5m ago", errors: "1 delivery error", none: false },
    ],
    [
      "49 h ago, two errors",
      { lastDeliveredAt: now - 49 * 3_600_000, deliveryErrors: 2 },
      { delivered: "Last delivered: 2d ago", errors: "2 delivery errors", none: false },
    ],
    ["errors without a delivery", { deliveryErrors: 3 }, { delivered: null, errors: "3 delivery errors", none: false }],
    ["neither", {}, { delivered: null, errors: null, none: true }],
  ])("%s", (_title, fields, footer) => {
    expect(deliveryFooter(record(fields), now)).toEqual(footer);
  });
});

describe("the Slack app manifest and request addresses", () => {
  it.each([
    ["a browser on the hosted origin", { desktop: false, publicBase: undefined, origin: "https://app.druvo.test" }],
    ["the desktop window, on the hosted address, not druvo://localhost", { desktop: true, publicBase: "https://app.druvo.test/", origin: "druvo://localhost" }],
  ])("%s", (_title, setting) => {
    const urls = slackRequestUrlsFor(setting)!;
    expect(urls).toEqual({ events: "https://app.druvo.test/api/slack/events", interactive: "https://app.druvo.test/api/slack/interactive" });
    expect(filledManifest(urls)).toBe(expectedManifest);
  });

  it("the desktop window without a hosted address has none", () => {
    expect(slackRequestUrlsFor({ desktop: true, publicBase: undefined, origin: "druvo://localhost" })).toBeNull();
  });
});
