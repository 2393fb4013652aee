import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { McpCatalogEntry, McpOrgConfig } from "../../../frame/backend";
import { backend } from "../../../test/backendMock";
import { McpServersPanel } from "./McpServersPanel";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));

const entry = (patch: Partial<McpCatalogEntry>): McpCatalogEntry => ({
  id: "x",
  name: "X",
  description: "",
  tags: [],
  category: "dev",
  popularityRank: 1,
  iconEmoji: "•",
  status: "stable",
  transport: "stdio",
  envVars: [],
  ...patch,
});

const catalog = [
  entry({
    id: "github",
    name: "GitHub",
    command: "npx",
    args: ["-y", "srv-github"],
    upstreamRepo: "https://github.com/x/y",
    envVars: [
      { key: "GITHUB_TOKEN", label: "Token", sensitive: true, helpUrl: "javascript:alert(1)" },
      { key: "GITHUB_ORG", label: "Organisation", sensitive: false },
    ],
  }),
  entry({
    id: "postgres",
    name: "Postgres",
    category: "data",
    tags: ["sql"],
    upstreamRepo: "ftp://files.example/pg",
    envVars: [
      { key: "DATABASE_URL", label: "Connection string", sensitive: true, helpUrl: "https://pg.example/help" },
      { key: "PG_SCHEMA", label: "Schema", sensitive: false },
    ],
  }),
  entry({
    id: "notion",
    name: "Notion",
    category: "productivity",
    transport: "streamable-http",
    managedUrl: "https://mcp.notion/mcp",
    authMode: "oauth",
    oauthProvider: "Notion",
  }),
  entry({ id: "gopher", name: "Gopher", category: "retro" }),
];
const configs: McpOrgConfig[] = [
  {
    _id: "cfg-gh",
    catalogId: "github",
    enabled: true,
    env: { GITHUB_TOKEN: { masked: true }, GITHUB_ORG: "o".repeat(50) },
    callCount: 12,
    lastStatus: "error",
    lastError: "401 Bad credentials",
  },
];

beforeEach(() => {
  backend.reset();
  toast.success.mockClear();
  toast.error.mockClear();
  backend.answer("mcpServers:listCatalog", catalog);
  backend.answer("mcpServers:listForOrg", configs);
});
afterEach(() => vi.restoreAllMocks());

const cardOf = (name: string) => screen.getByRole("article", { name });
const formOf = (id: string) => screen.getByTestId(`mcp-form-${id}`);

