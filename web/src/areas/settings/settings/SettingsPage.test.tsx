import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "./SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const detect = vi.hoisted(() => vi.fn(async (): Promise<string[] | null> => null));
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: detect }));

const nav = () => screen.getByRole("navigation", { name: "Settings sections" });
const activeTab = () => within(nav()).getByRole("button", { current: "page" }).textContent;

function goTo(path: string) {
  window.history.replaceState(null, "", path);
}

// The panels load lazily; a busy machine can take seconds for the first one.
vi.setConfig({ testTimeout: 30_000 });
// Transformed once up front, so the first test does not wait for it.
beforeAll(async () => {
  await import("../setup/SetupPanel");
  await import("../ai/AiPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  detect.mockClear();
  window.sessionStorage.clear();
  goTo("/");
});
afterEach(() => goTo("/"));

describe("the settings frame", () => {
  it("opens Setup by default with all thirteen tabs and the share tip", async () => {
    render(<SettingsPage />);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Settings");
    expect(
      within(nav())
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual([
      "Setup",
      "AI & Models",
      "AI Browse",
      "Agents & Skills",
      "Execution",
      "Workspace",
      "Knowledge",
      "Automation",
      "Connected Channels",
      "Integrations",
      "Deep Integrations",
      "Composio",
      "System",
    ]);
    expect(activeTab()).toBe("Setup");
    expect(nav().textContent).toContain("Tip: Cmd+K to jump to any section, or share #settings/setup");
    expect((await screen.findByRole("heading", { level: 2 }, { timeout: 10_000 })).textContent).toBe("Set up Druvo");
  });

  it.each([
    ["the path the shell shows", "/settings/ai", "AI & Models"],
    ["the fragment of a link", "/#settings/channels", "Connected Channels"],
  ])("opens the tab that %s names", async (_title, address, label) => {
    goTo(address);
    render(<SettingsPage />);
    expect(activeTab()).toBe(label);
  });

  it("a stored tab opens when the address names none", async () => {
    window.sessionStorage.setItem("druvo-settings-tab", "composio");
    render(<SettingsPage />);
    expect(activeTab()).toBe("Composio");
  });

  it("follows a settings fragment set while shown and writes the path back in place", async () => {
    goTo("/settings/ai");
    render(<SettingsPage />);
    const entries = window.history.length;
    act(() => {
      window.location.hash = "#settings/execution";
    });
    await vi.waitFor(() => expect(activeTab()).toBe("Execution"));
    expect(window.location.pathname + window.location.hash).toBe("/settings/execution");
    expect(window.sessionStorage.getItem("druvo-settings-tab")).toBe("execution");
    // A fragment set by a script adds one entry; the page's write-back adds none.
    expect(window.history.length).toBe(entries + 1);
  });

  it("a click on a tab with a bare /settings address only remembers it", async () => {
    goTo("/settings");
    render(<SettingsPage />);
    await userEvent.click(within(nav()).getByRole("button", { name: "Workspace" }));
    expect(activeTab()).toBe("Workspace");
    expect(window.location.pathname).toBe("/settings");
    expect(window.sessionStorage.getItem("druvo-settings-tab")).toBe("workspace");
  });

  it("asks for the backends when the execution configuration arrives and again when it changes", async () => {
    render(<SettingsPage />);
    expect(detect).not.toHaveBeenCalled();
    act(() => backend.answer("settings:getExecutionConfig", { openCodeEndpoint: "" }));
    await vi.waitFor(() => expect(detect).toHaveBeenCalledTimes(1));
    act(() => backend.answer("settings:getExecutionConfig", { openCodeEndpoint: "http://127.0.0.1:3100" }));
    await vi.waitFor(() => expect(detect).toHaveBeenCalledTimes(2));
  });

  it("subscribes to the setup records only while Setup is open", async () => {
    render(<SettingsPage />);
    await screen.findByText("Set up Druvo", {}, { timeout: 10_000 });
    expect(backend.subscriptions.map((s) => s.name)).toContain("settings:getExecutorHealth");
    await userEvent.click(within(nav()).getByRole("button", { name: "Workspace" }));
    // Once the Workspace panel is in, a push draws the page again: only the frame's records and the panel's are read.
    await screen.findByRole("heading", { name: "Custom Branding" }, { timeout: 10_000 });
    backend.subscriptions.length = 0;
    act(() => backend.answer("users:me", { _id: "u1", role: "owner" }));
    const names = new Set(backend.subscriptions.map((s) => s.name));
    expect(names.has("settings:getExecutorHealth") || names.has("projects:list")).toBe(false);
    for (const frame of ["settings:getAIConfig", "settings:getGitConfig", "users:me", "settings:getExecutionConfig"]) expect(names).toContain(frame);
  });
});

describe("the setup checklist", () => {
  it("shows the cloud state and its links switch tabs", async () => {
    backend.answer("settings:getExecutorHealth", { activeMode: "cloud_api", hasCloudApi: true, executorAlive: false });
    backend.answer("projects:list", [{ _id: "p1" }]);
    backend.answer("settings:getAIConfig", { provider: "claude-api", defaultModel: "claude-opus-4-8" });
    render(<SettingsPage />);
    const readiness = await screen.findByText("You're ready to run agents", {}, { timeout: 10_000 });
    expect(readiness.closest('[role="status"]')!.getAttribute("data-ready")).toBe("true");
    const step2 = screen.getByRole("listitem", { name: "Step 2: Start the executor (for local / coding tasks)" });
    expect(step2.textContent).toContain("✓");
    expect(step2.textContent).toContain("Optional");
    expect(within(step2).getByText("Executor offline").getAttribute("data-tone")).toBe("none");
    expect(screen.getByRole("listitem", { name: "Step 3: Add a project" }).textContent).toContain("1 project connected.");
    expect(screen.getByText(/Current provider:/).textContent).toBe("Current provider: claude-api · claude-opus-4-8");

    await userEvent.click(screen.getByRole("button", { name: "Choose provider & add key →" }));
    expect(activeTab()).toBe("AI & Models");
  });

  it("Manage projects sets the fragment to the projects page", async () => {
    render(<SettingsPage />);
    await userEvent.click(await screen.findByRole("button", { name: "Manage projects →" }, { timeout: 10_000 }));
    expect(window.location.hash).toBe("#projects");
  });
});
