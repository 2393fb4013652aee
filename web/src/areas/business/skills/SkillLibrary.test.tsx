import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Skill, SkillBundle } from "../../../frame/backend";

// The skill library against the shared back-end table, with fake timers and
// a stubbed runtime command line and desktop check.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const desktop = vi.hoisted(() => ({ on: false }));
vi.mock("../../../frame/desktop/detect", () => ({ isDesktop: () => desktop.on }));
const cli = vi.hoisted(() => ({ cronList: vi.fn(), cronStatus: vi.fn(), skillsList: vi.fn(), exec: vi.fn() }));
vi.mock("../../../frame/desktop/superagentCli", () => ({ superagentCli: cli }));
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: SkillLibrary } = await import("./SkillLibrary");

const gh: Skill = {
  _id: "s1",
  slug: "github-mcp",
  displayName: "GitHub MCP",
  category: "mcp-servers",
  status: "available",
  source: "official",
  installCommand: "npx -y @mcp/github",
  icon: "🐙",
  tags: ["git"],
};
const pdf: Skill = { _id: "s2", slug: "pdf.Tools", displayName: "PDF Tools", description: "PDFs", status: "available", tags: ["a", "b"] };
const seo: Skill = { _id: "s3", slug: "seo", displayName: "SEO", status: "installed", installedAt: 5, installedAgentId: "kavi", category: "mcp-servers" };
const bundles: SkillBundle[] = [
  {
    id: "dev",
    name: "Dev pack",
    description: "",
    authorName: "Druvo",
    authorRole: "Team",
    isVerified: true,
    skillCount: 3,
    installedCount: 1,
    gradient: "bundle-ocean",
  },
  {
    id: "soon",
    name: "Sales pack",
    description: "",
    authorName: "Druvo",
    authorRole: "Team",
    isVerified: false,
    skillCount: 0,
    installedCount: 0,
    gradient: "x",
  },
];
const flush = () =>
  act(async () => {
    for (let i = 0; i < 8; i++) await Promise.resolve();
  });
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const cardOf = (slug: string) => screen.getAllByTestId("skill-card").find((c) => c.dataset.slug === slug)!;
const listArgs = () => backend.subscriptions.filter((s) => s.name === "skills:list").map((s) => JSON.stringify(s.args));
const names = () => backend.calls.map((c) => c.name);

