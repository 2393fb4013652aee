import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { answerConfirmation } from "../../../test/confirmation";

// The integrations page against the shared back-end table, in a plain browser.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: IntegrationsPanel } = await import("./IntegrationsPanel");
const { bitbucketRecord, integrationRecord: rec } = await import("./testing/fixtures");

const seeded = () => [
  rec("linear", { status: "connected", config: { apiKeyLast4: "7f3a", autoSync: true, syncInterval: 30 } }),
  rec("github", {
    status: "connected",
    config: { hasAccessToken: true },
    syncRules: [{ id: "r1", name: "PRs → Review Tasks", source: "github.pulls", destination: "convex.tasks", enabled: true, filter: { labels: ["bug"] } }],
  }),
  rec("telegram"),
  rec("hubspot", { status: "error", errorMessage: "Token expired" }),
  rec("slack"),
  rec("email", { status: "connected" }),
];

const open = async (name: string) => {
  await userEvent.click(screen.getByTestId(`integration-card-${name}`));
  return screen.getByTestId(`integration-detail-${name}`);
};
const names = () => backend.calls.map((c) => c.name);

beforeEach(() => {
  backend.reset();
  toasts.reset();
  window.history.replaceState(null, "", "/");
});
afterEach(() => vi.restoreAllMocks());

describe("the grid", () => {
  it("loads, then counts the connected integrations and draws each card", () => {
    render(<IntegrationsPanel />);
    expect(screen.getByRole("status").textContent).toBe("Loading integrations…");
    act(() => backend.answer("integrations:list", seeded()));
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.getByRole("heading", { name: "Integrations" }).nextElementSibling?.textContent).toBe("3 of 6 connected");
    const card = (name: string) => screen.getByTestId(`integration-card-${name}`);
    const captions = (name: string) => [...card(name).querySelectorAll(".ig-caption")].map((c) => c.textContent);
    expect(within(card("github")).getByLabelText("1 sync rules").children).toHaveLength(1);
    expect(captions("github")).toEqual(["Connected", "OAuth"]);
    expect(within(card("linear")).queryByText("OAuth")).toBeNull();
    expect(card("slack").lastElementChild?.textContent).toBe("Click to connect →");
    expect(within(card("linear")).queryByText("Click to connect →")).toBeNull();
    expect(captions("hubspot")).toEqual(["Error"]);
    expect(screen.getByTestId("page-integrations").contains(screen.getByTestId("notification-channels"))).toBe(true);
  });

  it("seeds an empty list once, never with a call in flight, a list without the mailbox once, and a full one never", async () => {
    const { rerender } = render(<IntegrationsPanel />);
    act(() => backend.answer("integrations:list", []));
    // While the first call is in flight, a changed list calls nothing more.
    act(() => backend.answer("integrations:list", [rec("linear")]));
    expect(backend.callsOf("integrations:seed")).toEqual([{}]);
    await act(async () => {});
    rerender(<IntegrationsPanel />);
    await act(async () => backend.answer("integrations:list", [rec("gitlab")]));
    expect(backend.callsOf("integrations:seed")).toHaveLength(2);
    // The same records again: no second call for them.
    await act(async () => backend.answer("integrations:list", [rec("gitlab")]));
    expect(backend.callsOf("integrations:seed")).toHaveLength(2);
    await act(async () => backend.answer("integrations:list", seeded()));
    expect(backend.callsOf("integrations:seed")).toHaveLength(2);
  });
});

