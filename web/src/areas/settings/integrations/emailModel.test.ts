import { describe, expect, it } from "vitest";
import { channelConfig, notificationChannelCards } from "./channelsModel";
import { durationText, formFromConfig, inboxSyncText, parsePort, saveArgs, testLinesAfterThrow, testLinesFromAnswer } from "./emailModel";

describe("the e-mail form", () => {
  it("takes the record with the defaults for missing and zero values", () => {
    expect(formFromConfig({ imapPort: 0, smtpPort: 2525, emailSyncInterval: 0, imapTls: false })).toEqual({
      imapHost: "",
      imapPort: 993,
      imapUser: "",
      imapTls: false,
      smtpHost: "",
      smtpPort: 2525,
      smtpUser: "",
      smtpTls: true,
      smtpFromAddress: "",
      smtpFromName: "",
      emailSyncEnabled: false,
      emailSyncInterval: 5,
    });
    expect(formFromConfig(null).imapPort).toBe(993);
  });

  it.each([
    ["0 for IMAP", "0", 993, 993],
    ["letters for SMTP", "abc", 587, 587],
    ["digits then letters", "143x", 993, 143],
    ["empty", "", 587, 587],
    ["spaces around", " 465 ", 587, 465],
  ])("port %s", (_title, typed, fallback, expected) => {
    expect(parsePort(typed, fallback)).toBe(expected);
  });

  it("a save without typed passwords sends no password key", () => {
    const form = formFromConfig({ imapHost: "imap.x.test" });
    expect(Object.keys(saveArgs(form, "", ""))).not.toContain("imapPassword");
    expect(Object.keys(saveArgs(form, "", ""))).not.toContain("smtpPassword");
    expect(saveArgs(form, "", "s3cret")).toMatchObject({ smtpPassword: "s3cret" });
  });
});

describe("results", () => {
  it("an answer shows both sides, with Unknown error for an empty one", () => {
    expect(testLinesFromAnswer({ imap: { success: true }, smtp: { success: false, error: "" } })).toEqual({
      imap: { success: true, text: "IMAP connection successful." },
      smtp: { success: false, text: "SMTP connection failed: Unknown error" },
    });
    expect(testLinesFromAnswer({ smtp: { success: false, error: "getaddrinfo ENOTFOUND x" } })).toEqual({
      smtp: { success: false, text: "SMTP connection failed: getaddrinfo ENOTFOUND x" },
    });
  });

  it("a thrown test fails its side only and keeps the other's last line", () => {
    const shown = testLinesFromAnswer({ imap: { success: true }, smtp: { success: true } });
    expect(testLinesAfterThrow(shown, "smtp", "Network down")).toEqual({
      imap: { success: true, text: "IMAP connection successful." },
      smtp: { success: false, text: "SMTP connection failed: Network down" },
    });
  });

  it.each<[string, Parameters<typeof inboxSyncText>[0], string]>([
    ["success", { success: true, ticketsCreated: 3, ticketsUpdated: 1 }, "Sync complete: 3 tickets created, 1 tickets updated."],
    ["success without counts", { success: true }, "Sync complete: 0 tickets created, 0 tickets updated."],
    ["failure", { success: false, error: "getaddrinfo ENOTFOUND imap" }, "Sync failed: getaddrinfo ENOTFOUND imap"],
    ["failure without a text", { success: false }, "Sync failed: Unknown error"],
  ])("inbox sync: %s", (_title, r, text) => {
    expect(inboxSyncText(r).text).toBe(text);
  });

  it.each<[string, number | undefined, string]>([
    ["1234 ms", 1234, "1.2s"],
    ["none", undefined, "-"],
    ["0", 0, "-"],
    ["a minute", 60000, "60.0s"],
  ])("duration %s", (_title, ms, text) => {
    expect(durationText(ms)).toBe(text);
  });
});

describe("channel configurations", () => {
  const card = (id: string) => notificationChannelCards.find((c) => c.channel === id)!;
  it.each<[string, string, Record<string, string>, Record<string, string>]>([
    ["Discord with both fields", "discord", { discordBotToken: "tok", discordChannelId: "42" }, { discordBotToken: "tok", discordChannelId: "42" }],
    ["Discord update with blanks keeps the stored values", "discord", { discordBotToken: "", discordChannelId: "" }, {}],
    ["a webhook without a secret", "custom-webhook", { webhookUrl: "https://h.test/webhooks/druvo" }, { webhookUrl: "https://h.test/webhooks/druvo" }],
    ["fields of other cards are not sent", "teams", { teamsWebhookUrl: "https://t.test/w", discordBotToken: "x" }, { teamsWebhookUrl: "https://t.test/w" }],
    ["spaces are sent as typed", "whatsapp", { whatsappRecipientPhone: " +1 415 " }, { whatsappRecipientPhone: " +1 415 " }],
  ])("%s", (_title, id, typed, expected) => {
    expect(channelConfig(card(id), typed)).toEqual(expected);
  });

  it("lists the four cards in order, the secrets masked", () => {
    expect(notificationChannelCards.map((c) => c.title)).toEqual(["Discord", "WhatsApp", "Teams", "Custom Webhook"]);
    expect(notificationChannelCards.flatMap((c) => c.fields.filter((f) => f.masked).map((f) => f.key))).toEqual([
      "discordBotToken",
      "whatsappAccessToken",
      "webhookSecret",
    ]);
  });
});
