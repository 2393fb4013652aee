// The vault sync inside the desktop window: a recorded bridge answers the
// native commands, the back end is the shared hooks mock.
import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";

const bridge = vi.hoisted(() => {
  const calls: Array<{ cmd: string; args: Record<string, unknown> }> = [];
  const handlers = new Map<string, (args: Record<string, unknown>) => unknown>();
  const invoke = async (cmd: string, args: Record<string, unknown> = {}) => {
    calls.push({ cmd, args });
    const handler = handlers.get(cmd);
    if (!handler) throw `Command ${cmd} not found`;
    return handler(args);
  };
  (window as unknown as { __DRUVO_INTERNALS__: unknown }).__DRUVO_INTERNALS__ = { invoke, transformCallback: () => 1 };
  return { calls, handlers };
});
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);

const { backend } = await import("../../../test/backendMock");
const { toast, toasts } = await import("../../../test/toastMock");
const { ObsidianSyncPanel, VAULT_STORAGE_KEY } = await import("./ObsidianSyncPanel");

const VAULT = "/home/me/Vaults/Work";
const notes = (n: number) =>
  Array.from({ length: n }, (_, i) => ({ externalId: `n${i}.md`, title: `N${i}`, content: "x", sourceUrl: `obsidian://open?vault=Work&file=n${i}` }));

beforeEach(() => {
  backend.reset();
  bridge.calls.length = 0;
  bridge.handlers.clear();
  window.localStorage.clear();
  toasts.reset();
});

const syncButton = () => screen.getByRole("button", { name: /^Sync/ }) as HTMLButtonElement;

describe("choosing the vault", () => {
  it("keeps a chosen folder in the field and in storage; a cancelled dialog changes nothing", async () => {
    bridge.handlers.set("open_folder_dialog", () => VAULT);
    render(<ObsidianSyncPanel />);
    expect(syncButton().disabled).toBe(true);
    await userEvent.click(screen.getByRole("button", { name: "Choose folder…" }));
    expect((screen.getByLabelText("Obsidian vault folder") as HTMLInputElement).value).toBe(VAULT);
    expect(window.localStorage.getItem(VAULT_STORAGE_KEY)).toBe(VAULT);
    bridge.handlers.set("open_folder_dialog", () => null);
    await userEvent.click(screen.getByRole("button", { name: "Choose folder…" }));
    expect(window.localStorage.getItem(VAULT_STORAGE_KEY)).toBe(VAULT);
    expect(bridge.calls.map((c) => c.cmd)).toEqual(["open_folder_dialog", "open_folder_dialog"]);
  });

  it("a failing dialog shows the command's text", async () => {
    bridge.handlers.set("open_folder_dialog", () => {
      throw "Dialog cancelled: no display";
    });
    render(<ObsidianSyncPanel />);
    await userEvent.click(screen.getByRole("button", { name: "Choose folder…" }));
    await waitFor(() => expect(toasts.errors()).toEqual(["Dialog cancelled: no display"]));
  });
});

describe("syncing", () => {
  beforeEach(() => window.localStorage.setItem(VAULT_STORAGE_KEY, VAULT));

  it("sends 120 notes in three batches and shows the totals", async () => {
    bridge.handlers.set("read_obsidian_vault", () => notes(120));
    backend.reply("knowledge:syncObsidianBatch", (args: Record<string, unknown>) => ({ created: (args.entries as unknown[]).length - 10, updated: 10 }));
    render(<ObsidianSyncPanel />);
    await userEvent.click(syncButton());
    const result = await screen.findByTestId("obsidian-result");
    expect(result.textContent).toBe('Synced 120 notes — 90 new, 30 updated. Now Ask-AI-able + under "Obsidian" in search.');
    expect(bridge.calls).toEqual([{ cmd: "read_obsidian_vault", args: { path: VAULT } }]);
    const sent = backend.callsOf("knowledge:syncObsidianBatch") as Array<{ entries: Array<{ tags: unknown }> }>;
    expect(sent.map((b) => b.entries.length)).toEqual([50, 50, 20]);
    expect(sent[0]!.entries[0]).toEqual({ externalId: "n0.md", title: "N0", content: "x", sourceUrl: "obsidian://open?vault=Work&file=n0", tags: [] });
    expect(toast.success).toHaveBeenCalledWith("Obsidian synced — 120 notes");
    expect(screen.queryByTestId("obsidian-progress")).toBeNull();
    expect(syncButton().textContent).toBe("Sync now");
  });

  it("a failure in the second batch keeps the first, toasts the error and shows no result line", async () => {
    bridge.handlers.set("read_obsidian_vault", () => notes(120));
    let batches = 0;
    backend.reply("knowledge:syncObsidianBatch", () => {
      batches += 1;
      if (batches === 2) throw new Error("[CONVEX M(knowledge:syncObsidianBatch)] Uncaught Error: Storage full\n  Called by client");
      return { created: 50 };
    });
    render(<ObsidianSyncPanel />);
    await userEvent.click(syncButton());
    await waitFor(() => expect(toast.error).toHaveBeenCalledWith("Storage full"));
    expect(backend.callsOf("knowledge:syncObsidianBatch")).toHaveLength(2);
    expect(screen.queryByTestId("obsidian-result")).toBeNull();
    expect(screen.queryByTestId("obsidian-progress")).toBeNull();
    expect(syncButton().disabled).toBe(false);
  });

  it("an empty vault says so and calls the back end not at all", async () => {
    bridge.handlers.set("read_obsidian_vault", () => []);
    render(<ObsidianSyncPanel />);
    await userEvent.click(syncButton());
    await waitFor(() => expect(toast.info).toHaveBeenCalledWith("No markdown notes found in that folder"));
    expect(backend.callsOf("knowledge:syncObsidianBatch")).toEqual([]);
  });

  it("a vault that cannot be read shows the command's text", async () => {
    bridge.handlers.set("read_obsidian_vault", (args) => {
      throw `Not a folder: ${String(args.path)}`;
    });
    render(<ObsidianSyncPanel />);
    await userEvent.click(syncButton());
    await waitFor(() => expect(toasts.errors()).toEqual([`Not a folder: ${VAULT}`]));
    expect(backend.callsOf("knowledge:syncObsidianBatch")).toEqual([]);
  });
});
