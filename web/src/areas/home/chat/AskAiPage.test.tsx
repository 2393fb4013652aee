import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import AskAiPage from "./AskAiPage";
import { resetChatSession } from "./chatSession";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const openExternal = vi.hoisted(() => vi.fn(async (_url: string) => {}));
vi.mock("../../../frame/desktop", async (actual) => ({ ...(await actual<typeof import("../../../frame/desktop")>()), openExternal }));

const ASK = "actions/ragChat:ask";
const SAVE = "conversations:save";

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const composer = () => screen.getByPlaceholderText("Ask anything...") as HTMLTextAreaElement;
const answers = () => screen.queryAllByTestId("chat-message").filter((m) => m.dataset.role === "assistant");
const thread = () => screen.queryAllByTestId("chat-message").map((m) => `${m.dataset.role}: ${m.textContent}`);
const welcomeShown = () => {
  expect(thread()).toEqual([]);
  expect(within(screen.getByTestId("ask-welcome")).getByRole("heading").textContent).toBe("What should we work on?");
};
const paneHeading = () => within(screen.getByTestId("artifact-pane")).getByRole("heading").textContent;
const flush = () => act(async () => {});
const saves = () => backend.callsOf(SAVE) as Array<{ id?: string; title: string; messages: Array<{ role: string; content: string }> }>;

async function ask(text: string) {
  fireEvent.change(composer(), { target: { value: text } });
  fireEvent.keyDown(composer(), { key: "Enter" });
  await flush();
}

function mirror(messages: unknown[], activeId?: string) {
  sessionStorage.setItem("quorvex-chat-msgs", JSON.stringify(messages));
  if (activeId) sessionStorage.setItem("quorvex-chat-active-id", activeId);
}

const brief = { _id: "fr1", title: "Q1 feedback", type: "presentation", blocks: [{ id: "b1", type: "metric", content: '[{"label":"NPS","value":"41"}]' }] };

