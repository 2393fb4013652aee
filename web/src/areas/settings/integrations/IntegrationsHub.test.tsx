// The integrations hub on the shared hooks mock: its cards, dialog and OAuth
// banner, checked by the calls they send and the toasts they raise.
import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { answerConfirmation } from "../../../test/confirmation";

const toast = vi.hoisted(() => Object.assign(vi.fn(), { success: vi.fn(), error: vi.fn(), info: vi.fn(), message: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);

const { backend } = await import("../../../test/backendMock");
const { default: IntegrationsHub } = await import("./IntegrationsHub");

const tool = { name: "v", description: "d", requiresApproval: false, experimental: false };
const catalog = [
  {
    id: "stripe",
    name: "Stripe",
    description: "Payments.",
    category: "finance",
    iconEmoji: "💳",
    authMode: "api-key",
    apiKeyEnvHint: "STRIPE_SECRET_KEY",
    tools: [tool],
  },
  { id: "github", name: "GitHub", description: "Code.", category: "dev", iconEmoji: "🐙", authMode: "oauth", tools: [tool, tool] },
  { id: "slack-read", name: "Slack (read)", description: "Channels.", category: "comms", iconEmoji: "💬", authMode: "bot-token", tools: [] },
];

beforeEach(() => {
  backend.reset();
  window.localStorage.clear();
  window.location.hash = "";
  for (const fn of [toast, toast.success, toast.error, toast.info, toast.message]) fn.mockClear();
  backend.answer("deepIntegrations:listCatalog", catalog);
  backend.answer("deepIntegrations:listForOrg", [
    { _id: "c1", integrationId: "slack-read", enabled: true, hasCredential: true, callCount: 0, disabledTools: [] },
  ]);
  backend.answer("settings:getComposioSettings", { enabled: true, enabledToolkits: ["gmail"], toolkitMetadata: {}, hasServerKey: false });
  backend.answer("notificationChannels:list", [{ _id: "n1", channel: "telegram", enabled: true }]);
  backend.answer("users:me", { _id: "u1", organizationId: "org1" });
});

const cardOf = (source: "deep" | "long-tail", id: string) => within(screen.getByTestId(`hub-card-${source}-${id}`));
const dialog = () => within(screen.getByRole("dialog"));
const nonQueryCalls = () => backend.calls.filter((c) => c.kind !== "query").map((c) => [c.name, c.args]);

describe("connecting by key", () => {
  it("a key of spaces asks for it by its hint and sends nothing", async () => {
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "stripe").getByRole("button", { name: "Connect" }));
    await userEvent.type(dialog().getByLabelText("STRIPE_SECRET_KEY"), "   ");
    await userEvent.click(dialog().getByRole("button", { name: "Connect Stripe" }));
    expect(toast.error).toHaveBeenCalledWith("Paste your STRIPE_SECRET_KEY first.");
    expect(nonQueryCalls()).toEqual([]);
  });

  it("an empty nickname saves the default, then connects with the trimmed key; the key field is masked", async () => {
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "stripe").getByRole("button", { name: "Connect" }));
    expect((dialog().getByLabelText("Nickname") as HTMLInputElement).value).toBe("Team's Stripe");
    await userEvent.clear(dialog().getByLabelText("Nickname"));
    await userEvent.click(dialog().getByLabelText("Just me"));
    expect(dialog().getByText("Only your account can use this connection.").tagName).toBe("P");
    const key = dialog().getByLabelText("STRIPE_SECRET_KEY") as HTMLInputElement;
    expect(key.type).toBe("password");
    await userEvent.type(key, " sk_test_123 ");
    await userEvent.click(dialog().getByRole("button", { name: "Connect Stripe" }));
    expect(nonQueryCalls()).toEqual([
      ["deepIntegrations:saveConnectionMeta", { integrationId: "stripe", nickname: "Team's Stripe", visibility: "just-me" }],
      ["deepIntegrations:connect", { integrationId: "stripe", apiKey: "sk_test_123" }],
    ]);
    expect(toast.success).toHaveBeenCalledWith("Stripe connected.");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("a failed save keeps the dialog open with what was typed", async () => {
    backend.reject("deepIntegrations:connect", new Error("[CONVEX M(deepIntegrations:connect)] Uncaught Error: Key refused\n  Called by client"));
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "stripe").getByRole("button", { name: "Connect" }));
    await userEvent.type(dialog().getByLabelText("STRIPE_SECRET_KEY"), "sk_bad");
    await userEvent.click(dialog().getByRole("button", { name: "Connect Stripe" }));
    expect(toast.error).toHaveBeenCalledWith("Key refused");
    expect((dialog().getByLabelText("STRIPE_SECRET_KEY") as HTMLInputElement).value).toBe("sk_bad");
  });
});

