import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), message: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
const desktop = vi.hoisted(() => ({ ensureNotificationPermission: vi.fn(), sendTestBanner: vi.fn() }));
vi.mock("../../../frame/desktop/notifications", async (importOriginal) => ({ ...(await importOriginal<object>()), ...desktop }));

const identities = [
  { _id: "i1", channel: "slack", externalId: "U0OLIVIA01", displayName: "olivia", preferred: true, verifiedAt: 1 },
  { _id: "i2", channel: "whatsapp", externalId: "+14155550100", preferred: false },
];
const watch = { enabled: true, sensitivity: 0.75, patterns: { unanswered_question: true, stalled_thread: false }, mutedChannels: ["C0A"] };
const checkin = { enabled: true, channelId: "C0GENERAL1", hour: 9, timezone: "UTC", briefingMode: false, lastPostedTs: 0 };

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./ChannelsPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  Object.values(toast).forEach((f) => f.mockClear());
  window.sessionStorage.clear();
  window.localStorage.clear();
  backend.answer("users:me", { _id: "u1", name: "Olivia", role: "owner", preferences: {} });
  backend.answer("users:getMyIdentities", identities);
  backend.answer("settings:getWatchConfig", watch);
  backend.answer("settings:getMorningCheckinConfig", checkin);
  backend.answer("notificationChannels:list", [{ _id: "n1", channel: "slack", enabled: true, label: "#eng", config: { channelId: "C0ENG" } }]);
  backend.answer("settings:getMonitoredSlackChannels", null);
});
afterEach(() => vi.restoreAllMocks());

async function openTab() {
  window.history.replaceState(null, "", "/settings/channels");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Connected Channels" }, { timeout: 10_000 });
}
const region = (name: string) => screen.getByRole("region", { name });

describe("linked accounts", () => {
  it("lists only verified identities; an unverified channel still offers a code, and a Telegram code replaces a Slack one", async () => {
    backend.answer("users:getMyIdentities", [{ ...identities[0], channel: "teams" }, identities[1]]);
    backend.reply("users:startLinkFlow", (args: { channel: string }) => ({
      code: args.channel === "slack" ? "111111" : "222222",
      expiresAt: 1_900_000_000_000,
    }));
    await openTab();
    expect(
      within(screen.getByRole("list", { name: "Linked accounts" }))
        .getAllByRole("listitem")
        .map((li) => li.textContent),
    ).toEqual(["🟦Microsoft TeamsprimaryoliviaUnlink"]);
    expect(screen.getByRole("button", { name: /WhatsApp/ }).textContent).toContain("Tap to generate a 6-digit code");
    expect(screen.getByRole("button", { name: /Microsoft Teams\s*Already linked/ }).hasAttribute("disabled")).toBe(true);

    await userEvent.click(screen.getByRole("button", { name: /^Slack/ }));
    expect(within(screen.getByRole("group", { name: "Link code" })).getByText("111111").tagName).toBe("CODE");
    await userEvent.click(screen.getByRole("button", { name: /^Telegram/ }));
    const box = screen.getByRole("group", { name: "Link code" });
    expect(within(box).getByText("222222").tagName).toBe("CODE");
    expect(within(box).getByText("DM the Druvo bot: /link <code>").tagName).toBe("P");
    expect(within(box).queryByText("111111")).toBeNull();
    expect(backend.callsOf("users:startLinkFlow")).toEqual([{ channel: "slack" }, { channel: "telegram" }]);
  });

  it("a cancelled unlink calls nothing; a confirmed one unlinks and says so", async () => {
    await openTab();
    await userEvent.click(screen.getByRole("button", { name: "Unlink Slack" }));
    expect(await answerConfirmation(false)).toBe("Unlink Slack? You can re-link any time.");
    expect(backend.callsOf("users:unlinkIdentity")).toEqual([]);
    await userEvent.click(screen.getByRole("button", { name: "Unlink Slack" }));
    await answerConfirmation(true);
    expect(backend.callsOf("users:unlinkIdentity")).toEqual([{ identityId: "i1" }]);
    expect(toast.success).toHaveBeenCalledWith("Slack unlinked.");
  });
});

