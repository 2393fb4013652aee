// The "Knowledge" tab in a browser: the sync panel's notice, the agents'
// vault picker and the connected sources, on the shared hooks mock.
import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));
// A browser page: a shell object that appears later (the spy below) does not make it a desktop one.
vi.mock("../../../frame/desktop/detect", () => ({ isDesktop: () => false }));

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./KnowledgeSettingsPanel");
}, 120_000);

const WORK = "/home/user/Vaults/Work";
const config = (over: Record<string, unknown> = {}) => ({
  obsidianEnabled: true,
  discoveredObsidianVaults: [WORK, "D:\\Notes"],
  obsidianVaultPath: WORK,
  obsidianProjectFolder: "Platform",
  ...over,
});

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  delete (window as { showDirectoryPicker?: unknown }).showDirectoryPicker;
  backend.answer("settings:getExecutionConfig", config());
  backend.answer("users:me", { _id: "u1", organization: { _id: "org1", name: "Northwind" } });
  backend.answer("integrations:getByName", (args: Record<string, unknown>) =>
    args.name === "gdrive" ? { status: "connected", lastSync: Date.UTC(2026, 11, 1) } : { status: "disconnected" },
  );
});

async function openTab() {
  window.history.replaceState(null, "", "/settings/knowledge");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Knowledge Base" }, { timeout: 10_000 });
}

const status = () => document.querySelector(".druvo-status span")?.textContent;
const picker = () => within(screen.getByTestId("obsidian-vault-picker"));
const row = (name: string) => within(screen.getByRole("group", { name }));