describe("Integrations (MCP)", () => {
  it("waits for the catalogue, then groups by category in order and hides an unknown one; a tag-only search keeps its entry", async () => {
    backend.answer("mcpServers:listCatalog", undefined);
    const { rerender } = render(<McpServersPanel />);
    expect(screen.getByTestId("mcp-catalog-panel").textContent).toBe("Integrations (MCP)Loading catalog…");
    backend.answer("mcpServers:listCatalog", catalog);
    rerender(<McpServersPanel />);
    expect((await screen.findAllByRole("heading", { level: 3 })).map((h) => h.textContent)).toEqual(["Productivity", "Dev", "Data", "Custom MCP server"]);
    expect(screen.queryByText("Gopher")).toBeNull();
    await userEvent.type(screen.getByLabelText("Search integrations"), "SQL");
    expect(screen.getAllByRole("article").map((a) => a.getAttribute("aria-label"))).toEqual(["Postgres"]);
  });

  it("a used card shows its calls and last error; its form shows no stored secret, a cut plain value, and only safe links", async () => {
    render(<McpServersPanel />);
    const github = cardOf("GitHub");
    expect(github.dataset.enabled).toBe("true");
    expect(within(github).getByText("enabled").dataset.tone).toBe("good");
    expect(github.textContent).toContain("12 calls · last error");
    await userEvent.click(within(github).getByRole("button", { name: "Configure" }));
    const form = formOf("github");
    expect(form.textContent).toContain("Transport: stdio · npx -y srv-github");
    const token = within(form).getByLabelText("Token") as HTMLInputElement;
    expect([token.type, token.value, token.placeholder]).toEqual(["password", "", "(stored — paste to replace)"]);
    expect(form.textContent).toContain(`stored: ${"o".repeat(40)}…`);
    expect(form.textContent!.match(/stored: /g)).toHaveLength(1);
    expect(within(form).getByRole("link", { name: "docs ↗" }).getAttribute("href")).toBe("https://github.com/x/y");
    expect(within(form).queryByRole("link", { name: "where to find this ↗" })).toBeNull();
    expect(within(form).getByText("where to find this ↗").tagName).toBe("SPAN");
    expect(within(form).getByRole("button", { name: "Save" }).parentElement!.textContent).toBe("SaveRemove401 Bad credentials");
  });

  it("'Enable' on a never-configured card opens its form and sends nothing; the form's Enable sends only what was typed", async () => {
    render(<McpServersPanel />);
    await userEvent.click(within(cardOf("Postgres")).getByRole("button", { name: "Enable" }));
    expect(backend.calls).toEqual([]);
    const form = formOf("postgres");
    expect(within(form).queryByRole("link", { name: "docs ↗" })).toBeNull();
    await userEvent.click(within(form).getByRole("button", { name: "Enable" }));
    expect(backend.callsOf("mcpServers:enable")).toEqual([{ catalogId: "postgres", env: {} }]);
    expect(toast.success).toHaveBeenCalledWith("Postgres saved");
    expect(screen.queryByTestId("mcp-form-postgres")).toBeNull();

    await userEvent.click(within(cardOf("Postgres")).getByRole("button", { name: "Configure" }));
    await userEvent.type(within(formOf("postgres")).getByLabelText("Schema"), "public");
    await userEvent.clear(within(formOf("postgres")).getByLabelText("Schema"));
    await userEvent.type(within(formOf("postgres")).getByLabelText("Connection string"), "postgres://u:p@h/d");
    await userEvent.click(within(formOf("postgres")).getByRole("button", { name: "Enable" }));
    expect(backend.callsOf("mcpServers:enable")[1]).toEqual({ catalogId: "postgres", env: { PG_SCHEMA: "", DATABASE_URL: "postgres://u:p@h/d" } });
  });

  it("a failed save keeps the form and its typed values; toggles call disable, and remove asks first", async () => {
    backend.reject("mcpServers:update", "Invalid token format");
    render(<McpServersPanel />);
    await userEvent.click(within(cardOf("GitHub")).getByRole("button", { name: "Configure" }));
    await userEvent.type(within(formOf("github")).getByLabelText("Token"), "ghp_x");
    await userEvent.click(within(formOf("github")).getByRole("button", { name: "Save" }));
    expect(toast.error).toHaveBeenCalledWith("Invalid token format");
    expect((within(formOf("github")).getByLabelText("Token") as HTMLInputElement).value).toBe("ghp_x");

    await userEvent.click(within(formOf("github")).getByRole("button", { name: "Remove" }));
    expect(await answerConfirmation(false)).toBe("Remove GitHub? Stored env values will be deleted.");
    expect(backend.callsOf("mcpServers:remove")).toEqual([]);

    await userEvent.click(within(cardOf("GitHub")).getByRole("button", { name: "Disable" }));
    expect(backend.callsOf("mcpServers:disable")).toEqual([{ configId: "cfg-gh" }]);
    expect(toast.success).toHaveBeenCalledWith("GitHub disabled");
  });

  it("a custom stdio server sends its arguments once each, after confirming the command line; a blank name sends nothing", async () => {
    render(<McpServersPanel />);
    await userEvent.click(screen.getByRole("button", { name: "Add custom server" }));
    expect(toast.error).toHaveBeenCalledWith("Name required");
    await userEvent.type(screen.getByLabelText("Display name"), "Wiki");
    await userEvent.selectOptions(screen.getByLabelText("Transport"), "stdio");
    await userEvent.type(screen.getByLabelText("Command"), "uvx");
    await userEvent.type(screen.getByLabelText("Arguments"), "  a   b  ");
    await userEvent.click(screen.getByRole("button", { name: "Add custom server" }));
    expect(await answerConfirmation(false)).toContain("\nuvx a b\n");
    expect(backend.callsOf("mcpServers:enable")).toEqual([]);
    await userEvent.click(screen.getByRole("button", { name: "Add custom server" }));
    await answerConfirmation(true);
    expect(backend.callsOf("mcpServers:enable")).toEqual([
      { catalogId: "custom", displayName: "Wiki", customTransport: "stdio", customCommand: "uvx", customArgs: ["a", "b"] },
    ]);
    expect(toast.success).toHaveBeenCalledWith("Custom MCP server added");
    expect((screen.getByLabelText("Display name") as HTMLInputElement).value).toBe("");
  });
});
