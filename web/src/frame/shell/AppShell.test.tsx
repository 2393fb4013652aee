import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { getFunctionName } from "convex/server";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// The shell's gates and shortcuts with the back-end hooks answered from a
// table: each function name maps to its current answer (absent = loading).

const answers = new Map<string, unknown>();
const auth = { isLoading: false, isAuthenticated: true };
const seenArgs: Array<[string, unknown]> = [];

vi.mock("../backend/hooks", () => ({
  skip: "skip",
  useQuery: (ref: unknown, args: unknown) => {
    const name = getFunctionName(ref as never);
    seenArgs.push([name, args]);
    return args === "skip" ? undefined : answers.get(name);
  },
  useMutation: () => vi.fn(async () => null),
  useAction: () => vi.fn(async () => null),
  useBackendAuth: () => auth,
  useAuthActions: () => ({ signIn: vi.fn(), signOut: vi.fn() }),
}));

// jsdom lacks these; the palette's dialog kit measures its list with them.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
} as unknown as typeof ResizeObserver;
Element.prototype.scrollIntoView ??= function () {};

const { AppShell } = await import("./AppShell");
const { shellModules } = await import("../../pageRegistry");
const { approvalsBannerShown } = await import("./derived");

/** What fills the window: the loading screen, the workspace's sidebar, and each top heading outside the workspace's page. */
function shown(): string[] {
  const headings = screen.queryAllByRole("heading", { level: 1 }).filter((h) => !h.closest('[data-testid="page-area"]'));
  return [
    ...screen.queryAllByTestId("loading-screen").map(() => "loading screen"),
    ...screen.queryAllByTestId("sidebar").map(() => "sidebar"),
    ...headings.map((h) => `heading: ${h.textContent}`),
  ];
}

function signedInWorkspace() {
  answers.set("users:me", { _id: "u1", name: "Ada", role: "member", organization: { _id: "o", name: "Acme" } });
  answers.set("agents:list", [{ _id: "a1", agentId: "vudezu", status: "online" }]);
  answers.set("tasks:list", [{ _id: "t1", title: "One", status: "todo" }]);
  answers.set("settings:getOnboardingStatus", { completed: true });
  answers.set("frames:getByShareToken", { _id: "f1", title: "Shared brief", blocks: [] });
}

beforeEach(() => {
  answers.clear();
  seenArgs.length = 0;
  auth.isLoading = false;
  auth.isAuthenticated = true;
  window.history.replaceState(null, "", "/");
  sessionStorage.clear();
});
afterEach(() => vi.restoreAllMocks());

describe("what the shell shows", () => {
  it("a share link at mount shows the public brief, signed in or not", () => {
    signedInWorkspace();
    window.history.replaceState(null, "", "/#frame/tok-1");
    render(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["heading: Shared brief"]);
    expect(seenArgs).toContainEqual(["frames:getByShareToken", { shareToken: "tok-1" }]);
  });

  it("the loading screen while the sign-in state loads, then the sign-in page with skipped subscriptions", () => {
    auth.isLoading = true;
    auth.isAuthenticated = false;
    const { rerender } = render(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["loading screen"]);
    auth.isLoading = false;
    rerender(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["heading: Welcome back!"]);
    expect(seenArgs.filter(([name]) => name !== "frames:getByShareToken").every(([, args]) => args === "skip")).toBe(true);
  });

  it("signed out with '#brief/<token>' shows the public brief", () => {
    signedInWorkspace();
    auth.isAuthenticated = false;
    render(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["heading: Welcome back!"]);
    act(() => {
      window.history.replaceState(null, "", "/#brief/tok-2");
      window.dispatchEvent(new HashChangeEvent("hashchange"));
    });
    expect(shown()).toEqual(["heading: Shared brief"]);
    expect(seenArgs).toContainEqual(["frames:getByShareToken", { shareToken: "tok-2" }]);
  });

  it("keeps the loading screen until agents and tasks have answered", () => {
    signedInWorkspace();
    answers.delete("tasks:list");
    const { rerender } = render(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["loading screen"]);
    answers.set("tasks:list", []);
    rerender(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["sidebar"]);
  });

  it("shows the wizard while onboarding is not completed, and the shell once it is skipped", async () => {
    signedInWorkspace();
    answers.set("settings:getOnboardingStatus", { completed: false });
    render(<AppShell modules={shellModules} />);
    expect(screen.queryByTestId("sidebar")).toBeNull();
    // The wizard's code loads on first use; on a loaded machine that takes seconds.
    fireEvent.click(await screen.findByRole("button", { name: "Skip Setup" }, { timeout: 45_000 }));
    await screen.findByTestId("sidebar");
    expect(screen.queryByTestId("onboarding-wizard")).toBeNull();
  }, 60_000);

  it("shows the shell while the onboarding status has not answered", () => {
    signedInWorkspace();
    answers.delete("settings:getOnboardingStatus");
    render(<AppShell modules={shellModules} />);
    expect(shown()).toEqual(["sidebar"]);
  });
});

