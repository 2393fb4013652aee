import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { CARD_HELP, TaskBoard } from "./TaskBoard";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const tasks = [
  {
    _id: "t1",
    title: "[API] Fix login",
    status: "todo",
    priority: "high",
    assignedTo: "kavi",
    tags: ["api"],
    projectId: "p1",
    createdAt: Date.now() - 3_600_000,
    updatedAt: 10,
  },
  { _id: "t2", title: "Load-test sync", status: "in_progress", priority: "low", tags: [], updatedAt: 30 },
  { _id: "t3", title: "Review copy", status: "review", priority: "medium", tags: [], updatedAt: 20, descriptionSnippet: "onboarding text" },
  { _id: "t4", title: "Locked one", status: "todo", priority: "low", tags: [], executionLockedBy: "executor:box" },
  { _id: "t5", title: "Linked", status: "done", priority: "low", tags: [], externalUrl: "javascript:alert(1)", externalSource: "linear" },
  { _id: "t6", title: "Outside link", status: "done", priority: "low", tags: [], externalUrl: "https://linear.app/x/1" },
];

function answerAll() {
  backend.answer("tasks:list", tasks);
  backend.answer("agents:list", [
    { _id: "a1", agentId: "kavi", name: "Kavi" },
    { _id: "a2", agentId: "rhea", name: "Rhea" },
  ]);
  backend.answer("projects:list", [{ _id: "p1", name: "Storefront", slug: "storefront", projectType: "web" }]);
  backend.answer("devices:listConnected", []);
}

const column = (key: string) => screen.getByTestId(`column-${key}`);
const cardTitles = (key: string) =>
  within(column(key))
    .queryAllByTestId("card-title")
    .map((n) => n.textContent);

beforeEach(() => {
  backend.reset();
  toasts.reset();
  sessionStorage.clear();
});