beforeEach(() => {
  backend.reset();
  toasts.reset();
  resetChatSession();
  sessionStorage.clear();
  localStorage.clear();
  window.innerWidth = 1280;
  backend.answer("conversations:list", []);
  backend.answer("devices:listConnected", []);
  backend.answer("conversations:get", null);
  backend.reply(SAVE, "c1");
  backend.reply(ASK, { answer: "**Thirty** days", sources: [{ title: "Refund policy", type: "doc" }] });
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("asking", () => {
  it("starts its composer, focused, with a prompt another page handed over, once", async () => {
    sessionStorage.setItem("druvo-chat-prompt", "Create a dashboard about ");
    const { unmount } = render(<AskAiPage />);
    expect(composer().value).toBe("Create a dashboard about ");
    expect(sessionStorage.getItem("druvo-chat-prompt")).toBeNull();
    await vi.waitFor(() => expect(document.activeElement).toBe(composer()));
    expect(screen.getByRole("button", { name: "Send" })).toHaveProperty("disabled", false);
    unmount();
    render(<AskAiPage />);
    expect(composer().value).toBe("");
  });

  it("sends no targetDeviceId for Anywhere and 'cloud' for the Cloud Sandbox, with the thread as history", async () => {
    render(<AskAiPage />);
    await ask("  Refund policy?  ");
    expect(composer().value).toBe("");
    await screen.findByText("Thirty");
    fireEvent.change(screen.getByLabelText("Run on"), { target: { value: "cloud" } });
    await ask("And shipping?");
    expect(backend.callsOf(ASK)).toEqual([
      { message: "Refund policy?", history: [] },
      {
        message: "And shipping?",
        history: [
          { role: "user", content: "Refund policy?" },
          { role: "assistant", content: "**Thirty** days" },
        ],
        targetDeviceId: "cloud",
      },
    ]);
  });

  it("follows a live preferred computer until the user picks, then stays put", async () => {
    const laptop = { clientId: "laptop", label: "Laptop", connected: true, free: true, isPreferred: true };
    backend.answer("devices:listConnected", [{ clientId: "box", label: "Box", connected: false }, laptop]);
    render(<AskAiPage />);
    const select = screen.getByLabelText("Run on") as HTMLSelectElement;
    expect(select.value).toBe("laptop");
    expect([...select.options].map((o) => o.textContent)).toEqual(["Anywhere (preferred / free)", "Box · offline", "Laptop · free ★", "Cloud Sandbox"]);
    fireEvent.change(select, { target: { value: "any" } });
    act(() => backend.answer("devices:listConnected", [{ ...laptop, clientId: "desk", label: "Desk" }]));
    expect(select.value).toBe("any");
    await ask("Make a task");
    expect(backend.callsOf(ASK)).toEqual([{ message: "Make a task", history: [] }]);
  });

  it("sends nothing for a question of spaces and keeps it in the composer", async () => {
    render(<AskAiPage />);
    await ask("   ");
    expect(backend.callsOf(ASK)).toEqual([]);
    expect(composer().value).toBe("   ");
    expect((screen.getByRole("button", { name: "Send" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("makes one conversation when the answer arrives before the first save returns", async () => {
    const first = deferred<string>();
    backend.reply(SAVE, (args: { id?: string }) => (args.id ? args.id : first.promise));
    render(<AskAiPage />);
    await ask("What is our refund policy?");
    await screen.findByText("Thirty");
    expect(saves()).toHaveLength(1);
    await act(async () => first.resolve("c1"));
    await flush();
    expect(saves().map((s) => s.id)).toEqual([undefined, "c1"]);
    expect(saves()[1]!.messages).toEqual([
      { role: "user", content: "What is our refund policy?" },
      { role: "assistant", content: "**Thirty** days" },
    ]);
    expect(saves()[0]!.title).toBe("What is our refund policy?");
    expect(sessionStorage.getItem("quorvex-chat-active-id")).toBe("c1");
  });

  it("says in the service's words when the question's save fails; the answer's save then makes the conversation", async () => {
    backend.failNext(SAVE, "Storage quota exceeded");
    render(<AskAiPage />);
    await ask("Refund policy?");
    await screen.findByText("Thirty");
    await flush();
    expect(toasts.errors()).toEqual(["Storage quota exceeded"]);
    expect(saves().map((s) => [s.id, s.messages.length])).toEqual([
      [undefined, 1],
      [undefined, 2],
    ]);
    expect(sessionStorage.getItem("quorvex-chat-active-id")).toBe("c1");
  });

  it("shows a failure as the answer and stores it with the next question", async () => {
    backend.reject(ASK, new Error("[CONVEX A(actions/ragChat:ask)] Uncaught Error: Model quota reached\n  Called by client"));
    render(<AskAiPage />);
    await ask("First?");
    await screen.findByText("Something went wrong: Model quota reached");
    expect(composer().disabled).toBe(false);
    backend.reply(ASK, { answer: "Fine now" });
    await ask("Second?");
    await screen.findByText("Fine now");
    expect(saves().at(-1)!.messages).toEqual([
      { role: "user", content: "First?" },
      { role: "assistant", content: "Something went wrong: Model quota reached" },
      { role: "user", content: "Second?" },
      { role: "assistant", content: "Fine now" },
    ]);
    expect(
      new Set(
        saves()
          .slice(1)
          .map((s) => s.id),
      ),
    ).toEqual(new Set(["c1"]));
  });

  it("shows dots and a locked composer after a remount while the answer is on its way, then adds it once and saves it", async () => {
    const answer = deferred<unknown>();
    backend.reply(ASK, () => answer.promise);
    const first = render(<AskAiPage />);
    await ask("Slow question");
    first.unmount();
    render(<AskAiPage />);
    expect(screen.getAllByRole("status", { name: "Answer on its way" })).toHaveLength(1);
    expect(composer().disabled).toBe(true);
    expect(thread()).toEqual(["user: Slow question"]);
    await act(async () => answer.resolve({ answer: "Here it is" }));
    await flush();
    expect(screen.getAllByText("Here it is")).toHaveLength(1);
    expect(answers()).toHaveLength(1);
    expect(screen.queryByTestId("typing-dots")).toBeNull();
    expect(composer().disabled).toBe(false);
    expect(saves().at(-1)).toEqual({
      id: "c1",
      title: "Slow question",
      messages: [
        { role: "user", content: "Slow question" },
        { role: "assistant", content: "Here it is" },
      ],
    });
  });

  it("keeps a late answer out of a new chat and saves it into its own conversation", async () => {
    const answer = deferred<unknown>();
    backend.reply(ASK, () => answer.promise);
    render(<AskAiPage />);
    await ask("Old question");
    fireEvent.click(screen.getByRole("button", { name: "Show conversations" }));
    fireEvent.click(screen.getByRole("button", { name: "+ New chat" }));
    expect(composer().disabled).toBe(false);
    await act(async () => answer.resolve({ answer: "Late answer" }));
    await flush();
    expect(screen.queryByText("Late answer")).toBeNull();
    welcomeShown();
    expect(saves().at(-1)).toEqual({
      id: "c1",
      title: "Old question",
      messages: [
        { role: "user", content: "Old question" },
        { role: "assistant", content: "Late answer" },
      ],
    });
    expect(sessionStorage.getItem("quorvex-chat-msgs")).toBe("[]");
  });

  it("fills the composer from a suggestion without sending", async () => {
    render(<AskAiPage />);
    fireEvent.click(screen.getByRole("button", { name: /Create a dashboard of Q1 product feedback/ }));
    expect(composer().value).toBe("Create a dashboard of Q1 product feedback");
    expect(backend.callsOf(ASK)).toEqual([]);
  });
});

describe("sources and action cards", () => {
  it("links a usable source through the outside opener and leaves a script address as plain text", async () => {
    backend.reply(ASK, {
      answer: "See these",
      sources: [
        { title: "Drive file", type: "connector", connectorSource: "gdrive", sourceUrl: "https://drive.google.com/f/1" },
        { title: "Trap", type: "doc", sourceUrl: "javascript:alert(1)" },
        { title: "", type: "connector", connectorSource: "gmail" },
      ],
      action: { type: "schedule_automation", result: "Scheduled the digest" },
    });
    render(<AskAiPage />);
    await ask("Sources?");
    const chips = await screen.findAllByTestId("source-chip");
    expect(chips.map((c) => c.textContent)).toEqual(["Drive fileGoogle Drive", "TrapKnowledge"]);
    expect(chips[1]!.tagName).toBe("SPAN");
    fireEvent.click(chips[0]!);
    expect(openExternal).toHaveBeenCalledWith("https://drive.google.com/f/1");
    const card = screen.getByTestId("action-card");
    expect(card.dataset.tone).toBe("amber");
    fireEvent.click(within(card).getByRole("button", { name: "→ View in Automations" }));
    expect(window.location.hash).toBe("#automations");
  });

  it("announces a created brief once per mount, and again after a remount", async () => {
    const heard = vi.fn();
    window.addEventListener("druvo:frame-created", heard);
    backend.answer("frames:get", brief);
    backend.reply(ASK, { answer: "Built it", action: { type: "create_brief", result: "Created presentation", frameId: "fr1" } });
    const first = render(<AskAiPage />);
    await ask("Create a dashboard");
    backend.reply(ASK, { answer: "Anything else?" });
    await ask("Thanks");
    expect(heard).toHaveBeenCalledTimes(1);
    expect((heard.mock.calls[0]![0] as CustomEvent).detail).toEqual({ frameId: "fr1" });
    first.unmount();
    render(<AskAiPage />);
    await flush();
    expect(heard).toHaveBeenCalledTimes(2);
    expect(screen.getByTestId("artifact-accent").dataset.accent).toBe("#f43f5e");
    window.removeEventListener("druvo:frame-created", heard);
  });
});

describe("stored conversations", () => {
  const rows = [
    { _id: "c1", title: "Refunds", updatedAt: Date.now() - 5 * 60_000 },
    { _id: "c2", title: "Pricing", updatedAt: Date.now() - 3 * 3_600_000 },
  ];

  it("replaces a restored thread once with the stored copy, and reopens another without chips", async () => {
    mirror(
      [
        { role: "user", content: "Refunds?" },
        { role: "assistant", content: "Mirrored", sources: [{ title: "Refund policy", type: "doc" }] },
      ],
      "c1",
    );
    backend.answer("conversations:list", rows);
    backend.answer("conversations:get", (args: { id: string }) =>
      args.id === "c1"
        ? {
            _id: "c1",
            messages: [
              { role: "user", content: "Refunds?" },
              { role: "assistant", content: "Stored" },
            ],
          }
        : {
            _id: "c2",
            messages: [
              { role: "user", content: "Pricing?" },
              { role: "assistant", content: "Three tiers" },
            ],
          },
    );
    render(<AskAiPage />);
    await flush();
    expect(thread()).toEqual(["user: Refunds?", "assistant: Stored"]);
    expect(screen.queryAllByTestId("source-chip")).toHaveLength(0);
    fireEvent.click(screen.getByRole("button", { name: "Show conversations" }));
    expect(screen.getAllByTestId("thread-row").map((r) => r.textContent)).toEqual(["Refunds5m ago✕", "Pricing3h ago✕"]);
    fireEvent.click(screen.getByText("Pricing"));
    await flush();
    expect(thread()).toEqual(["user: Pricing?", "assistant: Three tiers"]);
    expect(sessionStorage.getItem("quorvex-chat-active-id")).toBe("c2");
    expect(screen.getAllByTestId("thread-row")[1]!.getAttribute("aria-current")).toBe("true");
  });

  it("deletes another conversation without touching the thread, and the active one with a new chat", async () => {
    mirror(
      [
        { role: "user", content: "Refunds?" },
        { role: "assistant", content: "Mirrored" },
      ],
      "c1",
    );
    backend.answer("conversations:list", rows);
    render(<AskAiPage />);
    fireEvent.click(screen.getByRole("button", { name: "Show conversations" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete Pricing" }));
    await flush();
    expect(backend.callsOf("conversations:remove")).toEqual([{ id: "c2" }]);
    expect(thread()).toEqual(["user: Refunds?", "assistant: Mirrored"]);
    fireEvent.click(screen.getByRole("button", { name: "Delete Refunds" }));
    await flush();
    expect(backend.callsOf("conversations:remove")).toEqual([{ id: "c2" }, { id: "c1" }]);
    welcomeShown();
    expect(sessionStorage.getItem("quorvex-chat-active-id")).toBeNull();
  });

  it("keeps the conversation and its thread when the delete is refused, and says why", async () => {
    mirror(
      [
        { role: "user", content: "Refunds?" },
        { role: "assistant", content: "Mirrored" },
      ],
      "c1",
    );
    backend.answer("conversations:list", rows);
    render(<AskAiPage />);
    fireEvent.click(screen.getByRole("button", { name: "Show conversations" }));
    backend.failNext("conversations:remove", "Conversation is locked");
    fireEvent.click(screen.getByRole("button", { name: "Delete Refunds" }));
    await flush();
    expect(toasts.errors()).toEqual(["Conversation is locked"]);
    expect(screen.getByTestId("chat-thread").textContent).toContain("Mirrored");
    expect(sessionStorage.getItem("quorvex-chat-active-id")).toBe("c1");
  });

  it("keeps the thread when the stored copy cannot be read", async () => {
    mirror([{ role: "user", content: "Kept question" }], "bad-id");
    backend.fail("conversations:get", new Error("ArgumentValidationError: Value does not match validator"));
    render(<AskAiPage />);
    await flush();
    expect(thread()).toEqual(["user: Kept question"]);
    expect(composer().disabled).toBe(false);
  });
});

describe("the artifact pane", () => {
  it("opens a closed pane on a created brief and stores both keys", async () => {
    localStorage.setItem("druvo-thread-pane-open", "0");
    backend.answer("frames:get", brief);
    render(<AskAiPage />);
    expect(screen.queryByTestId("artifact-pane")).toBeNull();
    act(() => window.dispatchEvent(new CustomEvent("druvo:frame-created", { detail: { frameId: "fr1" } })));
    const pane = screen.getByTestId("artifact-brief");
    expect(within(pane).getByRole("heading", { level: 1 }).textContent).toBe("Q1 feedback");
    expect(within(pane).getAllByText("PRESENTATION")).toHaveLength(1);
    expect(localStorage.getItem("druvo-thread-pane-open")).toBe("1");
    expect(sessionStorage.getItem("druvo-thread-active-frame")).toBe("fr1");
    expect(backend.subscriptions.filter((s) => s.name === "frames:get").at(-1)!.args).toEqual({ id: "fr1" });

    fireEvent.click(within(pane).getByRole("button", { name: "Close artifact pane" }));
    expect(localStorage.getItem("druvo-thread-pane-open")).toBe("0");
    fireEvent.click(screen.getByRole("button", { name: "Open artifact pane" }));
    expect(paneHeading()).toBe("Q1 feedback");
  });

  it("empties on the shell's new thread but not on the chat's New chat", async () => {
    sessionStorage.setItem("druvo-thread-active-frame", "fr1");
    backend.answer("frames:get", brief);
    render(<AskAiPage />);
    fireEvent.click(screen.getByRole("button", { name: "Show conversations" }));
    fireEvent.click(screen.getByRole("button", { name: "+ New chat" }));
    expect(paneHeading()).toBe("Q1 feedback");
    act(() => window.dispatchEvent(new Event("druvo:new-thread")));
    expect(paneHeading()).toBe("No artifact yet");
    expect(sessionStorage.getItem("druvo-thread-active-frame")).toBeNull();
  });

  it.each([
    ["frames.get fails (a bad stored id)", () => backend.fail("frames:get", new Error("ArgumentValidationError"))],
    ["the brief is gone", () => backend.answer("frames:get", null)],
    ["a block cannot be drawn", () => backend.answer("frames:get", { ...brief, blocks: [{ id: "x", type: "text", content: { not: "text" } }] })],
  ])("shows its empty state and keeps the chat when %s", async (_title, arrange) => {
    sessionStorage.setItem("druvo-thread-active-frame", "fr1");
    mirror([{ role: "user", content: "Still here" }]);
    arrange();
    render(<AskAiPage />);
    expect(paneHeading()).toBe("No artifact yet");
    expect(thread()).toEqual(["user: Still here"]);
  });

  it("leaves only the chat below 1024 px, whatever is stored", () => {
    window.innerWidth = 900;
    localStorage.setItem("druvo-thread-pane-open", "1");
    render(<AskAiPage />);
    expect(screen.queryByTestId("artifact-pane")).toBeNull();
    expect(screen.queryByRole("button", { name: "Open artifact pane" })).toBeNull();
    expect(composer().disabled).toBe(false);
  });
});
