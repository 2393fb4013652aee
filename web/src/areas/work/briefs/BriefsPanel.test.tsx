import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const toast = Object.assign(vi.fn(), { success: vi.fn(), error: vi.fn(), info: vi.fn() });
vi.mock("sonner", () => ({ toast }));
// A build without a hosted web address, inside the desktop window, has no share link.
let noShareAddress = false;
vi.mock("../../../frame/desktop", async (original) => {
  const real = await original<typeof import("../../../frame/desktop")>();
  return { ...real, publicAppUrl: (path: string) => (noShareAddress ? null : real.publicAppUrl(path)) };
});
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const { backend } = await import("../../../test/backendMock");
const { default: BriefsPanel } = await import("./BriefsPanel");

const me = { _id: "u1", name: "Olivia Owner", email: "olivia@northwind.test", organizationId: "org1", organization: { _id: "org1", name: "Northwind" } };
const brief = (id: string, fields: Record<string, unknown> = {}) => ({
  _id: id,
  title: `Brief ${id}`,
  type: "report",
  blocks: [],
  createdBy: "Olivia Owner",
  createdAt: Date.UTC(2026, 0, 5, 12),
  updatedAt: 1,
  ...fields,
});
const card = (id: string) => within(screen.getByTestId(`brief-card-${id}`));
const writeText = vi.fn(async (_text: string) => {});

function signedIn(frames: unknown[] | undefined) {
  backend.answer("users:me", me);
  if (frames) backend.answer("frames:list", frames);
}

beforeEach(() => {
  backend.reset();
  toast.mockClear();
  toast.success.mockClear();
  toast.error.mockClear();
  toast.info.mockClear();
  writeText.mockReset();
  writeText.mockResolvedValue(undefined);
  Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
  sessionStorage.clear();
  window.location.hash = "";
  noShareAddress = false;
});
afterEach(() => vi.useRealTimers());

