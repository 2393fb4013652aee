import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import SettingsPage from "../settings/SettingsPage";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));

const stored = {
  id: "db-migrate-mcp",
  name: "Database Migration",
  command: "node",
  args: ["~/.claude/mcp-servers/db-migrate/index.js"],
  env: { DEV_SSH_HOST: "", DEV_SSH_KEY: { masked: true } },
  enabled: false,
};
const config = { provider: "claude-max", defaultModel: "claude-opus-4-8", mcpServers: [stored] };

vi.setConfig({ testTimeout: 45_000 });
beforeAll(async () => {
  await import("./AgentsPanel");
  await import("../ai/AiPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  window.sessionStorage.clear();
  backend.answer("settings:getAIConfig", config);
  backend.answer("users:me", { role: "member" });
});
afterEach(() => vi.restoreAllMocks());

async function openAgentsTab() {
  window.history.replaceState(null, "", "/settings/agents");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Agent Tools (MCP)" }, { timeout: 20_000 });
}

const entryBox = (id: string) => screen.getByTestId(`mcp-entry-${id}`);
const newestEntry = () => screen.getAllByTestId(/^mcp-entry-custom-/).at(-1)!;

async function saveOnAiTab() {
  await userEvent.click(within(screen.getByRole("navigation", { name: "Settings sections" })).getByRole("button", { name: "AI & Models" }));
  await userEvent.click(await screen.findByRole("button", { name: "Save AI Settings" }, { timeout: 10_000 }));
}

describe("Agent Tools (MCP)", () => {
  it("a preset is added once, as a copy with its variables; names with key are masked", async () => {
    backend.answer("settings:getAIConfig", { ...config, mcpServers: [] });
    await openAgentsTab();
    await userEvent.click(screen.getByRole("button", { name: "Database Migration" }));
    const added = screen.getByRole("button", { name: "Database Migration (added)" }) as HTMLButtonElement;
    expect(added.disabled).toBe(true);
    const box = entryBox("db-migrate-mcp");
    expect((within(box).getByRole("checkbox") as HTMLInputElement).checked).toBe(false);
    expect(within(box).getAllByRole("button", { name: /^Remove variable / })).toHaveLength(8);
    expect((within(box).getByLabelText("DEV_SSH_KEY") as HTMLInputElement).type).toBe("password");
    expect((within(box).getByLabelText("DEV_SSH_USER") as HTMLInputElement).value).toBe("deploy");
    expect((within(box).getByLabelText("DEV_SSH_USER") as HTMLInputElement).type).toBe("text");
  });

  it("a stored value is an empty masked field; emptied again it keeps the marker, 'x' deletes a variable; args are split at commas", async () => {
    await openAgentsTab();
    const box = entryBox("db-migrate-mcp");
    const key = within(box).getByLabelText("DEV_SSH_KEY") as HTMLInputElement;
    expect([key.value, key.type, key.placeholder]).toEqual(["", "password", "(stored — paste to replace)"]);
    await userEvent.type(key, "~/.ssh/new");
    await userEvent.clear(key);
    await userEvent.click(within(box).getByRole("button", { name: "Remove variable DEV_SSH_HOST" }));
    const args = within(box).getByLabelText("Args (comma-separated)") as HTMLInputElement;
    await userEvent.clear(args);
    await userEvent.type(args, "a, , b,");
    expect(args.value).toBe("a, , b,");
    fireEvent.blur(args);
    expect(args.value).toBe("a, b");

    await saveOnAiTab();
    await screen.findByText("AI settings saved!");
    expect(backend.callsOf("settings:updateAIConfig")[0]).toMatchObject({
      mcpServers: [{ ...stored, args: ["a", "b"], env: { DEV_SSH_KEY: { masked: true } } }],
    });
  });

  it.each([
    ["a new custom entry", [], "Name is required", false],
    [
      "a command with a space",
      [
        ["Server name", "Wiki"],
        ["Command", "npx run"],
      ],
      "Command contains invalid characters",
      false,
    ],
    [
      "npx",
      [
        ["Server name", "Wiki"],
        ["Command", "npx"],
      ],
      "Configuration looks valid (cannot fully test locally)",
      true,
    ],
  ])("Test on %s", async (_t, typed, message, success) => {
    await openAgentsTab();
    await userEvent.click(screen.getByRole("button", { name: "+ Custom Server" }));
    const box = newestEntry();
    for (const [field, text] of typed) {
      const input = field === "Command" ? within(box).getByPlaceholderText("npx") : within(box).getByLabelText(field!);
      await userEvent.type(input, text!);
    }
    fireEvent.click(within(box).getByRole("button", { name: "Test" }));
    expect(within(box).getByRole("button", { name: "Testing..." })).toHaveProperty("disabled", true);
    expect((await within(box).findByText(message)).dataset.success).toBe(String(success));
  });

  it("a result stays with its entry: removing the tested entry during the test pins nothing on its neighbour", async () => {
    await openAgentsTab();
    await userEvent.click(within(entryBox("db-migrate-mcp")).getByRole("button", { name: "Test" }));
    await userEvent.click(within(entryBox("db-migrate-mcp")).getByRole("button", { name: "Remove" }));
    await userEvent.click(screen.getByRole("button", { name: "+ Custom Server" }));
    await act(() => new Promise((r) => setTimeout(r, 700)));
    expect(within(newestEntry()).queryByText("Server is disabled")).toBeNull();
    expect(within(newestEntry()).queryByText(/./, { selector: ".mcp-result" })).toBeNull();
  });

  it("an emptied list is saved without mcpServers", async () => {
    await openAgentsTab();
    await userEvent.click(within(entryBox("db-migrate-mcp")).getByRole("button", { name: "Remove" }));
    expect(screen.queryByText(/^MCP servers are saved with AI settings/)).toBeNull();
    await saveOnAiTab();
    await screen.findByText("AI settings saved!");
    expect(backend.callsOf("settings:updateAIConfig")[0]).not.toHaveProperty("mcpServers");
  });

  it("a new launch line asks first, naming it; cancelling sends nothing", async () => {
    await openAgentsTab();
    await userEvent.click(screen.getByRole("button", { name: "+ Custom Server" }));
    const box = newestEntry();
    await userEvent.type(within(box).getByLabelText("Server name"), "Wiki");
    await userEvent.type(within(box).getByPlaceholderText("npx"), "uvx");
    await userEvent.type(within(box).getByLabelText("Args (comma-separated)"), "wiki-mcp, --ro");
    await saveOnAiTab();
    expect(await answerConfirmation(false)).toContain("\nuvx wiki-mcp --ro\n");
    expect(screen.queryByTestId("confirm-dialog")).toBeNull();
    expect(backend.callsOf("settings:updateAIConfig")).toEqual([]);

    await userEvent.click(screen.getByRole("button", { name: "Save AI Settings" }));
    await answerConfirmation(true);
    await screen.findByText("AI settings saved!");
    expect(backend.callsOf("settings:updateAIConfig")).toHaveLength(1);
  });
});
