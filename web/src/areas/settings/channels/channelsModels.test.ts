import { describe, expect, it } from "vitest";
import type { NotificationChannel } from "../../../frame/backend";
import { bannerShown, desktopBannerKinds, withBanner } from "./bannersModel";
import { linkedChannels, verifiedIdentities } from "./linkModel";
import { channelEntries, knownSlackChannels, monitorSavedText, monitorSaveList, newRow, type MonitorRow } from "./monitorModel";
import { emptyPreferencesForm, fillPreferences, preferencesCall, withOptOut } from "./preferencesModel";
import { checkinForm, checkinSaveArgs, hourValid, muteStep, percentText } from "./watchModel";

const zone = "Pacific/Auckland";

describe("notification preferences", () => {
  it.each([
    ["no quiet hours, then ticked: the two default times and the browser's zone", {}, { quiet: true }, { from: "22:00", to: "08:00", timezone: zone }],
    [
      "(use device default): the browser's zone, never an empty text",
      { quietHours: { from: "21:00", to: "07:00", timezone: "" } },
      {},
      { from: "21:00", to: "07:00", timezone: zone },
    ],
    [
      "an unlisted stored zone is kept",
      { quietHours: { from: "23:00", to: "06:30", timezone: "America/Chicago" } },
      {},
      { from: "23:00", to: "06:30", timezone: "America/Chicago" },
    ],
    ["quiet hours off", { quietHours: null }, {}, null],
  ])("%s", (_title, stored, edit, quietHours) => {
    const form = { ...fillPreferences(emptyPreferencesForm, stored), ...edit };
    expect(preferencesCall(form, zone).quietHours).toEqual(quietHours);
  });

  it("quiet hours switched off keep the times the form held", () => {
    const held = { ...emptyPreferencesForm, from: "20:00" };
    expect(fillPreferences(held, { quietHours: null })).toMatchObject({ quiet: false, from: "20:00", to: "08:00" });
  });

  it.each([
    ["broadcast, no language, no mutes: nulls", {}, { preferredReplyChannel: null, language: null, channelOptOut: null }],
    ["every mute cleared again: null", { optOut: withOptOut(withOptOut({}, "slack", true), "slack", false) }, { channelOptOut: null }],
    [
      "a mute and a channel",
      { optOut: withOptOut({}, "email", true), replyChannel: "slack", language: "de" },
      { channelOptOut: { email: true }, preferredReplyChannel: "slack", language: "de" },
    ],
  ])("%s", (_title, edit, call) => {
    expect(preferencesCall({ ...emptyPreferencesForm, ...edit }, zone)).toMatchObject(call);
  });
});

describe("desktop banner switches", () => {
  const shown = (prefs: Record<string, unknown>) => desktopBannerKinds.map((k) => bannerShown(k.kind, prefs));
  it("an empty record: the first four on, the other four off", () => {
    expect(shown({})).toEqual([true, true, true, true, false, false, false, false]);
  });
  it("stored values win over the defaults", () => {
    expect(shown({ approval: false, task_failed: true })).toEqual([false, true, true, true, false, true, false, false]);
  });
  it("a change writes only touched kinds, as booleans; junk in the record is dropped", () => {
    expect(JSON.stringify(withBanner({}, "task_complete", true))).toBe('{"task_complete":true}');
    expect(withBanner({ approval: false, mention: "yes" }, "question", false)).toEqual({ approval: false, question: false });
  });
});

describe("linked identities", () => {
  it("an unverified identity is neither listed nor counted", () => {
    const list = [
      { _id: "i1", channel: "slack", externalId: "U1", verifiedAt: 1 },
      { _id: "i2", channel: "whatsapp", externalId: "+1" },
    ];
    expect(verifiedIdentities(list).map((i) => i._id)).toEqual(["i1"]);
    expect([...linkedChannels(list)]).toEqual(["slack"]);
  });
});

describe("Watch Mode and the check-in", () => {
  it.each([
    [0.75, "75%"],
    [0.95, "95%"],
    [0.5, "50%"],
  ])("sensitivity %s reads %s", (value, text) => {
    expect(percentText(value)).toBe(text);
  });

  it.each([
    ["an id with spaces is muted trimmed", " C012 ", ["C0A"], { kind: "mute", id: "C012", channelIds: ["C0A", "C012"] }],
    ["an id already muted", "C012", ["C012"], { kind: "already" }],
    ["spaces only", "   ", [], { kind: "nothing" }],
  ])("%s", (_title, input, muted, step) => {
    expect(muteStep(input, muted)).toEqual(step);
  });

  it.each([
    ["UTC shows the browser's zone", "UTC", zone],
    ["none shows the browser's zone", "", zone],
    ["Europe/Berlin is kept", "Europe/Berlin", "Europe/Berlin"],
  ])("check-in zone: %s", (_title, timezone, shown) => {
    expect(checkinForm({ channelId: "C1", hour: 9, timezone }, zone).timezone).toBe(shown);
  });

  it("a cleared zone saves as UTC; channel and zone are trimmed", () => {
    expect(checkinSaveArgs({ channelId: " C1 ", hour: "7", timezone: "  " })).toEqual({ channelId: "C1", hour: 7, timezone: "UTC" });
  });

  it.each([
    ["0", true],
    ["23", true],
    ["24", false],
    ["25", false],
    ["-1", false],
    ["7.5", false],
    ["", false],
  ])("hour %j is savable: %s", (hour, ok) => {
    expect(hourValid(hour)).toBe(ok);
  });
});

describe("the Slack channel monitor", () => {
  const slack = (channelId: string | undefined, label?: string): NotificationChannel => ({
    _id: `n-${channelId}`,
    channel: "slack",
    enabled: true,
    label,
    config: channelId ? { channelId } : {},
  });
  const known = knownSlackChannels([
    slack("C1", "#eng"),
    slack("C1", "#dupe"),
    slack(undefined),
    { _id: "t", channel: "telegram", enabled: true, config: { channelId: "C9" } },
    slack("C2"),
  ]);
  const row = (channelId: string, linearTeamKey = ""): MonitorRow => ({ channelId, mode: "bugs+features", autoCreate: false, linearTeamKey });

  it("known channels: Slack records with an id, the first record winning", () => {
    expect(known).toEqual([{ channelId: "C1", label: "#eng" }, { channelId: "C2" }]);
  });

  it("a new row takes the first channel not in a row, then an empty id", () => {
    expect(newRow(known, [row("C1")]).channelId).toBe("C2");
    expect(newRow(known, [row("C1"), row("C2")]).channelId).toBe("");
  });

  it("an unknown stored id gets its own first entry and is kept", () => {
    expect(channelEntries(known, "C0GONE").map((e) => e.text)).toEqual(["C0GONE (unknown — was removed from notifications)", "#eng (C1)", "C2"]);
    expect(monitorSaveList([row("C0GONE")])).toEqual([{ channelId: "C0GONE", mode: "bugs+features", autoCreate: false }]);
  });

  it("a save leaves blank ids and spaces-only team keys out and sends duplicates", () => {
    expect(monitorSaveList([row(" C1 ", " ENG "), row(""), row("C1", "   ")])).toEqual([
      { channelId: "C1", mode: "bugs+features", autoCreate: false, linearTeamKey: "ENG" },
      { channelId: "C1", mode: "bugs+features", autoCreate: false },
    ]);
  });

  it.each([
    [0, "Channel monitoring disabled."],
    [1, "Monitoring 1 channel."],
    [2, "Monitoring 2 channels."],
  ])("%i saved: %s", (n, text) => {
    expect(monitorSavedText(n)).toBe(text);
  });
});