describe("bot tokens and channels", () => {
  it.each([
    ["without an enabled Slack channel, routes to the channel setup", [], "#settings/channels"],
    ["with an enabled Slack channel, stays put", [{ _id: "n2", channel: "slack", enabled: true }], ""],
  ])("Discord %s", async (_title, channels, hash) => {
    backend.answer("notificationChannels:list", channels);
    backend.reject("deepIntegrations:connect", "Connect Slack in Connected Channels first");
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "discord").getByRole("button", { name: "Connect" }));
    await userEvent.click(dialog().getByRole("button", { name: "Continue to Discord" }));
    expect(toast).toHaveBeenCalledWith("Discord needs a Slack bot token first — taking you to Connected Channels…");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(window.location.hash).toBe(hash);
  });

  it("disconnecting the Slack reader sets the status of slack", async () => {
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "slack-read").getByRole("button", { name: "Disconnect" }));
    await answerConfirmation(true);
    expect(backend.callsOf("integrations:setStatus")).toEqual([{ name: "slack", status: "disconnected" }]);
    expect(toast.success).toHaveBeenCalledWith("Slack (read) disconnected.");
  });
});

describe("OAuth", () => {
  it("blocked popups: a toast, the dialog, no banner", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "github").getByRole("button", { name: "Connect" }));
    expect(open).toHaveBeenCalledWith(
      "https://app.druvo.test/api/github/authorize?orgId=org1",
      "druvo-oauth-github",
      "width=600,height=700,menubar=no,toolbar=no,location=no,status=no",
    );
    expect(toast.error).toHaveBeenCalledWith("Popup blocked — allow popups for app.druvo.test and retry.");
    expect(dialog().getByRole("heading").textContent).toBe("Connect GitHub");
    expect(screen.queryByTestId("hub-oauth-banner")).toBeNull();
    open.mockRestore();
  });

  it("Finish setup says authorization is not completed until the service has the credential", async () => {
    const popup = { close: vi.fn() } as unknown as Window;
    vi.spyOn(window, "open").mockReturnValue(popup);
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("deep", "github").getByRole("button", { name: "Connect" }));
    await userEvent.click(dialog().getByRole("button", { name: "Continue to GitHub" }));
    expect(backend.callsOf("deepIntegrations:saveConnectionMeta")).toEqual([{ integrationId: "github", nickname: "Team's GitHub", visibility: "team-only" }]);
    expect(backend.callsOf("deepIntegrations:connect")).toEqual([]);
    const banner = within(screen.getByTestId("hub-oauth-banner"));
    backend.reject("deepIntegrations:connect", "No OAuth credential found for GitHub");
    await userEvent.click(banner.getByRole("button", { name: "Finish setup" }));
    expect(toast.error).toHaveBeenCalledWith("GitHub: authorization not completed. Re-open the popup and finish the OAuth flow.");
    backend.reply("deepIntegrations:connect", null);
    await userEvent.click(within(screen.getByTestId("hub-oauth-banner")).getByRole("button", { name: "Finish setup" }));
    expect(toast.success).toHaveBeenCalledWith("GitHub connected.");
    expect(screen.queryByTestId("hub-oauth-banner")).toBeNull();
    expect(backend.callsOf("deepIntegrations:connect")).toEqual([{ integrationId: "github" }, { integrationId: "github" }]);
  });
});