describe("shortcuts", () => {
  it("Control-K toggles the palette; Control-N starts a new thread", () => {
    signedInWorkspace();
    render(<AppShell modules={shellModules} />);
    fireEvent.keyDown(document, { key: "k", ctrlKey: true });
    expect(document.activeElement).toBe(within(screen.getByRole("dialog", { name: "Navigate to..." })).getByPlaceholderText("Where do you want to go..."));
    fireEvent.keyDown(document, { key: "k", ctrlKey: true });
    expect(screen.queryByPlaceholderText("Where do you want to go...")).toBeNull();

    sessionStorage.setItem("quorvex-chat-active-id", "c1");
    sessionStorage.setItem("quorvex-chat-msgs", "[]");
    const heard = vi.fn();
    window.addEventListener("druvo:new-thread", heard);
    fireEvent.keyDown(document, { key: "n", ctrlKey: true, shiftKey: true });
    expect(heard).not.toHaveBeenCalled();
    fireEvent.keyDown(document, { key: "n", ctrlKey: true });
    window.removeEventListener("druvo:new-thread", heard);
    expect(heard).toHaveBeenCalledTimes(1);
    expect(sessionStorage.getItem("quorvex-chat-active-id")).toBeNull();
    expect(sessionStorage.getItem("quorvex-chat-msgs")).toBeNull();
    expect(screen.getByTestId("page-area").getAttribute("data-tab")).toBe("chat");
    expect(window.location.pathname).toBe("/chat");
  });
});

describe("pending approvals banner", () => {
  it("dismissed at 3 returns at 4; a drop to 2 and a rise back to 3 stay hidden", () => {
    const dismissedAt = 3;
    expect([3, 4, 2, 3].map((n) => approvalsBannerShown(n, dismissedAt))).toEqual([false, true, false, false]);
    expect(approvalsBannerShown(0, 0)).toBe(false);
    expect(approvalsBannerShown(1, 0)).toBe(true);
  });
});

describe("what the shell shows from the areas", () => {
  const pending = [{ _id: "p1", title: "Send the invoice", type: "email", priority: "high", requestedBy: "vudezu", createdAt: 1 }];

  it("loads the approvals banner when approvals wait, and leaves it out when none do", async () => {
    signedInWorkspace();
    answers.set("approvals:listPending", pending);
    const { unmount } = render(<AppShell modules={shellModules} />);
    expect((await screen.findByTestId("banner-urgent", undefined, { timeout: 20_000 })).textContent).toContain("Send the invoice");
    unmount();
    answers.set("approvals:listPending", []);
    render(<AppShell modules={shellModules} />);
    expect(screen.getByTestId("sidebar").textContent).toContain("Approvals");
    expect(screen.queryByTestId("pending-approvals-banner")).toBeNull();
  });

  it("keeps the banner's place while the approvals load, until the banner stands in it or none wait", async () => {
    signedInWorkspace();
    const { rerender, unmount } = render(<AppShell modules={shellModules} />);
    expect(screen.getAllByTestId("approvals-banner-place")).toHaveLength(1);
    answers.set("approvals:listPending", pending);
    rerender(<AppShell modules={shellModules} />);
    await screen.findByTestId("banner-urgent", undefined, { timeout: 20_000 });
    expect(screen.queryByTestId("approvals-banner-place")).toBeNull();
    unmount();
    answers.delete("approvals:listPending");
    const again = render(<AppShell modules={shellModules} />);
    answers.set("approvals:listPending", []);
    again.rerender(<AppShell modules={shellModules} />);
    expect(screen.queryByTestId("approvals-banner-place")).toBeNull();
  });

  it("a slot whose code fails to load shows the snag card in its place; the shell stays", async () => {
    signedInWorkspace();
    answers.set("approvals:listPending", pending);
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const failing = { ...shellModules, slots: { ...shellModules.slots, approvalsBanner: () => Promise.reject(new Error("chunk gone")) } };
    render(<AppShell modules={failing} />);
    expect((await screen.findByTestId("page-error", undefined, { timeout: 20_000 })).textContent).toContain("Something went wrong rendering this page.");
    expect(screen.getByTestId("page-area").getAttribute("data-tab")).toBe("overview");
    expect(screen.getByTestId("sidebar").textContent).toContain("Approvals");
  });
});