describe("Watch Mode", () => {
  it("the slider saves on release only when it moved; muting trims, and a second mute calls nothing", async () => {
    await openTab();
    const slider = screen.getByRole("slider", { name: "Sensitivity" });
    expect(screen.getByTestId("watch-sensitivity").textContent).toBe("75%");
    fireEvent.mouseUp(slider);
    expect(backend.callsOf("settings:setWatchSensitivity")).toEqual([]);
    fireEvent.change(slider, { target: { value: "0.95" } });
    fireEvent.mouseUp(slider);
    expect(backend.callsOf("settings:setWatchSensitivity")).toEqual([{ sensitivity: 0.95 }]);

    const input = screen.getByLabelText("Channel ID to mute");
    await userEvent.type(input, " C012 {Enter}");
    expect(backend.callsOf("settings:setMutedSlackChannels")).toEqual([{ channelIds: ["C0A", "C012"] }]);
    expect(toast.success).toHaveBeenCalledWith("Muted C012");
    act(() => backend.answer("settings:getWatchConfig", { ...watch, mutedChannels: ["C0A", "C012"] }));
    await userEvent.type(input, "C012");
    await userEvent.click(screen.getByRole("button", { name: "Mute" }));
    expect(toast.message).toHaveBeenCalledWith("Already muted.");
    expect(backend.callsOf("settings:setMutedSlackChannels")).toHaveLength(1);
  });

  it("a pattern flips one key of the stored record; a failed switch says why", async () => {
    backend.reject("settings:setWatchEnabled", "Slack bot offline");
    await openTab();
    await userEvent.click(screen.getByRole("checkbox", { name: /Stalled active thread/ }));
    expect(backend.callsOf("settings:setWatchPatterns")).toEqual([{ patterns: { unanswered_question: true, stalled_thread: true } }]);
    await userEvent.click(screen.getByRole("switch", { name: "Disable Watch Mode" }));
    expect(backend.callsOf("settings:setWatchEnabled")).toEqual([{ enabled: false }]);
    expect(toast.error).toHaveBeenCalledWith("Couldn't save: Slack bot offline");
  });

  it("the check-in's save stays off for an hour outside 0 to 23 and sends the browser's zone for a stored UTC", async () => {
    await openTab();
    const group = screen.getByRole("group", { name: /Morning check-in/ });
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone || "UTC";
    expect((within(group).getByPlaceholderText("America/Los_Angeles") as HTMLInputElement).value).toBe(zone);
    const save = within(group).getByRole("button", { name: "Save check-in config" });
    expect(save.hasAttribute("disabled")).toBe(true);
    const hour = within(group).getByRole("spinbutton");
    await userEvent.clear(hour);
    await userEvent.type(hour, "25");
    expect(save.hasAttribute("disabled")).toBe(true);
    await userEvent.clear(hour);
    await userEvent.type(hour, "7");
    await userEvent.click(save);
    expect(backend.callsOf("settings:setMorningCheckinConfig")).toEqual([{ channelId: "C0GENERAL1", hour: 7, timezone: zone }]);
    expect(toast.success).toHaveBeenCalledWith("Saved");
  });
});

describe("the Slack channel monitor", () => {
  it("with no known Slack channel, the add button is off and the amber note shows", async () => {
    backend.answer("notificationChannels:list", []);
    await openTab();
    expect(within(region("Slack channel monitor")).getByRole("button", { name: "+ Monitor a channel" }).hasAttribute("disabled")).toBe(true);
    expect(screen.getByText(/^No Slack channels configured yet/).className).toBe("settings-readiness");
  });

  it("keeps a stored id that is no longer known and saves the rows", async () => {
    backend.answer("settings:getMonitoredSlackChannels", [{ channelId: "C0GONE", mode: "bugs-only", autoCreate: false }]);
    await openTab();
    const monitor = region("Slack channel monitor");
    expect(within(monitor).getByRole("option", { name: "C0GONE (unknown — was removed from notifications)" }).getAttribute("value")).toBe("C0GONE");
    await userEvent.click(within(monitor).getByRole("button", { name: "+ Monitor a channel" }));
    await userEvent.type(within(within(monitor).getByRole("listitem", { name: "Monitored channel 2" })).getByPlaceholderText("ENG"), "  ");
    await userEvent.click(within(monitor).getByRole("button", { name: "Save changes" }));
    expect(backend.callsOf("settings:setMonitoredSlackChannels")).toEqual([
      {
        channels: [
          { channelId: "C0GONE", mode: "bugs-only", autoCreate: false },
          { channelId: "C0ENG", mode: "bugs+features", autoCreate: false },
        ],
      },
    ]);
    expect(toast.success).toHaveBeenCalledWith("Monitoring 2 channels.");
  });
});