describe("connecting", () => {
  it("tests a key as typed, spaces kept, then sets the status, then stores the key, and never shows it", async () => {
    backend.answer("integrations:list", seeded());
    backend.reply("syncActions:testConnection", { success: true, message: "Connected to Telegram" });
    render(<IntegrationsPanel />);
    const detail = await open("telegram");
    const field = within(detail).getByPlaceholderText("Enter Telegram API Key") as HTMLInputElement;
    expect(field.type).toBe("password");
    expect(within(detail).getByText("Get your bot token from @BotFather on Telegram").textContent).toContain("BotFather");
    await userEvent.type(field, "  bot 12345678  ");
    await userEvent.click(within(detail).getByRole("button", { name: "Connect" }));
    expect(backend.calls.map((c) => [c.name, c.args])).toEqual([
      ["syncActions:testConnection", { integrationName: "telegram", apiKey: "  bot 12345678  " }],
      ["integrations:setStatus", { name: "telegram", status: "connected" }],
      ["integrations:storeApiKey", { name: "telegram", apiKey: "  bot 12345678  " }],
    ]);
    expect(screen.getByRole("status").textContent).toBe("Connected to Telegram");
    expect(field.value).toBe("");
  });

  it.each([
    ["an empty key", "   ", null, "Please enter an API key"],
    ["a refused key", "invalid-key-1", { success: false, message: "Telegram rejected the API key" }, "Telegram rejected the API key"],
  ])("%s stores nothing", async (_title, key, answer, shown) => {
    backend.answer("integrations:list", seeded());
    if (answer) backend.reply("syncActions:testConnection", answer);
    render(<IntegrationsPanel />);
    const detail = await open("telegram");
    await userEvent.type(within(detail).getByPlaceholderText("Enter Telegram API Key"), key);
    await userEvent.click(within(detail).getByRole("button", { name: "Connect" }));
    expect(screen.getByRole("alert").textContent).toBe(shown);
    expect(names().filter((n) => n.startsWith("integrations:"))).toEqual([]);
  });

  it.each([
    ["an http address", { authorizeUrl: "http://oauth.druvo.test/slack" }],
    ["a javascript: address", { authorizeUrl: "javascript:alert(1)" }],
  ])("opens no consent screen at %s", async (_title, reply) => {
    backend.answer("integrations:list", seeded());
    backend.reply("integrations:connectOAuth", reply);
    const assign = vi.fn();
    vi.spyOn(window, "location", "get").mockReturnValue({ ...window.location, assign } as Location);
    render(<IntegrationsPanel />);
    const detail = await open("slack");
    await userEvent.click(within(detail).getByRole("button", { name: "Connect with Slack" }));
    expect(backend.callsOf("integrations:connectOAuth")).toEqual([{ name: "slack" }]);
    expect(screen.getByRole("alert").textContent).toBe("Failed to start OAuth flow");
    expect(assign).not.toHaveBeenCalled();
  });

  it("disconnects after the question, forgetting the key, and stays when it is declined", async () => {
    backend.answer("integrations:list", seeded());
    render(<IntegrationsPanel />);
    const detail = await open("linear");
    await userEvent.click(within(detail).getByRole("button", { name: "Disconnect" }));
    expect(await answerConfirmation(false)).toBe(
      "Disconnect linear?\n\nThis revokes Druvo's access token, disables the integration's tools, and stops notifications. You can reconnect anytime.",
    );
    expect(backend.calls).toEqual([]);
    await userEvent.click(within(detail).getByRole("button", { name: "Disconnect" }));
    await answerConfirmation(true);
    expect(backend.calls.map((c) => [c.name, c.args])).toEqual([
      ["integrations:setStatus", { name: "linear", status: "disconnected" }],
      ["integrations:storeApiKey", { name: "linear", apiKey: "" }],
    ]);
    // Back on the grid, as the list still had it.
    expect(screen.getByRole("heading", { name: "Integrations" }).nextElementSibling?.textContent).toBe("3 of 6 connected");
  });
});

describe("Sync Now", () => {
  it("claims nothing for an integration without a sync action: no call, a neutral line", async () => {
    backend.answer("integrations:list", seeded());
    render(<IntegrationsPanel />);
    const detail = await open("github");
    await userEvent.click(within(detail).getByRole("button", { name: "Sync Now" }));
    expect(backend.calls).toEqual([]);
    expect(screen.getByRole("status").textContent).toBe("Manual sync is not available for Github.");
  });

  it("asks to reconnect when neither a token nor a key is known, without a call", async () => {
    backend.answer("integrations:list", [...seeded().filter((i) => i.name !== "linear"), rec("linear", { status: "connected", config: {} })]);
    render(<IntegrationsPanel />);
    const detail = await open("linear");
    await userEvent.click(within(detail).getByRole("button", { name: "Sync Now" }));
    expect(backend.calls).toEqual([]);
    expect(screen.getByRole("alert").textContent).toBe("Please reconnect - API key not found. Go to the integration and re-enter your key.");
  });

  it.each([
    [
      "a result",
      () => backend.reply("syncActions:syncLinear", { success: true, message: "Synced 50 issues from Linear" }),
      "Synced 50 issues from Linear",
      { name: "linear", status: "connected" },
    ],
    [
      "a throw",
      () => backend.reject("syncActions:syncLinear", "Linear is down"),
      "Linear is down",
      { name: "linear", status: "error", errorMessage: "Linear is down" },
    ],
  ])("on Linear, with %s, moves the status through syncing", async (_title, arrange, shown, last) => {
    backend.answer("integrations:list", seeded());
    arrange();
    render(<IntegrationsPanel />);
    const detail = await open("linear");
    await userEvent.click(within(detail).getByRole("button", { name: "Sync Now" }));
    expect(backend.calls.map((c) => [c.name, c.args])).toEqual([
      ["integrations:setStatus", { name: "linear", status: "syncing" }],
      ["syncActions:syncLinear", { organizationId: "org1" }],
      ["integrations:setStatus", last],
    ]);
    expect(within(detail).getByRole(last.status === "error" ? "alert" : "status").textContent).toBe(shown);
  });

  it("shows the success rate of the last 50 runs by items", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("integrations:getSyncLogs", (args: Record<string, unknown>) =>
      args.integrationName === "linear" && args.limit === 50 ? [{ _id: "l1", _creationTime: 0, status: "success", itemsSynced: 2, itemsFailed: 1 }] : [],
    );
    render(<IntegrationsPanel />);
    const detail = await open("linear");
    const rate = within(detail).getByTestId("sync-success-rate");
    expect([rate.textContent, rate.dataset.tone]).toEqual(["67%Success Rate", "red"]);
    expect(within(detail).getByText("Sync Interval").previousElementSibling?.textContent).toBe("30m");
  });
});