describe("TaskBoard", () => {
  it("while the lists load shows empty columns and no drawer", () => {
    render(<TaskBoard />);
    expect(screen.getAllByText("No tasks")).toHaveLength(4);
    expect(screen.queryByTestId("board-open-task")).toBeNull();
    expect(backend.subscriptions.map((s) => [s.name, s.args])).toEqual(
      expect.arrayContaining([
        ["projects:list", { activeOnly: true }],
        ["devices:listConnected", {}],
      ]),
    );
  });

  it("places the cards in their columns with tags, badges, counts and the statistics", () => {
    answerAll();
    render(<TaskBoard />);
    expect(cardTitles("todo")).toEqual(["Fix login", "Locked one"]);
    expect(cardTitles("in_progress")).toEqual(["Load-test sync"]);
    expect(cardTitles("done")).toEqual(["Linked", "Outside link"]);
    expect(within(column("todo")).getByTestId("column-count").textContent).toBe("2");
    const first = screen.getAllByTestId("task-card")[0]!;
    // The title's tag is drawn apart, over the title.
    expect(within(first).getByText("API").closest('[data-testid="card-title"]')).toBeNull();
    expect(within(first).getByTestId("card-badges").textContent).toBe("storefront@kaviapi");
    expect(screen.getByText("Linear synced").tagName).toBe("SPAN");
    expect(screen.getByText("4 OPEN").tagName).toBe("SPAN");
    expect(screen.getByTestId("oldest-pending").textContent).toContain("Review copy · waiting");
  });

  it("links only browser addresses, without referrer or opener", () => {
    answerAll();
    render(<TaskBoard />);
    const [linked, outside] = within(column("done")).getAllByTestId("task-card");
    expect(within(linked!).queryByRole("link")).toBeNull();
    const link = within(outside!).getByRole("link", { name: "Open the linked issue" });
    expect([link.getAttribute("href"), link.getAttribute("rel"), link.getAttribute("target")]).toEqual([
      "https://linear.app/x/1",
      "noopener noreferrer",
      "_blank",
    ]);
  });

  it("filters by search text, priority and agent; Clear resets all three", async () => {
    answerAll();
    render(<TaskBoard />);
    const user = userEvent.setup();
    await user.type(screen.getByPlaceholderText("Search tasks..."), "ONBOARDING");
    expect(screen.getAllByTestId("card-title").map((n) => n.textContent)).toEqual(["Review copy"]);
    await user.click(screen.getByRole("button", { name: "Clear" }));
    await user.selectOptions(screen.getByLabelText("Agent filter"), "kavi");
    expect(screen.getAllByTestId("card-title").map((n) => n.textContent)).toEqual(["Fix login"]);
    expect(screen.getByText("1 OPEN").tagName).toBe("SPAN");
    await user.click(screen.getByRole("button", { name: "Clear" }));
    expect(screen.getAllByTestId("task-card")).toHaveLength(6);
    expect(screen.queryByRole("button", { name: "Clear" })).toBeNull();
  });

  it("Start sends the status change without selecting the task; a locked card's Start is disabled", async () => {
    answerAll();
    render(<TaskBoard />);
    const [open, locked] = within(column("todo")).getAllByTestId("task-card");
    fireEvent.mouseEnter(locked!);
    const lockedStart = within(locked!).getByRole("button", { name: "▶ Start" });
    expect([lockedStart.hasAttribute("disabled"), lockedStart.getAttribute("title")]).toEqual([true, "Locked by executor:box"]);
    fireEvent.mouseEnter(open!);
    await act(async () => fireEvent.click(within(open!).getByRole("button", { name: "▶ Start" })));
    expect(backend.callsOf("tasks:updateStatus")).toEqual([{ id: "t1", status: "in_progress", agentId: "vudezu" }]);
    expect(screen.queryByTestId("board-open-task")).toBeNull();
  });

  it("a failed status change toasts the service's words, and the card stays in its column", async () => {
    answerAll();
    backend.failNext("tasks:updateStatus", "Task is locked by an executor");
    render(<TaskBoard />);
    const card = within(column("todo")).getAllByTestId("task-card")[0]!;
    fireEvent.mouseEnter(card);
    await act(async () => fireEvent.click(within(card).getByRole("button", { name: "▶ Start" })));
    expect(toasts.errors()).toEqual(["Task is locked by an executor"]);
    expect(cardTitles("todo")).toEqual(["Fix login", "Locked one"]);
  });

  it("a click opens the drawer with the fetched task; closing clears it", async () => {
    answerAll();
    backend.answer("tasks:get", (args: { id: string }) => (args.id === "t3" ? { ...tasks[2], title: "Review copy (fetched)" } : null));
    render(<TaskBoard />);
    fireEvent.click(screen.getAllByTestId("task-card").find((c) => c.dataset.taskId === "t3")!);
    const panel = screen.getByTestId("board-open-task");
    expect([panel.dataset.taskId, within(panel).getByTestId("drawer-title").textContent]).toEqual(["t3", "Review copy (fetched)"]);
    expect(within(panel).getByText("REVIEW").tagName).toBe("SPAN");
    fireEvent.click(within(panel).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(screen.queryByTestId("board-open-task")).toBeNull());
  });

  it("a card is a group holding its named main control, with the link and the actions beside it", () => {
    answerAll();
    render(<TaskBoard />);
    const card = within(column("todo")).getAllByTestId("task-card")[0]!;
    expect(card.getAttribute("role")).toBeNull();
    const main = within(card).getByTestId("card-open");
    expect(main.tagName).toBe("BUTTON");
    expect(main.textContent).toMatch(/^APIFix login, Todo, priority high, assigned to kavi, created about 1 hour ago$/);
    expect(document.getElementById(main.getAttribute("aria-describedby")!)?.textContent).toBe(CARD_HELP);
    const linked = within(column("done")).getAllByTestId("task-card")[1]!;
    expect(within(linked).getByRole("link", { name: "Open the linked issue" }).closest("button")).toBeNull();
  });

  it("from the keyboard: Enter opens the drawer and the focus comes back; the focused card shows its actions and moves as a drop would", async () => {
    answerAll();
    const user = userEvent.setup();
    render(<TaskBoard />);
    const main = () => within(within(column("todo")).getAllByTestId("task-card")[0]!).getByTestId("card-open");
    act(() => main().focus());
    await user.keyboard("{Enter}");
    const panel = screen.getByTestId("board-open-task");
    expect(panel.dataset.taskId).toBe("t1");
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByTestId("board-open-task")).toBeNull());
    expect(document.activeElement).toBe(main());
    await user.keyboard(" ");
    expect(screen.getByTestId("board-open-task").dataset.taskId).toBe("t1");
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByTestId("board-open-task")).toBeNull());

    expect(document.activeElement).toBe(main());
    // The footer the pointer brings, with "Move to…" beside "▶ Start", once the card is reached by Tab.
    expect(screen.queryByRole("button", { name: "Move to…" })).toBeNull();
    await user.tab({ shift: true });
    await user.tab();
    expect(document.activeElement).toBe(main());
    await user.tab();
    expect(document.activeElement?.textContent).toBe("▶ Start");
    await user.tab();
    expect(document.activeElement?.textContent).toBe("Move to…");
    await user.keyboard("{Enter}");
    const dialog = screen.getByRole("dialog", { name: "Move “Fix login” to…" });
    expect(document.activeElement?.textContent).toBe("○Todo (current)");
    await user.tab();
    await user.tab();
    await user.tab();
    expect(document.activeElement).toBe(within(dialog).getByRole("button", { name: "Done" }));
    await user.keyboard("{Enter}");
    expect(toasts.errors()).toEqual(['Cannot move from "todo" to "done". This transition is not allowed.']);
    expect(backend.callsOf("tasks:updateStatus")).toEqual([]);
    expect(document.activeElement).toBe(main());

    await user.tab({ shift: true });
    await user.tab();
    await user.tab();
    await user.tab();
    await user.keyboard("{Enter}");
    await user.tab();
    expect(document.activeElement).toBe(within(screen.getByRole("dialog")).getByRole("button", { name: "In Progress" }));
    await user.keyboard("{Enter}");
    expect(backend.callsOf("tasks:updateStatus")).toEqual([{ id: "t1", status: "in_progress", agentId: "vudezu" }]);
    expect(screen.queryByRole("dialog")).toBeNull();
    act(() =>
      backend.answer(
        "tasks:list",
        tasks.map((t) => (t._id === "t1" ? { ...t, status: "in_progress" } : t)),
      ),
    );
    await waitFor(() => expect(document.activeElement?.closest('[data-testid="column-in_progress"]')).not.toBeNull());
    expect((document.activeElement as HTMLElement).closest<HTMLElement>("[data-task-id]")?.dataset.taskId).toBe("t1");
  });

  it("takes a handed-over task once: the key is removed and a remount shows no panel", () => {
    answerAll();
    sessionStorage.setItem("quorvex-active-task-id", "t2");
    const first = render(<TaskBoard />);
    expect(screen.getByTestId("board-open-task").dataset.taskId).toBe("t2");
    expect(sessionStorage.getItem("quorvex-active-task-id")).toBeNull();
    first.unmount();
    render(<TaskBoard />);
    expect(screen.queryByTestId("board-open-task")).toBeNull();
  });

  it("a failing fetch of the selected task shows a snag card in the drawer area; the board stays and another task starts afresh", () => {
    answerAll();
    vi.spyOn(console, "error").mockImplementation(() => {});
    backend.fail("tasks:get", "Task not found");
    sessionStorage.setItem("quorvex-active-task-id", "gone");
    render(<TaskBoard />);
    expect(within(screen.getByTestId("drawer-error")).getByRole("heading").textContent).toBe("This task hit a snag");
    expect(screen.getAllByTestId("task-card")).toHaveLength(6);
    backend.answer("tasks:get", null);
    fireEvent.click(screen.getAllByTestId("task-card")[0]!);
    expect(screen.queryByTestId("drawer-error")).toBeNull();
    expect(screen.getByTestId("board-open-task").dataset.taskId).toBe("t1");
  });

  it.each([
    ["Alt+Right steps to the next active task", "t2", "ArrowRight", "t3", true],
    ["Alt+Left at the first active task stays and keeps the web view on the board", "t2", "ArrowLeft", "t2", true],
    ["Alt+Right at the last active task stays, prevented too", "t3", "ArrowRight", "t3", true],
    ["a task outside the active order stays", "t1", "ArrowRight", "t1", true],
  ])("%s", (_title, start, key, shown, prevented) => {
    answerAll();
    sessionStorage.setItem("quorvex-active-task-id", start);
    render(<TaskBoard />);
    const event = new KeyboardEvent("keydown", { key, altKey: true, cancelable: true });
    act(() => {
      window.dispatchEvent(event);
    });
    expect([screen.getByTestId("board-open-task").dataset.taskId, event.defaultPrevented]).toEqual([shown, prevented]);
  });

  it("a push that changes one task draws that card again and no other", () => {
    const counts: Record<string, number> = {};
    (globalThis as { __druvoRenderCounts?: Record<string, number> }).__druvoRenderCounts = counts;
    try {
      answerAll();
      render(<TaskBoard />);
      for (const key of Object.keys(counts)) delete counts[key];
      // Every task arrives as a fresh copy, as a push sends them; only t2 differs.
      const pushed = structuredClone(tasks).map((t) => (t._id === "t2" ? { ...t, priority: "urgent" } : t));
      act(() => backend.answer("tasks:list", pushed));
      expect(Object.keys(counts).filter((k) => k.startsWith("card:"))).toEqual(["card:t2"]);
      expect(within(column("in_progress")).getByTitle("urgent").className).toBe("tb-dot");
      expect(within(column("in_progress")).getByRole("button", { name: /^Load-test sync, In Progress, priority urgent/ })).toBeTruthy();
    } finally {
      delete (globalThis as { __druvoRenderCounts?: Record<string, number> }).__druvoRenderCounts;
    }
  });
});
