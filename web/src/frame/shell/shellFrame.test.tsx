import { fireEvent, render, screen } from "@testing-library/react";
import { getFunctionName } from "convex/server";
import { describe, expect, it, vi } from "vitest";
import { installColorRoles } from "../design";

// What the shell gives every screen: the same counts in the desktop title bar
// and the sidebar, and the theme tokens as CSS variables on the root.

const answers = new Map<string, unknown>([
  ["users:me", { _id: "u1", name: "Ada", role: "member" }],
  ["settings:getOnboardingStatus", { completed: true }],
  [
    "agents:list",
    [
      { _id: "a1", agentId: "a1", status: "online" },
      { _id: "a2", agentId: "a2", status: "busy" },
      { _id: "a3", agentId: "a3", status: "idle" },
      { _id: "a4", agentId: "a4", status: "offline" },
    ],
  ],
  [
    "tasks:list",
    [
      { _id: "t1", status: "in_progress" },
      { _id: "t2", status: "todo" },
      { _id: "t3", status: "review" },
      { _id: "t4", status: "done" },
    ],
  ],
]);

vi.mock("../backend/hooks", () => ({
  skip: "skip",
  useQuery: (ref: unknown, args: unknown) => (args === "skip" ? undefined : answers.get(getFunctionName(ref as never))),
  useMutation: () => vi.fn(async () => null),
  useBackendAuth: () => ({ isLoading: false, isAuthenticated: true }),
  useAuthActions: () => ({ signIn: vi.fn(), signOut: vi.fn() }),
}));

// The title bar draws only inside the desktop window; here it shows what it is given.
vi.mock("../desktop", async (original) => ({
  ...(await original<typeof import("../desktop")>()),
  DesktopTitleBar: ({ label, agentsOnline, activeTasks }: { label: string; agentsOnline: number; activeTasks: number }) => (
    <div data-testid="title-bar">{`${label} | ${agentsOnline} online | ${activeTasks} tasks active`}</div>
  ),
  UpdateToasts: () => null,
  CliSignInBanner: () => null,
  useDesktopNotificationWatcher: () => {},
}));

const { AppShell } = await import("./AppShell");
const { shellModules } = await import("../../pageRegistry");

describe("the shell's counts", () => {
  it("are the same in the title bar and in the sidebar's status block", () => {
    window.history.replaceState(null, "", "/dashboard");
    render(<AppShell modules={shellModules} />);
    expect(screen.getByTestId("title-bar").textContent).toBe("Tasks | 3 online | 3 tasks active");
    const statusRows = [...screen.getByTestId("sidebar-status").children].map((row) => row.textContent);
    expect(statusRows.slice(0, 2)).toEqual(["AGENTS3 ONLINE", "TASKS3 ACTIVE"]);
  });
});

describe("the theme variables", () => {
  it("are the theme's in force on the root and follow a switch", () => {
    installColorRoles();
    document.documentElement.classList.add("dark");
    render(<AppShell modules={shellModules} />);
    const onRoot = (name: string) => getComputedStyle(document.documentElement).getPropertyValue(name);
    expect(onRoot("--druvo-fg")).toBe("rgba(245,241,232,0.92)");
    fireEvent.click(screen.getByTitle("Toggle theme"));
    expect(document.documentElement.classList.contains("dark")).toBe(false);
    expect(onRoot("--druvo-fg")).toBe("#0F0E0D");
    expect(onRoot("--druvo-bg")).toBe("#F5F1E8");
  });
});

describe("a page that fails to render", () => {
  it.each(["agents", "overview"] as const)("shows its error card on the %s tab, drawn outside the page frame, while the sidebar stays", async (tab) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const Broken = () => {
      throw new Error("page fault");
    };
    const modules = { ...shellModules, pages: { ...shellModules.pages, [tab]: { load: async () => ({ default: Broken }) } } };
    window.history.replaceState(null, "", `/${tab}`);
    render(<AppShell modules={modules} />);
    expect((await screen.findByTestId("page-error")).textContent).toContain("This page hit a snag");
    expect(screen.getByTestId("page-area").getAttribute("data-tab")).toBe(tab);
    expect(screen.getByTestId("sidebar").textContent).toContain("Overview");
    vi.mocked(console.error).mockRestore();
  });
});

describe("choosing a tab", () => {
  it("starts loading its page at once, while the old page still fades out", () => {
    const load = vi.fn(() => new Promise<never>(() => undefined));
    const modules = { ...shellModules, pages: { ...shellModules.pages, projects: { load } } };
    window.history.replaceState(null, "", "/overview");
    render(<AppShell modules={modules} />);
    expect(load).not.toHaveBeenCalled();
    fireEvent.click(document.querySelector('[data-sidebar-item="projects"]')!);
    expect(load).toHaveBeenCalledTimes(1);
  });
});