describe("sync rules", () => {
  it("quick-adds a template, hides one a rule covers, and removes a rule only after the question", async () => {
    backend.answer("integrations:list", seeded());
    render(<IntegrationsPanel />);
    const detail = await open("github");
    await userEvent.click(within(detail).getByRole("button", { name: "+ Add Rule" }));
    expect(within(detail).queryByRole("button", { name: "PRs → Review Tasks" })).toBeNull();
    await userEvent.click(within(detail).getByRole("button", { name: "Issues → Backlog" }));
    expect(backend.callsOf("integrations:addSyncRule")).toEqual([
      { integrationName: "github", name: "Issues → Backlog", source: "github.issues", destination: "convex.tasks" },
    ]);
    expect(screen.getByRole("status").textContent).toBe('Rule "Issues → Backlog" added');
    await userEvent.click(within(detail).getByRole("button", { name: "Remove rule PRs → Review Tasks" }));
    expect(await answerConfirmation(false)).toContain("Its filter cannot be set up again");
    expect(backend.callsOf("integrations:removeSyncRule")).toEqual([]);
    await userEvent.click(within(detail).getByRole("button", { name: "Remove rule PRs → Review Tasks" }));
    await answerConfirmation(true);
    expect(backend.callsOf("integrations:removeSyncRule")).toEqual([{ integrationName: "github", ruleId: "r1" }]);
  });
});

describe("the OAuth return", () => {
  it("shows the success banner only once the live record reads connected, and drops the query", async () => {
    window.history.replaceState(null, "", "/?integration=slack&status=connected#integrations");
    backend.answer("integrations:list", seeded());
    render(<IntegrationsPanel />);
    expect(window.location.search).toBe("");
    expect(window.location.hash).toBe("#integrations");
    expect(screen.queryByTestId("oauth-banner")).toBeNull();
    act(() =>
      backend.answer(
        "integrations:list",
        seeded().map((i) => (i.name === "slack" ? { ...i, status: "connected" as const } : i)),
      ),
    );
    expect(screen.getByTestId("oauth-banner").textContent).toContain("Slack connected successfully via OAuth.");
  });

  it("keeps the query of an address without a status and shows nothing", () => {
    window.history.replaceState(null, "", "/?integration=slack");
    backend.answer("integrations:list", seeded());
    render(<IntegrationsPanel />);
    expect(window.location.search).toBe("?integration=slack");
    expect(screen.queryByTestId("oauth-banner")).toBeNull();
  });
});

