import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));
vi.mock("sonner", () => ({ toast: { success: vi.fn(), error: vi.fn(), message: vi.fn() } }));

const filters = { approvals: true, escalations: true, errors: true, taskUpdates: false };
const telegram = { _id: "n1", channel: "telegram", enabled: true, config: { chatId: "123456789", hasBotToken: true }, filters };
const slack = { _id: "n2", channel: "slack", enabled: true, config: { hasSlackToken: true, hasSlackSigningSecret: false, hasWebhookUrl: false }, filters };
const connected = { _id: "i1", name: "slack", status: "connected", config: { hasAccessToken: true, hasWebhookUrl: false } };

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./AutomationPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  backend.answer("notificationChannels:list", [telegram, slack]);
  backend.answer("integrations:getByName", { ...connected, status: "disconnected" });
});

async function openTab() {
  window.history.replaceState(null, "", "/settings/automation");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Notification Channels" }, { timeout: 10_000 });
}
const section = (name: string) => screen.getByRole("region", { name });

describe("the alert channels", () => {
  it("shows a placeholder until the list arrives", async () => {
    backend.loading("notificationChannels:list");
    window.history.replaceState(null, "", "/settings/automation");
    render(<SettingsPage />);
    expect((await screen.findByLabelText("Loading notification channels", {}, { timeout: 10_000 })).getAttribute("aria-busy")).toBe("true");
  });

  it("a blank stored token is kept: the save sends no botToken, and a saved change refills both forms", async () => {
    await openTab();
    const t = section("Telegram");
    const token = within(t).getByLabelText("Bot Token", { selector: "input" });
    expect(token.getAttribute("type")).toBe("password");
    expect((token as HTMLInputElement).value).toBe("");
    expect(token.getAttribute("placeholder")).toBe("Stored — leave empty to keep it");
    await userEvent.type(within(section("Slack")).getByLabelText("Signing Secret", { selector: "input" }), "unsaved-secret");
    await userEvent.click(within(t).getByRole("button", { name: "Save" }));
    expect(backend.callsOf("notificationChannels:upsert")).toEqual([{ channel: "telegram", enabled: true, config: { chatId: "123456789" }, filters }]);
    expect(within(t).getByRole("status").textContent).toBe("Telegram settings saved!");

    act(() => backend.answer("notificationChannels:list", [{ ...telegram, config: { chatId: "-100123", hasBotToken: true } }, slack]));
    expect((within(t).getByPlaceholderText("e.g. 123456789") as HTMLInputElement).value).toBe("-100123");
    expect((within(section("Slack")).getByLabelText("Signing Secret", { selector: "input" }) as HTMLInputElement).value).toBe("");
  });

  it("a test that the service refuses shows its error; a thrown one the fallback", async () => {
    backend.reply("actions/notifyChannels:sendTestNotification", { success: false, error: "Telegram chat ID is not set" });
    await openTab();
    const t = section("Telegram");
    await userEvent.click(within(t).getByRole("button", { name: "Send Test" }));
    expect(within(t).getByRole("alert").textContent).toBe("Telegram chat ID is not set");
    backend.reject("actions/notifyChannels:setupTelegramWebhook", new Error(""));
    await userEvent.click(within(t).getByRole("button", { name: "Setup Webhook" }));
    expect(within(t).getByRole("alert").textContent).toBe("Failed to setup webhook");
  });

  it("switched off, only Save shows, and it saves the channel as off", async () => {
    await openTab();
    const t = section("Telegram");
    await userEvent.click(within(t).getByRole("switch", { name: "Telegram notifications" }));
    expect(within(t).queryByRole("button", { name: "Send Test" })).toBeNull();
    await userEvent.click(within(t).getByRole("button", { name: "Save" }));
    expect(backend.callsOf("notificationChannels:upsert")).toEqual([{ channel: "telegram", enabled: false, config: { chatId: "123456789" }, filters }]);
  });
});

describe("Slack connected by OAuth", () => {
  it("with no Slack record, switches Slack on once: all four filters, no configuration", async () => {
    backend.answer("notificationChannels:list", [telegram]);
    backend.answer("integrations:getByName", connected);
    await openTab();
    const s = section("Slack");
    expect(within(s).getByText("Connected via Slack integration").textContent).toBe("Connected via Slack integration");
    expect(within(s).getByRole("switch", { name: "Slack notifications" }).getAttribute("aria-checked")).toBe("true");
    act(() => backend.answer("notificationChannels:list", [telegram, { ...slack, enabled: false }]));
    act(() => backend.answer("integrations:getByName", { ...connected }));
    expect(backend.callsOf("notificationChannels:upsert")).toEqual([
      { channel: "slack", enabled: true, config: {}, filters: { approvals: true, escalations: true, errors: true, taskUpdates: true } },
    ]);
  });

  it("a channel switched off and saved in this showing stays off", async () => {
    backend.answer("integrations:getByName", connected);
    await openTab();
    const s = section("Slack");
    await userEvent.click(within(s).getByRole("switch", { name: "Slack notifications" }));
    await userEvent.click(within(s).getByRole("button", { name: "Save" }));
    act(() => backend.answer("notificationChannels:list", [telegram, { ...slack, enabled: false }]));
    expect(backend.callsOf("notificationChannels:upsert")).toEqual([{ channel: "slack", enabled: false, config: {}, filters }]);
  });

  it("the fallback note follows the stored webhook flag", async () => {
    backend.answer("integrations:getByName", connected);
    backend.answer("notificationChannels:list", [{ ...slack, config: { hasWebhookUrl: true } }]);
    await openTab();
    expect(within(section("Slack")).getByText(/Notifications will be sent/).textContent).toBe(
      "Notifications will be sent using the Slack bot token from your integration. Webhook URL is also configured as a fallback.",
    );
  });
});