describe("BriefsPanel", () => {
  it("asks for the organisation's briefs, shows placeholders while they load, then cards with counts on the chips", () => {
    signedIn(undefined);
    render(<BriefsPanel />);
    expect(screen.getAllByTestId("brief-placeholder")).toHaveLength(3);
    expect(backend.subscriptions).toContainEqual({ name: "frames:list", args: { organizationId: "org1" } });

    act(() =>
      backend.answer("frames:list", [
        brief("f1", { blockCount: 1, published: true, shareToken: "t1", description: "Numbers" }),
        brief("f2", { type: "memo", blocks: undefined }),
      ]),
    );
    expect(screen.getByTestId("page-briefs").querySelectorAll(".briefs-card")).toHaveLength(2);
    expect(card("f1").getByText(/block/).textContent).toBe("1 block · Olivia Owner · Jan 5, 2026");
    expect(card("f2").getByText(/^0 blocks/).textContent).toMatch(/^0 blocks/);
    expect(card("f2").getByText("No description").className).toContain("briefs-faint");
    expect(card("f1").getByRole("button", { name: "Copy link" }).textContent).toBe("Copy link");
    expect(card("f2").getByRole("button", { name: "Share" }).textContent).toBe("Share");
    const chips = within(screen.getByRole("group", { name: "Type filter" }))
      .getAllByRole("button")
      .map((b) => b.textContent);
    expect(chips).toEqual(["All2", "Report1", "Dashboard0", "Presentation0", "Memo1", "Battlecard0"]);
  });

  it.each([
    ["All", "No briefs yet"],
    ["Battlecard", "No battlecards yet"],
    ["Memo", "No memos yet"],
  ])("the %s filter with nothing to show reads %s and offers the dialog", (chip, heading) => {
    signedIn([]);
    render(<BriefsPanel />);
    fireEvent.click(within(screen.getByRole("group", { name: "Type filter" })).getByRole("button", { name: new RegExp(`^${chip}`) }));
    expect(screen.getByRole("heading", { level: 2 }).textContent).toBe(heading);
    fireEvent.click(screen.getByRole("button", { name: "Create your first brief" }));
    expect(screen.getByRole("dialog").textContent).toContain("New Brief");
  });

  it("deletes on a second click within 3 s; after 3 s the button reverts", async () => {
    vi.useFakeTimers();
    signedIn([brief("f1")]);
    render(<BriefsPanel />);
    fireEvent.click(card("f1").getByRole("button", { name: "Delete" }));
    expect(card("f1").getByRole("button", { name: "Confirm?" }).classList.contains("briefs-confirm")).toBe(true);
    act(() => vi.advanceTimersByTime(3000));
    expect(card("f1").getByRole("button", { name: "Delete" }).textContent).toBe("Delete");
    expect(backend.callsOf("frames:remove")).toEqual([]);

    fireEvent.click(card("f1").getByRole("button", { name: "Delete" }));
    act(() => vi.advanceTimersByTime(2900));
    await act(async () => fireEvent.click(card("f1").getByRole("button", { name: "Confirm?" })));
    expect(backend.callsOf("frames:remove")).toEqual([{ id: "f1" }]);
    expect(toast.success).toHaveBeenCalledWith("Brief deleted");
  });

  it("says when a delete fails, with the service's words", async () => {
    signedIn([brief("f1")]);
    backend.reject("frames:remove", "[CONVEX M(frames:remove)] Uncaught Error: Not allowed\n  Called by client");
    render(<BriefsPanel />);
    fireEvent.click(card("f1").getByRole("button", { name: "Delete" }));
    await act(async () => fireEvent.click(card("f1").getByRole("button", { name: "Confirm?" })));
    expect(toast.error).toHaveBeenCalledWith("Failed to delete brief", { description: "Not allowed" });
  });

  it("copies a published brief's link without calling the service", async () => {
    signedIn([brief("f1", { published: true, shareToken: "tok-1" })]);
    render(<BriefsPanel />);
    await act(async () => fireEvent.click(card("f1").getByRole("button", { name: "Copy link" })));
    expect(backend.calls).toEqual([]);
    expect(writeText).toHaveBeenCalledWith(`${window.location.origin}/#brief/tok-1`);
    expect(toast.success).toHaveBeenCalledWith("Link copied to clipboard");
  });

  it("publishes an unpublished brief, then copies the link built on the returned token", async () => {
    signedIn([brief("f2")]);
    backend.reply("frames:publish", "tok-new");
    render(<BriefsPanel />);
    await act(async () => fireEvent.click(card("f2").getByRole("button", { name: "Share" })));
    expect(backend.callsOf("frames:publish")).toEqual([{ id: "f2" }]);
    expect(writeText).toHaveBeenCalledWith(`${window.location.origin}/#brief/tok-new`);
    expect(toast.success).toHaveBeenCalledWith("Brief published! Link copied to clipboard");
  });

  it("shows the link to copy by hand when the clipboard refuses, and says when publishing fails", async () => {
    signedIn([brief("f1", { published: true, shareToken: "tok-1" }), brief("f2")]);
    writeText.mockRejectedValue(new Error("denied"));
    render(<BriefsPanel />);
    await act(async () => fireEvent.click(card("f1").getByRole("button", { name: "Copy link" })));
    expect(toast.success).not.toHaveBeenCalled();
    expect(toast.info).toHaveBeenCalledWith(`Copy the link: ${window.location.origin}/#brief/tok-1`, { duration: 20000 });

    backend.reject("frames:publish", "offline");
    await act(async () => fireEvent.click(card("f2").getByRole("button", { name: "Share" })));
    expect(toast.error).toHaveBeenCalledWith("Failed to publish brief", { description: "offline" });
  });

  it("still publishes when the build has no shareable address, and says so instead of copying", async () => {
    noShareAddress = true;
    signedIn([brief("f2")]);
    backend.reply("frames:publish", "tok-new");
    render(<BriefsPanel />);
    await act(async () => fireEvent.click(card("f2").getByRole("button", { name: "Share" })));
    expect(backend.callsOf("frames:publish")).toEqual([{ id: "f2" }]);
    expect(writeText).not.toHaveBeenCalled();
    expect(toast.info).toHaveBeenCalledWith("Brief published, but this build has no shareable address to copy", { duration: 20000 });
  });

  it("creates a brief once however often Enter is pressed while it runs, and closes the dialog when it is created", async () => {
    signedIn([]);
    let finish: (id: string) => void = () => {};
    backend.reply("frames:create", () => new Promise<string>((r) => (finish = r)));
    render(<BriefsPanel />);
    fireEvent.click(screen.getByRole("button", { name: "+ Blank" }));
    const title = screen.getByPlaceholderText("e.g. Q1 2026 Revenue Report");
    expect(document.activeElement).toBe(title);
    expect((screen.getByRole("button", { name: "Create Brief" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(title, { target: { value: "  Q1 2026 Revenue  " } });
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: /Presentation/ }));
    fireEvent.keyDown(title, { key: "Enter" });
    fireEvent.keyDown(title, { key: "Enter" });
    expect(screen.getByRole("button", { name: "Creating…" })).toHaveProperty("disabled", true);
    expect(backend.callsOf("frames:create")).toEqual([
      { title: "Q1 2026 Revenue", type: "presentation", createdBy: "Olivia Owner", organizationId: "org1", blocks: [] },
    ]);
    await act(async () => finish("f9"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("keeps the dialog and its input when creating fails", async () => {
    signedIn([]);
    backend.reject("frames:create", "Boom");
    render(<BriefsPanel />);
    fireEvent.click(screen.getByRole("button", { name: "+ Blank" }));
    fireEvent.change(screen.getByPlaceholderText("e.g. Q1 2026 Revenue Report"), { target: { value: "Memo" } });
    fireEvent.change(screen.getByPlaceholderText("Optional description..."), { target: { value: "For the team" } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Create Brief" })));
    expect(toast.error).toHaveBeenCalledWith("Failed to create brief", { description: "Boom" });
    expect((screen.getByPlaceholderText("Optional description...") as HTMLTextAreaElement).value).toBe("For the team");
    expect(backend.callsOf("frames:create")).toEqual([expect.objectContaining({ description: "For the team" })]);
  });

  it("hands over to the chat: the starter prompt is left for the chat and the hash becomes chat", () => {
    signedIn([]);
    render(<BriefsPanel />);
    fireEvent.click(screen.getByRole("button", { name: "✨ Generate with AI" }));
    expect(sessionStorage.getItem("druvo-chat-prompt")).toBe("Create a dashboard about ");
    expect(window.location.hash).toBe("#chat");
  });

  it.each([
    ["a brief in the list opens for viewing", "f2", true],
    ["an id of no brief here opens nothing", "elsewhere", false],
  ])("the hand-over key: %s, and is removed", async (_title, id, opens) => {
    sessionStorage.setItem("quorvex-active-brief-id", id);
    signedIn([brief("f1"), brief("f2", { blocks: [{ id: "b", type: "quote", content: "Hello there" }] })]);
    render(<BriefsPanel />);
    expect(sessionStorage.getItem("quorvex-active-brief-id")).toBeNull();
    if (opens) expect((await screen.findByTestId("frame-editor", {}, { timeout: 15_000 })).textContent).toContain("Hello there");
    else expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Briefs");
  });
});