describe("the e-mail settings", () => {
  const config = {
    imapHost: "imap.northwind.test",
    imapPort: 0,
    imapUser: "support",
    smtpHost: "smtp.northwind.test",
    smtpPort: 587,
    smtpUser: "support",
    hasImapPassword: true,
    hasSmtpPassword: false,
    lastSyncUid: 1041,
  };

  it("fills the form with its defaults and saves without a password key when none was typed", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("settings:getEmailConfig", config);
    render(<IntegrationsPanel />);
    const detail = await open("email");
    const panel = within(within(detail).getByTestId("email-config"));
    const imap = within(panel.getByRole("region", { name: "IMAP Configuration" }));
    expect((imap.getAllByRole("textbox")[1] as HTMLInputElement).value).toBe("993");
    expect(imap.getByPlaceholderText("Password set").getAttribute("type")).toBe("password");
    expect(panel.getByPlaceholderText("Enter password").getAttribute("type")).toBe("password");
    fireEvent.change(imap.getAllByRole("textbox")[1]!, { target: { value: "143x" } });
    await userEvent.click(panel.getByRole("button", { name: "Save Configuration" }));
    const sent = backend.callsOf("settings:updateEmailConfig")[0] as Record<string, unknown>;
    expect(sent).toMatchObject({ imapHost: "imap.northwind.test", imapPort: 143, smtpPort: 587, emailSyncInterval: 5 });
    expect(Object.keys(sent)).not.toContain("imapPassword");
    expect(Object.keys(sent)).not.toContain("smtpPassword");
    expect(panel.getByRole("status").firstElementChild?.textContent).toBe("Email configuration saved successfully.");
  });

  it("toasts the service's words when saving fails, keeping the typed password", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("settings:getEmailConfig", config);
    render(<IntegrationsPanel />);
    const panel = within(within(await open("email")).getByTestId("email-config"));
    await userEvent.type(panel.getByPlaceholderText("Enter password"), "hunter2");
    backend.failNext("settings:updateEmailConfig", "SMTP host is not allowed");
    await userEvent.click(panel.getByRole("button", { name: "Save Configuration" }));
    expect(toasts.errors()).toEqual(["SMTP host is not allowed"]);
    expect(panel.queryByRole("status")).toBeNull();
    expect((panel.getByPlaceholderText("Enter password") as HTMLInputElement).value).toBe("hunter2");
  });

  it("keeps the IMAP result when a later SMTP test throws", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("settings:getEmailConfig", config);
    backend.reply("actions/syncEmail:testEmailConnection", { imap: { success: true }, smtp: { success: false, error: "" } });
    render(<IntegrationsPanel />);
    const panel = within(within(await open("email")).getByTestId("email-config"));
    await userEvent.click(panel.getByRole("button", { name: "Test IMAP" }));
    expect(panel.getByTestId("smtp-test-result").textContent).toBe("SMTP connection failed: Unknown error");
    backend.reject("actions/syncEmail:testEmailConnection", "socket hang up");
    await userEvent.click(panel.getByRole("button", { name: "Test SMTP" }));
    expect(panel.getByTestId("imap-test-result").textContent).toBe("IMAP connection successful.");
    expect(panel.getByTestId("smtp-test-result").textContent).toBe("SMTP connection failed: socket hang up");
    expect(backend.callsOf("actions/syncEmail:testEmailConnection")[0]).toMatchObject({ imapPassword: "", smtpPassword: "", imapPort: 993 });
  });

  it("syncs the inbox and shows the recent runs", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("settings:getEmailConfig", config);
    backend.answer("integrations:getSyncLogs", (args: Record<string, unknown>) =>
      args.limit === 10
        ? [
            { _id: "l1", _creationTime: 0, status: "partial", itemsSynced: 3, itemsFailed: 1, duration: 1234 },
            { _id: "l2", _creationTime: 0, status: "failed" },
          ]
        : [],
    );
    backend.reply("actions/syncEmail:syncInbox", { success: true, ticketsCreated: 3, ticketsUpdated: 1 });
    render(<IntegrationsPanel />);
    const panel = within(within(await open("email")).getByTestId("email-config"));
    expect(panel.getByText(/^Last sync UID:/).textContent).toBe("Last sync UID: 1041");
    await userEvent.click(panel.getByRole("button", { name: "Sync Now" }));
    expect(backend.callsOf("actions/syncEmail:syncInbox")).toEqual([{}]);
    expect(panel.getByTestId("inbox-sync-result").textContent).toBe("Sync complete: 3 tickets created, 1 tickets updated.");
    await userEvent.click(panel.getByRole("button", { name: "Recent Syncs (2)" }));
    const cells = panel.getAllByRole("row").map((r) => [...r.querySelectorAll("td")].slice(1).map((c) => c.textContent));
    expect(cells.slice(1)).toEqual([
      ["partial", "3", "1", "1.2s"],
      ["failed", "0", "0", "-"],
    ]);
  });

  it("shows a skeleton until the settings answer", async () => {
    backend.answer("integrations:list", seeded());
    render(<IntegrationsPanel />);
    const detail = await open("email");
    expect(within(detail).getByTestId("email-config-loading").getAttribute("aria-busy")).toBe("true");
  });
});