beforeEach(() => {
  vi.useFakeTimers();
  backend.reset();
  toasts.reset();
  desktop.on = false;
  Object.values(cli).forEach((f) => f.mockReset());
  backend.answer("skills:list", [gh, pdf, seo]);
  backend.answer("skills:listBundles", bundles);
  backend.answer("skills:countInstalled", 1);
  backend.answer("settings:getSuperagentConfig", { enabled: false });
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("search and seeding", () => {
  it("sends only the settled text to the catalog query", () => {
    render(<SkillLibrary />);
    const box = screen.getByPlaceholderText("Search skills…");
    for (const text of ["p", "pd", "pdf"]) {
      fireEvent.change(box, { target: { value: text } });
      wait(100);
    }
    wait(300);
    expect([...new Set(listArgs())]).toEqual(["{}", '{"search":"pdf"}']);
  });

  it("waits for sign-in, then seeds an empty answer once per settled text, also for a search without a match", () => {
    backend.auth.isAuthenticated = false;
    backend.answer("skills:list", []);
    const view = render(<SkillLibrary />);
    expect(listArgs()).toEqual(['"skip"']);
    expect(screen.getAllByTestId("skill-placeholder")).toHaveLength(6);
    act(() => {
      backend.auth.isAuthenticated = true;
    });
    view.rerender(<SkillLibrary />);
    expect(screen.getByTestId("skills-figure").textContent).toBe("1 / —");
    act(() => backend.answer("skills:list", []));
    expect(backend.callsOf("skills:seed")).toEqual([{}]);
    fireEvent.change(screen.getByPlaceholderText("Search skills…"), { target: { value: "zzz" } });
    wait(300);
    act(() => backend.answer("skills:list", []));
    expect(backend.callsOf("skills:seed")).toEqual([{}, {}]);
  });

  it("toasts the service's words when seeding fails", async () => {
    backend.answer("skills:list", []);
    backend.failNext("skills:seed", "Catalog is read-only");
    render(<SkillLibrary />);
    await flush();
    expect(backend.callsOf("skills:seed")).toEqual([{}]);
    expect(toasts.errors()).toEqual(["Catalog is read-only"]);
  });
});

describe("install and uninstall", () => {
  it("shows an MCP server skill's command before installing; cancelling calls nothing", () => {
    render(<SkillLibrary />);
    fireEvent.click(within(cardOf("github-mcp")).getByRole("button", { name: "Install" }));
    const confirm = screen.getByTestId("mcp-confirm");
    expect(within(confirm).getByTestId("mcp-command").textContent).toBe("npx");
    expect(within(confirm).getByTestId("mcp-args").textContent).toBe('"-y""@mcp/github"');
    expect(within(confirm).getByTestId("mcp-source").textContent).toBe("Official source (verified)");
    fireEvent.click(within(confirm).getByRole("button", { name: "Cancel" }));
    expect(backend.calls).toEqual([]);
  });

  it("installs after confirmation in order, goes on when adding the server fails, and links the created agent", async () => {
    backend.failNext("settings:addMCPServer", "MCP list is full");
    render(<SkillLibrary />);
    fireEvent.click(within(cardOf("github-mcp")).getByRole("button", { name: "Install" }));
    fireEvent.click(screen.getByRole("button", { name: "Install and add server" }));
    expect(cardOf("github-mcp").textContent).toContain("…install");
    await flush();
    expect(backend.callsOf("skills:install")).toEqual([{ skillId: "s1" }]);
    expect(backend.callsOf("settings:addMCPServer")).toEqual([
      { server: { id: "github-mcp", name: "GitHub MCP", command: "npx", args: ["-y", "@mcp/github"], enabled: true } },
    ]);
    expect(toasts.errors()).toEqual(["MCP server not added: MCP list is full"]);
    const dialog = screen.getByTestId("create-agent");
    expect((within(dialog).getByPlaceholderText("e.g. pdf-agent") as HTMLInputElement).value).toBe("github-mcp");
    fireEvent.change(within(dialog).getByPlaceholderText("comma separated"), { target: { value: "git, ,review" } });
    fireEvent.click(within(dialog).getByRole("button", { name: "Create Agent" }));
    await flush();
    expect(names().filter((n) => n !== "skills:seed")).toEqual(["skills:install", "settings:addMCPServer", "agents:create", "skills:linkAgent"]);
    expect(backend.callsOf("agents:create")).toEqual([
      { agentId: "github-mcp", name: "GitHub MCP", persona: "", level: "specialist", capabilities: ["git", "review"], avatar: "🐙" },
    ]);
    expect(backend.callsOf("skills:linkAgent")).toEqual([{ skillId: "s1", agentId: "github-mcp" }]);
    expect(screen.queryByTestId("create-agent")).toBeNull();
    wait(399);
    expect(cardOf("github-mcp").querySelector(".sk-card-action")?.textContent).toBe("…install");
    wait(1);
    expect(within(cardOf("github-mcp")).queryByText("…install")).toBeNull();
  });

  it("prefills the agent of a plain skill without asking, leaves an emptied avatar out, and shows a failed link in the dialog and a toast", async () => {
    backend.failNext("skills:linkAgent", "Agent not found");
    render(<SkillLibrary />);
    fireEvent.click(within(cardOf("pdf.Tools")).getByRole("button", { name: "Install" }));
    await flush();
    expect(backend.callsOf("settings:addMCPServer")).toEqual([]);
    const dialog = screen.getByTestId("create-agent");
    expect((within(dialog).getByPlaceholderText("e.g. pdf-agent") as HTMLInputElement).value).toBe("pdf--ools");
    fireEvent.click(within(dialog).getByRole("button", { name: "Create Agent" }));
    await flush();
    expect(backend.callsOf("agents:create")).toEqual([
      { agentId: "pdf--ools", name: "PDF Tools", persona: "PDFs", level: "specialist", capabilities: ["a", "b"] },
    ]);
    expect(within(dialog).getByRole("alert").textContent).toBe("Agent not found");
    expect(toasts.errors()).toEqual(["Agent not found"]);
    expect((within(dialog).getByRole("button", { name: "Create Agent" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("uninstalls from the card without asking, removing the MCP server first; a failed install opens no dialog", async () => {
    backend.failNext("skills:install", "Denied");
    render(<SkillLibrary />);
    fireEvent.click(within(cardOf("seo")).getByTitle("Uninstall"));
    expect(cardOf("seo").textContent).toContain("…remove");
    await flush();
    expect(names()).toEqual(["settings:removeMCPServer", "skills:uninstall"]);
    expect(backend.callsOf("settings:removeMCPServer")).toEqual([{ serverId: "seo" }]);
    fireEvent.click(within(cardOf("pdf.Tools")).getByRole("button", { name: "Install" }));
    await flush();
    expect(toasts.errors()).toEqual(["Install failed: Denied"]);
    expect(screen.queryByTestId("create-agent")).toBeNull();
  });

  it("opens the detail dialog with the linked agent and toggles the skill", () => {
    render(<SkillLibrary />);
    fireEvent.click(cardOf("seo"));
    const detail = screen.getByTestId("skill-detail");
    expect(detail.textContent).toContain("Linked agent: kavi");
    fireEvent.click(within(detail).getByRole("button", { name: "Disable" }));
    expect(backend.callsOf("skills:toggleEnabled")).toEqual([{ skillId: "s3" }]);
  });

  it("a card holds its name as the main control beside its action: pressing the name opens the detail", () => {
    render(<SkillLibrary />);
    const card = cardOf("github-mcp");
    expect(card.getAttribute("role")).toBeNull();
    const main = within(card).getAllByRole("button")[0]!;
    expect(main.getAttribute("class")).toBe("druvo-card-open");
    expect(main.textContent).toMatch(/, not installed/);
    expect(within(card).getByRole("button", { name: "Install" }).closest(".druvo-card-open")).toBeNull();
    // A native button: Enter and Space press it.
    fireEvent.click(main);
    expect(within(screen.getByTestId("skill-detail")).getAllByText(/GitHub/).length).toBeGreaterThan(0);
  });

  it("toasts the service's words when removing the MCP server or switching the skill fails, and still uninstalls", async () => {
    backend.failNext("settings:removeMCPServer", "Server is in use");
    backend.failNext("skills:toggleEnabled", "Skill is locked");
    render(<SkillLibrary />);
    fireEvent.click(within(cardOf("seo")).getByTitle("Uninstall"));
    await flush();
    expect(names()).toEqual(["settings:removeMCPServer", "skills:uninstall"]);
    fireEvent.click(cardOf("seo"));
    fireEvent.click(within(screen.getByTestId("skill-detail")).getByRole("button", { name: "Disable" }));
    await flush();
    expect(toasts.errors()).toEqual(["Server is in use", "Skill is locked"]);
  });
});

describe("sync and bundles", () => {
  it("shows the sync result for 6 s", async () => {
    backend.reply("skills:seedHermesSkills", { added: 2, total: 9 });
    render(<SkillLibrary />);
    fireEvent.click(screen.getByRole("button", { name: "Sync" }));
    await flush();
    wait(5_999);
    expect(screen.getByRole("button", { name: "Sync" }).nextElementSibling?.textContent).toBe("+2 NEW");
    wait(1);
    expect(screen.queryByText("+2 NEW")).toBeNull();
  });

  it("toasts the service's words when the sync fails, and offers it again", async () => {
    backend.failNext("skills:seedHermesSkills", "Catalog source unreachable");
    render(<SkillLibrary />);
    fireEvent.click(screen.getByRole("button", { name: "Sync" }));
    expect(screen.getByRole("button", { name: "Syncing" }).getAttribute("aria-busy")).toBe("true");
    await flush();
    expect(toasts.errors()).toEqual(["Catalog source unreachable"]);
    expect((screen.getByRole("button", { name: "Sync" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("installs a bundle with a 4.5 s banner, keeps a failure's banner, and offers nothing for a coming-soon one", async () => {
    render(<SkillLibrary />);
    const [dev, soon] = screen.getAllByTestId("bundle-card");
    expect(dev!.textContent).toContain("3 SKILLS1 ON");
    expect((within(soon!).getByRole("button", { name: "Install bundle" }) as HTMLButtonElement).disabled).toBe(true);
    expect(soon!.textContent).toContain("COMING SOON");
    backend.reply("skills:installBundle", { installed: 0 });
    fireEvent.click(within(dev!).getByRole("button", { name: "Install bundle" }));
    await flush();
    expect(backend.callsOf("skills:installBundle")).toEqual([{ bundleId: "dev" }]);
    expect(screen.getByRole("status").textContent).toBe("Dev pack already installed");
    wait(4_500);
    expect(screen.queryByRole("status")).toBeNull();
    backend.failNext("skills:installBundle", "Bundle is retired");
    fireEvent.click(within(dev!).getByRole("button", { name: "Install bundle" }));
    await flush();
    wait(10_000);
    expect(screen.getByRole("status").textContent).toBe("Bundle install failed — check console");
    expect(toasts.errors()).toEqual(["Bundle is retired"]);
  });
});

describe("Duvoviride skills section", () => {
  const enable = () => {
    desktop.on = true;
    backend.answer("settings:getSuperagentConfig", { enabled: true });
  };

  it("is absent and runs nothing outside the desktop", async () => {
    backend.answer("settings:getSuperagentConfig", { enabled: true });
    render(<SkillLibrary />);
    await flush();
    expect(cli.skillsList).not.toHaveBeenCalled();
  });

  it("hides after a rejection", async () => {
    enable();
    cli.skillsList.mockRejectedValue("not supported");
    render(<SkillLibrary />);
    expect(document.body.textContent).toContain("Loading Hermes-installed skills…");
    await flush();
    expect(screen.queryByText("Loading Hermes-installed skills…")).toBeNull();
    expect(screen.queryByTestId("superagent-skills")).toBeNull();
  });

  it.each([
    ["standard error of a failed run", { exit_code: 1, stdout: "", stderr: "no such skill" }, "no such skill"],
    ["the fixed text without standard error", { exit_code: 2, stdout: "", stderr: "" }, "skills inspect failed"],
  ])("inspects a skill, showing the %s", async (_t, result, shown) => {
    enable();
    cli.skillsList.mockResolvedValue([{ name: "arxiv", description: "Papers", enabled: true, source: "hub", raw: "arxiv" }]);
    cli.exec.mockResolvedValue(result);
    render(<SkillLibrary />);
    await flush();
    expect(screen.getByTestId("superagent-skills").textContent).toContain("Installed in Duvoviride✦ Hermes1 skill");
    fireEvent.click(screen.getByRole("button", { name: /arxiv/ }));
    expect(screen.getByTestId("skill-inspect").textContent).toContain("Loading definition…");
    await flush();
    expect(cli.exec).toHaveBeenCalledWith(["skills", "inspect", "arxiv"], { timeoutMs: 15_000 });
    expect(within(screen.getByTestId("skill-inspect")).getByRole("alert").textContent).toBe(shown);
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Escape" });
    expect(screen.queryByTestId("skill-inspect")).toBeNull();
  });
});
