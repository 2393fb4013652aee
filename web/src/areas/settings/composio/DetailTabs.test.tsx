// The "Deep Integrations" and "Composio" tabs on the shared hooks mock.
import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";

const toast = vi.hoisted(() => Object.assign(vi.fn(), { success: vi.fn(), error: vi.fn(), info: vi.fn(), message: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));

const { backend } = await import("../../../test/backendMock");
const { default: SettingsPage } = await import("../settings/SettingsPage");

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./ComposioPanel");
  await import("../deepIntegrations/DeepIntegrationsPanel");
}, 120_000);

const tool = (name: string, costClass?: string) => ({
  name,
  description: `${name} does it`,
  costClass,
  requiresApproval: name === "refund",
  experimental: false,
});
beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  for (const fn of [toast, toast.success, toast.error]) fn.mockClear();
  backend.answer("deepIntegrations:listCatalog", [
    {
      id: "stripe",
      name: "Stripe",
      description: "Payments.",
      category: "finance",
      iconEmoji: "💳",
      authMode: "api-key",
      apiKeyEnvHint: "STRIPE_SECRET_KEY",
      tools: [tool("find", "cheap"), tool("refund", "medium")],
    },
    { id: "linear", name: "Linear", description: "Issues.", category: "dev", iconEmoji: "📐", authMode: "oauth", tools: [tool("stale", "expensive")] },
  ]);
  backend.answer("deepIntegrations:listForOrg", [
    { _id: "c1", integrationId: "linear", enabled: true, hasCredential: true, callCount: 3, disabledTools: [], circuitTrippedUntil: Date.now() + 60_000 },
  ]);
  backend.answer("settings:getComposioSettings", { enabled: true, userId: "u-1", enabledToolkits: ["gmail"], toolkitMetadata: {}, hasServerKey: false });
});

async function openTab(key: string, heading: string) {
  window.history.replaceState(null, "", `/settings/${key}`);
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: new RegExp(`^${heading}`) }, { timeout: 10_000 });
}

describe("Deep Integrations", () => {
  it("a key of spaces asks for it and sends nothing; a verb's box sends disabled true", async () => {
    await openTab("deep-integrations", "Deep Integrations");
    const stripe = within(screen.getByTestId("deep-card-stripe"));
    await userEvent.type(stripe.getByLabelText("Stripe API key"), "  ");
    await userEvent.click(stripe.getByRole("button", { name: "Connect" }));
    expect(toast.error).toHaveBeenCalledWith("Paste your STRIPE_SECRET_KEY first.");
    expect(backend.callsOf("deepIntegrations:connect")).toEqual([]);

    const linear = within(screen.getByTestId("deep-card-linear"));
    expect(linear.getByText("Circuit tripped").textContent).toBe("Circuit tripped");
    await userEvent.click(linear.getByRole("button", { name: "Show tools" }));
    await userEvent.click(linear.getByRole("checkbox"));
    expect(backend.callsOf("deepIntegrations:toggleTool")).toEqual([{ configId: "c1", toolName: "stale", disabled: true }]);
  });

  it("a verb switched off shows unticked, and ticking it sends disabled false", async () => {
    backend.answer("deepIntegrations:listForOrg", [
      { _id: "c1", integrationId: "linear", enabled: true, hasCredential: true, callCount: 3, disabledTools: ["stale"] },
    ]);
    await openTab("deep-integrations", "Deep Integrations");
    const linear = within(screen.getByTestId("deep-card-linear"));
    expect(linear.getByText("3 calls · 1 tool disabled").tagName).toBe("P");
    expect(linear.queryByText("Circuit tripped")).toBeNull();
    await userEvent.click(linear.getByRole("button", { name: "Show tools" }));
    await userEvent.click(linear.getByRole("checkbox"));
    expect(backend.callsOf("deepIntegrations:toggleTool")).toEqual([{ configId: "c1", toolName: "stale", disabled: false }]);
  });
});

// The panel fills its form from the stored settings once they arrive, just
// after its heading shows: wait for the stored switch before acting on it.
async function openComposio() {
  await openTab("composio", "Composio");
  await screen.findByLabelText("Enabled");
}

describe("Composio", () => {
  it("each save sends one field; the user id also when unchanged", async () => {
    await openComposio();
    await userEvent.click(screen.getByLabelText("Enabled"));
    await userEvent.click(screen.getByLabelText("Composio user ID"));
    await userEvent.tab();
    await userEvent.click(screen.getByRole("button", { name: "📊 Google Sheets" }));
    expect(backend.callsOf("settings:setComposioConfig")).toEqual([{ enabled: false }, { userId: "u-1" }, { enabledToolkits: ["gmail", "googlesheets"] }]);
    expect(toast.success).toHaveBeenCalledWith("Composio settings saved");
  });

  it.each([
    ["a typed slug goes under Custom toolkits", "  Post Hog ", { enabledToolkits: ["gmail", "post_hog"] }, null],
    ["a quick pick's slug highlights it", "GOOGLEDOCS", { enabledToolkits: ["gmail", "googledocs"] }, null],
    ["a duplicate is refused", "Gmail", null, "Already in your list"],
  ])("%s", async (_title, typed, sent, error) => {
    await openComposio();
    await userEvent.type(screen.getByPlaceholderText("Add toolkit slug (e.g. ahrefs, supabase, posthog)"), `${typed}{Enter}`);
    expect(backend.callsOf("settings:setComposioConfig")).toEqual(sent ? [sent] : []);
    if (error) expect(toast.error).toHaveBeenCalledWith(error);
    if (typed.includes("Post")) expect(within(screen.getByRole("group", { name: "Custom toolkits" })).getByRole("button").textContent).toBe("post_hog ×");
    if (typed === "GOOGLEDOCS") expect(screen.getByRole("button", { name: "📝 Google Docs" }).getAttribute("aria-pressed")).toBe("true");
  });
});