describe("outside the desktop", () => {
  it("the sync panel shows only its notice and invokes no desktop command", async () => {
    const invoke = vi.fn();
    (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__ = { invoke };
    try {
      await openTab();
      const panel = within(screen.getByTestId("obsidian-sync-panel"));
      expect(panel.getByRole("note").textContent).toBe(
        "Open Druvo on desktop to connect Obsidian.Reading a local vault needs the desktop app (the browser can't access your files).",
      );
      expect(panel.queryByRole("button")).toBeNull();
      expect(invoke).not.toHaveBeenCalled();
    } finally {
      delete (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__;
    }
  });
});

describe("the Knowledge Base section", () => {
  it("the switch sends the new position and follows the stored value only", async () => {
    backend.answer("settings:getExecutionConfig", config({ obsidianEnabled: false }));
    await openTab();
    expect(screen.queryByTestId("obsidian-vault-picker")).toBeNull();
    await userEvent.click(screen.getByRole("switch", { name: "Obsidian Integration" }));
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([{ obsidianEnabled: true }]);
    expect(status()).toBe("Obsidian enabled!");
    expect(screen.getByRole("switch", { name: "Obsidian Integration" }).getAttribute("aria-checked")).toBe("false");
    act(() => backend.answer("settings:getExecutionConfig", config()));
    expect(screen.getByRole("switch", { name: "Obsidian Integration" }).getAttribute("aria-checked")).toBe("true");
    expect(picker().getByRole("button", { pressed: true }).textContent).toBe("📁 Work ✓");
  });

  it.each([
    ["selecting another vault", "D:\\Notes", { obsidianVaultPath: "D:\\Notes" }, "Selected: D:\\Notes"],
    ["clicking the selected vault", "Work", { obsidianVaultPath: null }, "Vault cleared"],
  ])("%s", async (_title, chip, sent, text) => {
    await openTab();
    await userEvent.click(picker().getByRole("button", { name: new RegExp(`^${chip.replace(/\\/g, "\\\\")}`) }));
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([sent]);
    expect(status()).toBe(text);
  });

  it("removing the selected vault clears the selection and removes the path", async () => {
    await openTab();
    await userEvent.click(picker().getByRole("button", { name: "Remove vault Work" }));
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([{ obsidianVaultPath: null }]);
    expect(backend.callsOf("settings:removeVaultPath")).toEqual([{ vaultPath: WORK }]);
    expect(status()).toBe("Vault cleared");
  });

  it("clearing the project folder field sends null on leaving it", async () => {
    await openTab();
    const field = picker().getByPlaceholderText("e.g., Platform");
    expect((field as HTMLInputElement).value).toBe("Platform");
    await userEvent.clear(field);
    await userEvent.tab();
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([{ obsidianProjectFolder: null }]);
    expect(status()).toBe("Project folder saved!");
  });

  it("a failed update shows the service's words on the status line", async () => {
    await openTab();
    backend.reject("settings:updateExecutionConfig", new Error("[CONVEX M(settings:updateExecutionConfig)] Uncaught Error: Not allowed\n  Called by client"));
    await userEvent.click(picker().getByRole("button", { name: /^D:/ }));
    expect(status()).toBe("Not allowed");
  });

  it("browsing a folder guesses its path, and Add Vault adds, selects and sets the chosen subfolder", async () => {
    const entries = [".obsidian", "Platform", ".git", "Archive"].map((name) => ({ kind: "directory", name }));
    const showDirectoryPicker = vi.fn(async () => ({
      name: "Personal",
      async *values() {
        yield* entries;
        yield { kind: "file", name: "a.md" };
      },
    }));
    Object.assign(window, { showDirectoryPicker });
    await openTab();
    await userEvent.click(picker().getByRole("button", { name: "Browse Folders" }));
    expect(showDirectoryPicker).toHaveBeenCalledWith({ startIn: "documents" });
    const box = within(await screen.findByRole("group", { name: "Confirm vault" }));
    expect(box.getByText("✓ Obsidian vault detected").tagName).toBe("P");
    expect((box.getByLabelText("Confirm full path") as HTMLInputElement).value).toBe("/home/user/Vaults/Personal");
    expect(box.getAllByRole("button", { pressed: false }).map((b) => b.textContent)).toEqual(["Archive", "Platform"]);
    await userEvent.click(box.getByRole("button", { name: "Platform" }));
    await userEvent.click(box.getByRole("button", { name: "Add Vault" }));
    expect(backend.callsOf("settings:addVaultPath")).toEqual([{ vaultPath: "/home/user/Vaults/Personal" }]);
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([
      { obsidianVaultPath: "/home/user/Vaults/Personal" },
      { obsidianProjectFolder: "Platform" },
    ]);
    expect(screen.queryByRole("group", { name: "Confirm vault" })).toBeNull();
  });

  it("a failed add keeps the box open and selects nothing; an emptied path adds nothing", async () => {
    Object.assign(window, { showDirectoryPicker: async () => ({ name: "Loose", async *values() {} }) });
    backend.answer("settings:getExecutionConfig", config({ discoveredObsidianVaults: [] }));
    await openTab();
    await userEvent.click(picker().getByRole("button", { name: "Browse Folders" }));
    const box = within(await screen.findByRole("group", { name: "Confirm vault" }));
    expect(box.getByText("Not an Obsidian vault (no .obsidian folder)").tagName).toBe("P");
    expect(box.getByText('Tip: In Finder, right-click the folder, hold Option, click "Copy as Pathname"').tagName).toBe("P");
    expect((box.getByRole("button", { name: "Add Vault" }) as HTMLButtonElement).disabled).toBe(true);
    backend.reject("settings:addVaultPath", "Refused");
    await userEvent.type(box.getByLabelText("Confirm full path"), "  /srv/Loose {Enter}");
    expect(backend.callsOf("settings:addVaultPath")).toEqual([{ vaultPath: "/srv/Loose" }]);
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([]);
    const still = within(screen.getByRole("group", { name: "Confirm vault" }));
    expect((still.getByLabelText("Confirm full path") as HTMLInputElement).value).toBe("  /srv/Loose ");
  });
});

describe("the connected sources", () => {
  it("draws each row from its record", async () => {
    backend.answer("integrations:getByName", (args: Record<string, unknown>) => (args.name === "gdrive" ? { status: "connected" } : { status: "syncing" }));
    await openTab();
    expect(row("Google Drive").getByText("Connected · Never synced").tagName).toBe("P");
    expect(row("Notion").getByText("Not connected — requires NOTION_CLIENT_ID and NOTION_CLIENT_SECRET env vars").tagName).toBe("P");
    expect(row("Notion").getByRole("button").textContent).toBe("Connect");
    expect(row("Gmail").getByRole("button").textContent).toBe("Sync Now");
    expect(backend.subscriptions.filter((s) => s.name === "integrations:getByName").map((s) => s.args)).toContainEqual({ name: "notion" });
  });

  it("without Google Drive, Gmail asks for it first", async () => {
    backend.answer("integrations:getByName", { status: "disconnected" });
    await openTab();
    expect(row("Gmail").getByText("Connect Google Drive first to enable Gmail sync").tagName).toBe("P");
    expect(row("Gmail").queryByRole("button")).toBeNull();
  });

  it("Sync Now before the organisation is known calls nothing", async () => {
    backend.loading("users:me");
    await openTab();
    await userEvent.click(row("Google Drive").getByRole("button", { name: "Sync Now" }));
    expect(backend.callsOf("actions/connectorSync:triggerSync")).toEqual([]);
  });

  it("two sources sync side by side, each with its own flag", async () => {
    const answers: Record<string, (v: { synced: number }) => void> = {};
    backend.reply("actions/connectorSync:triggerSync", (args: Record<string, unknown>) => new Promise((r) => (answers[String(args.source)] = r)));
    await openTab();
    await userEvent.click(row("Google Drive").getByRole("button", { name: "Sync Now" }));
    await userEvent.click(row("Gmail").getByRole("button", { name: "Sync Now" }));
    expect(backend.callsOf("actions/connectorSync:triggerSync")).toEqual([
      { organizationId: "org1", source: "gdrive" },
      { organizationId: "org1", source: "gmail" },
    ]);
    expect((row("Google Drive").getByRole("button", { name: "Syncing..." }) as HTMLButtonElement).disabled).toBe(true);
    expect((row("Gmail").getByRole("button", { name: "Syncing..." }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => answers.gmail!({ synced: 9 }));
    expect(row("Gmail").getByRole("button").textContent).toBe("Sync Now");
    expect(row("Google Drive").getByRole("button", { name: "Syncing..." }).textContent).toBe("Syncing...");
    expect(screen.getByRole("status").textContent).toBe("Gmail synced: 9 emails indexed");
    await act(async () => answers.gdrive!({ synced: 24 }));
    expect(screen.getByRole("status").textContent).toBe("Google Drive synced: 24 items indexed");
  });

  it("a failed sync says why", async () => {
    backend.reject("actions/connectorSync:triggerSync", new Error(""));
    await openTab();
    await userEvent.click(row("Google Drive").getByRole("button", { name: "Sync Now" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Sync failed");
  });

  it.each([
    ["an https address opens in a new tab", "https://oauth.druvo.test/notion/authorize?state=1", true],
    ["an http address is refused", "http://oauth.druvo.test/notion/authorize", false],
    ["a script address is refused", "javascript:alert(1)", false],
  ])("Connect: %s and the window stays where it is", async (_title, authorizeUrl, opened) => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    backend.reply("integrations:connectOAuth", { authorizeUrl });
    await openTab();
    const before = window.location.href;
    await userEvent.click(row("Notion").getByRole("button", { name: "Connect" }));
    expect(backend.callsOf("integrations:connectOAuth")).toEqual([{ name: "notion" }]);
    if (opened) {
      expect(open).toHaveBeenCalledWith(authorizeUrl, "_blank", "noopener,noreferrer");
      expect(screen.queryByRole("alert")).toBeNull();
    } else {
      expect(open).not.toHaveBeenCalled();
      expect((await screen.findByRole("alert")).textContent).toBe("Failed to start OAuth");
    }
    expect(window.location.href).toBe(before);
    open.mockRestore();
  });
});