describe("notification channels", () => {
  it("sends an update with blank fields as an empty configuration, keeping the stored token", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("notificationChannels:list", [{ _id: "c1", channel: "discord", enabled: true }]);
    render(<IntegrationsPanel />);
    const discord = within(screen.getByTestId("channel-discord"));
    expect(discord.getByText("Connected").textContent).toBe(" Connected");
    expect(discord.getAllByPlaceholderText("Configured (enter new to update)").map((f) => (f as HTMLInputElement).value)).toEqual(["", ""]);
    await userEvent.click(discord.getByRole("button", { name: "Update" }));
    expect(backend.callsOf("notificationChannels:upsert")).toEqual([
      { channel: "discord", enabled: true, config: {}, filters: { approvals: true, escalations: true, errors: true, taskUpdates: true } },
    ]);
    expect(toasts.successes()).toEqual(["Discord channel saved"]);
  });

  it("saves a webhook without its secret when none is typed, and toasts a failure", async () => {
    backend.answer("integrations:list", seeded());
    backend.answer("notificationChannels:list", []);
    backend.failNext("notificationChannels:upsert", "Not allowed");
    render(<IntegrationsPanel />);
    const hook = within(screen.getByTestId("channel-custom-webhook"));
    await userEvent.type(hook.getByPlaceholderText("https://api.example.com/webhooks/druvo"), "https://hooks.northwind.test/webhooks/druvo");
    await userEvent.click(hook.getByRole("button", { name: "Connect" }));
    expect(backend.callsOf("notificationChannels:upsert")[0]).toMatchObject({
      channel: "custom-webhook",
      config: { webhookUrl: "https://hooks.northwind.test/webhooks/druvo" },
    });
    expect(toasts.errors()).toEqual(["Failed to save: Not allowed"]);
  });
});

describe("Bitbucket in a plain browser", () => {
  it("looks for no local folders, shows the linked repository and links another to a new project without a folder", async () => {
    backend.answer("integrations:list", [...seeded(), bitbucketRecord()]);
    backend.answer("projects:list", [{ _id: "p1", name: "Billing Service", externalRepo: { workspace: "northwind", repoSlug: "billing-api" } }]);
    render(<IntegrationsPanel />);
    const detail = await open("bitbucket");
    await userEvent.selectOptions(within(detail).getByRole("combobox", { name: "Workspace" }), "northwind");
    expect(backend.subscriptions.find((s) => s.name === "projects:list")?.args).toEqual({ activeOnly: true });
    expect(within(screen.getByTestId("repo-billing-api")).queryByRole("button", { name: "Link" })).toBeNull();
    expect(screen.getByTestId("repo-billing-api").lastElementChild?.textContent).toBe("Linked to Billing Service");
    expect(within(detail).queryByText("Local")).toBeNull();
    await userEvent.click(within(screen.getByTestId("repo-storefront-web")).getByRole("button", { name: "Link" }));
    expect(backend.callsOf("syncActions:linkBitbucketRepo")).toEqual([
      {
        organizationId: "org1",
        workspace: "northwind",
        repoSlug: "storefront-web",
        repoFullName: "northwind/storefront-web",
        cloneUrl: "https://bitbucket.org/northwind/storefront-web.git",
        defaultBranch: "main",
        language: "TypeScript",
        isPrivate: true,
        htmlUrl: "https://bitbucket.org/northwind/storefront-web",
        newProjectName: "storefront web",
      },
    ]);
    expect(screen.getByRole("status").textContent).toBe("Linked storefront web successfully");
    await userEvent.selectOptions(within(detail).getByRole("combobox", { name: "Workspace" }), "labs");
    expect(within(detail).getByText("No repositories found in this workspace").textContent).toContain("No repositories");
  });

  it("toasts a failed refresh", async () => {
    backend.answer("integrations:list", [...seeded(), bitbucketRecord()]);
    backend.failNext("syncActions:refreshBitbucketRepoCache", "Bitbucket is not connected");
    render(<IntegrationsPanel />);
    const detail = await open("bitbucket");
    await userEvent.click(within(detail).getByRole("button", { name: "Refresh" }));
    expect(backend.callsOf("syncActions:refreshBitbucketRepoCache")).toEqual([{ organizationId: "org1" }]);
    expect(toasts.errors()).toEqual(["Refresh failed: Bitbucket is not connected"]);
  });
});