describe("preferences and banners", () => {
  it("trims the language, sends nulls for none, and refills from the pushed record", async () => {
    await openTab();
    const prefs = region("Notification Preferences");
    expect(within(prefs).getByRole("button", { name: "No changes" }).hasAttribute("disabled")).toBe(true);
    await userEvent.type(within(prefs).getByPlaceholderText("en"), " de ");
    expect((within(prefs).getByPlaceholderText("en") as HTMLInputElement).value).toBe("de");
    await userEvent.click(within(prefs).getByRole("button", { name: "Save preferences" }));
    expect(backend.callsOf("users:setPreferences")).toEqual([{ preferredReplyChannel: null, quietHours: null, language: "de", channelOptOut: null }]);
    act(() => backend.answer("users:me", { _id: "u1", preferences: { language: "fi", quietHours: { from: "21:00", to: "", timezone: "Asia/Tokyo" } } }));
    expect((within(prefs).getByPlaceholderText("en") as HTMLInputElement).value).toBe("fi");
    expect(within(prefs).getByRole("combobox", { name: "Timezone" })).toHaveProperty("value", "Asia/Tokyo");
    expect(within(prefs).getByLabelText("To")).toHaveProperty("value", "08:00");
  });

  it("a failed save shows the fallback and keeps the edits", async () => {
    backend.reject("users:setPreferences", new Error(""));
    await openTab();
    const prefs = region("Notification Preferences");
    await userEvent.selectOptions(within(prefs).getByRole("combobox", { name: /Preferred reply channel/ }), "Email");
    await userEvent.click(within(prefs).getByRole("button", { name: "Save preferences" }));
    expect(toast.error).toHaveBeenCalledWith("Could not save preferences");
    expect(within(prefs).getByRole("button", { name: "Save preferences" }).hasAttribute("disabled")).toBe(false);
  });

  it("a corrupt stored record shows the defaults and the next change writes a valid one", async () => {
    window.localStorage.setItem("druvo.desktopNotifPrefs", "{not json");
    await openTab();
    const checked = [
      "Approvals",
      "Agent questions",
      "CLI logout",
      "Always-on agent paused",
      "Task complete",
      "Task failed",
      "Mission iterations",
      "Channel mentions",
    ].map((label) => (screen.getByRole("checkbox", { name: new RegExp(`^${label}`) }) as HTMLInputElement).checked);
    expect(checked).toEqual([true, true, true, true, false, false, false, false]);
    await userEvent.click(screen.getByRole("checkbox", { name: /^Task complete/ }));
    expect(window.localStorage.getItem("druvo.desktopNotifPrefs")).toBe('{"task_complete":true}');
  });

  it("permission and test banner outcomes are toasts", async () => {
    desktop.ensureNotificationPermission.mockResolvedValueOnce(false).mockResolvedValueOnce(true);
    desktop.sendTestBanner.mockResolvedValueOnce(false);
    await openTab();
    await userEvent.click(screen.getByRole("button", { name: "Enable notifications" }));
    expect(toast.error).toHaveBeenCalledWith("Permission denied. Enable in System Settings → Notifications → Druvo.");
    await userEvent.click(screen.getByRole("button", { name: "Enable notifications" }));
    expect(toast.success).toHaveBeenCalledWith("Notifications enabled.");
    expect(screen.getByRole("button", { name: "Permission granted ✓" }).textContent).toBe("Permission granted ✓");
    await userEvent.click(screen.getByRole("button", { name: "Send test banner" }));
    expect(toast.error).toHaveBeenCalledWith("Couldn't fire notification — check permissions.");
  });
});