describe("the long tail", () => {
  it("Connect opens Composio at once; the dialog enables the toolkit, keeping the others", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("long-tail", "jira").getByRole("button", { name: "Connect" }));
    expect(open).toHaveBeenCalledWith("https://app.composio.dev/apps", "_blank", "noopener,noreferrer");
    await userEvent.clear(dialog().getByLabelText("Nickname"));
    await userEvent.type(dialog().getByLabelText("Nickname"), "Eng Jira");
    await userEvent.click(dialog().getByRole("button", { name: "Enable & open Composio" }));
    expect(nonQueryCalls()).toEqual([
      ["settings:setComposioConfig", { enabled: true, toolkitMeta: { slug: "jira", nickname: "Eng Jira", visibility: "team-only" } }],
      ["settings:setComposioConfig", { enabled: true, enabledToolkits: ["gmail", "jira"] }],
    ]);
    expect(toast.success).toHaveBeenCalledWith("Jira enabled — authorize at app.composio.dev/apps");
    open.mockRestore();
  });

  it("Disconnect only removes; a toolkit shown connected by a channel sends nothing", async () => {
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("long-tail", "telegram").getByRole("button", { name: "Disconnect" }));
    expect(nonQueryCalls()).toEqual([]);
    await userEvent.click(cardOf("long-tail", "gmail").getByRole("button", { name: "Disconnect" }));
    expect(nonQueryCalls()).toEqual([["settings:setComposioConfig", { enabled: true, enabledToolkits: [] }]]);
    expect(toast.success).toHaveBeenCalledWith("Gmail disabled");
  });

  it("while one toggle runs, the other long-tail buttons wait", async () => {
    let finish: () => void = () => {};
    backend.reply("settings:setComposioConfig", () => new Promise<null>((r) => (finish = () => r(null))));
    render(<IntegrationsHub />);
    await userEvent.click(cardOf("long-tail", "gmail").getByRole("button", { name: "Disconnect" }));
    expect((cardOf("long-tail", "gmail").getByRole("button", { name: "Saving…" }) as HTMLButtonElement).disabled).toBe(true);
    expect((cardOf("long-tail", "jira").getByRole("button", { name: "Connect" }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => finish());
    expect((cardOf("long-tail", "jira").getByRole("button", { name: "Connect" }) as HTMLButtonElement).disabled).toBe(false);
  });
});

describe("filters", () => {
  it("connected only is remembered and selects the Connected tab; Telegram counts once", async () => {
    render(<IntegrationsHub />);
    expect(screen.getByRole("tab", { name: /Connected/ }).textContent).toBe("Connected 3");
    await userEvent.click(screen.getByLabelText("Connected only"));
    expect(window.localStorage.getItem("druvo.integrations.showConnectedOnly")).toBe("1");
    expect(screen.getByRole("tab", { name: /Connected/ }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getAllByRole("article").map((a) => a.getAttribute("data-testid"))).toEqual([
      "hub-card-deep-slack-read",
      "hub-card-deep-telegram",
      "hub-card-long-tail-gmail",
      "hub-card-long-tail-telegram",
    ]);
  });

  it("with nothing connected and the stored switch on, both sections hide and the text says so", async () => {
    window.localStorage.setItem("druvo.integrations.showConnectedOnly", "1");
    backend.answer("deepIntegrations:listForOrg", []);
    backend.answer("settings:getComposioSettings", { enabled: false, enabledToolkits: [], toolkitMetadata: {}, hasServerKey: false });
    backend.answer("notificationChannels:list", []);
    render(<IntegrationsHub />);
    expect(screen.getByText("No connected integrations yet — connect one from the All tab.").tagName).toBe("P");
    expect(screen.queryAllByRole("article")).toEqual([]);
    expect(screen.getByRole("tab", { name: /Connected/ }).getAttribute("aria-selected")).toBe("true");
  });

  it("the Marketing chip shows only long-tail cards", async () => {
    render(<IntegrationsHub />);
    await userEvent.click(screen.getByRole("button", { name: "More filters" }));
    await userEvent.click(within(screen.getByRole("group", { name: "Categories" })).getByRole("button", { name: "Marketing" }));
    expect(screen.queryByRole("region", { name: "Native integrations" })).toBeNull();
    expect(within(screen.getByRole("region", { name: "More integrations" })).getAllByRole("article")).toHaveLength(5);
  });

  it("the lettered logo is named for its integration", () => {
    render(<IntegrationsHub />);
    const logo = cardOf("deep", "stripe").getByRole("img", { name: "Stripe logo" });
    expect([logo.textContent, logo.getAttribute("data-colour")]).toEqual(["S", "violet"]);
  });
});
