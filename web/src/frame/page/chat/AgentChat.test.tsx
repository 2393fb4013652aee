import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { AgentChat } from "./AgentChat";

vi.mock("../../backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const me = { _id: "u1", organization: { _id: "org1", name: "Northwind" } };
const pendingPlan = { _id: "ap1", type: "plan", status: "pending" };
const resultMessage = { _id: "m1", taskId: "t1", fromAgentId: "kavi", content: "r".repeat(260), timestamp: 1 };

beforeEach(() => {
  backend.reset();
  toasts.reset();
  backend.answer("messages:listByTask", []);
  backend.answer("approvals:listByTask", []);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

async function send(text: string) {
  const input = screen.getByLabelText("Message");
  await userEvent.type(input, `${text}{Enter}`);
}

const calls = () => backend.calls.filter((c) => c.kind !== "query").map((c) => [c.name, c.args]);

describe("AgentChat: sending", () => {
  it.each([
    [
      "outside room mode, once the organisation is known: the chat answer",
      {},
      true,
      [
        ["messages:send", { taskId: "t1", fromAgentId: "human", content: "Hello @Kavi", mentions: ["kavi"] }],
        ["actions/agentChat:respond", { taskId: "t1", organizationId: "org1" }],
      ],
    ],
    [
      "while the organisation is unknown: the message only",
      {},
      false,
      [["messages:send", { taskId: "t1", fromAgentId: "human", content: "Hello @Kavi", mentions: ["kavi"] }]],
    ],
    [
      "in refinement mode: a re-run and its note",
      { refinementMode: true },
      true,
      [
        ["messages:send", { taskId: "t1", fromAgentId: "human", content: "Hello @Kavi", mentions: ["kavi"] }],
        ["tasks:forceExecute", { taskId: "t1" }],
        [
          "messages:send",
          { taskId: "t1", fromAgentId: "system", content: "⟳ Re-executing task with your feedback via local executor...", isSystemMessage: true },
        ],
      ],
    ],
    [
      "in room mode: a re-run named after the returned assignee",
      { central: true },
      true,
      [
        ["messages:send", { taskId: "t1", fromAgentId: "human", content: "Hello @Kavi", mentions: ["kavi"] }],
        ["tasks:forceExecute", { taskId: "t1" }],
        ["messages:send", { taskId: "t1", fromAgentId: "system", content: "⟳ Agents working from room chat · @sol…", isSystemMessage: true }],
      ],
    ],
  ])("%s", async (_title, props, known, expected) => {
    if (known) backend.answer("users:me", me);
    backend.reply("tasks:forceExecute", { assignedTo: "sol" });
    backend.answer("agentLogs:listByTaskStream", null);
    render(<AgentChat taskId="t1" {...props} />);
    await send("Hello @Kavi");
    expect(calls().filter(([name]) => name !== "agentLogs:listByTaskStream")).toEqual(expected);
  });

  it.each([
    ["with a pending plan: the change request and its note", [pendingPlan], true],
    ["without a pending plan: an ordinary message", [], false],
  ])("Request Changes %s", async (_title, approvals, answered) => {
    backend.answer("users:me", me);
    backend.answer("approvals:listByTask", approvals);
    backend.answer("messages:listByTask", [resultMessage]);
    render(<AgentChat taskId="t1" />);
    await userEvent.click(screen.getByRole("button", { name: "Request Changes" }));
    expect(screen.getByLabelText("Message").getAttribute("placeholder")).toBe("What should the agent change?");
    expect(document.activeElement).toBe(screen.getByLabelText("Message"));
    await send("Use a table");
    const expected: unknown[] = [["messages:send", { taskId: "t1", fromAgentId: "human", content: "Use a table" }]];
    if (answered) {
      expected.push(["approvals:respond", { id: "ap1", status: "changes_requested", responseNote: "Use a table" }]);
      expected.push([
        "messages:send",
        { taskId: "t1", fromAgentId: "system", content: "Changes requested — agent will revise the plan and continue...", isSystemMessage: true },
      ]);
    } else {
      expected.push(["actions/agentChat:respond", { taskId: "t1", organizationId: "org1" }]);
    }
    expect(calls()).toEqual(expected);
  });

  it("a failed send toasts the service's words, puts the text back and launches nothing; /help stores only its note", async () => {
    backend.answer("users:me", me);
    backend.failNext("messages:send", "Chat is read-only");
    render(<AgentChat taskId="t1" />);
    await send("Keep me");
    expect((screen.getByLabelText("Message") as HTMLTextAreaElement).value).toBe("Keep me");
    expect(toasts.errors()).toEqual(["Chat is read-only"]);
    expect(calls().map(([n]) => n)).toEqual(["messages:send"]);

    backend.calls.length = 0;
    fireEvent.change(screen.getByLabelText("Message"), { target: { value: "/help" } });
    await send("");
    expect(calls()).toEqual([
      [
        "messages:send",
        {
          taskId: "t1",
          fromAgentId: "system",
          content: "Available commands: /plan /run /status /blocked /goal [text] — or just chat naturally.",
          isSystemMessage: true,
        },
      ],
    ]);
  });

  it.each([
    ["a re-run in refinement mode", { refinementMode: true }, () => backend.failNext("tasks:forceExecute", "No executor is online"), "No executor is online"],
    ["the chat answer, failing as a call", {}, () => backend.failNext("actions/agentChat:respond", "The model is busy"), "The model is busy"],
    ["the chat answer, reporting its own failure", {}, () => backend.reply("actions/agentChat:respond", { error: "Rate limit reached" }), "Rate limit reached"],
  ])("a failed follow-up (%s) toasts the service's words and frees the input", async (_title, props, fail, message) => {
    backend.answer("users:me", me);
    fail();
    render(<AgentChat taskId="t1" {...props} />);
    await send("Try again");
    await vi.waitFor(() => expect(toasts.errors()).toEqual([message]));
    expect((screen.getByLabelText("Message") as HTMLTextAreaElement).disabled).toBe(false);
  });

  it("Continue on a result runs the task once and shows the mark; an option answers the question", async () => {
    backend.answer("messages:listByTask", [resultMessage]);
    render(<AgentChat taskId="t1" />);
    await userEvent.click(screen.getByRole("button", { name: "Continue" }));
    expect(screen.getByText("Continuing...").textContent).toBe("Continuing...");
    expect(calls()).toEqual([
      ["tasks:forceExecute", { taskId: "t1" }],
      ["messages:send", { taskId: "t1", fromAgentId: "system", content: "Approved — continuing execution...", isSystemMessage: true }],
    ]);
    backend.calls.length = 0;
    act(() => backend.answer("messages:listByTask", [resultMessage, { ...resultMessage, _id: "m2", content: "QUESTION: Which?\na) Red\nb) Blue" }]));
    await userEvent.click(screen.getByRole("button", { name: "b Blue" }));
    expect(calls()).toEqual([
      ["messages:send", { taskId: "t1", fromAgentId: "human", content: "b) Blue" }],
      ["tasks:forceExecute", { taskId: "t1" }],
      ["messages:send", { taskId: "t1", fromAgentId: "system", content: "⟳ Continuing with your choice…", isSystemMessage: true }],
    ]);
  });

  it("a workspace path in an agent's message and in the room's stream opens the file through the host", async () => {
    const opened: string[] = [];
    backend.answer("messages:listByTask", [{ ...resultMessage, _id: "m3", content: "Wrote `src/billing/invoice.ts` and scripts/seed.sh" }]);
    backend.answer("agentLogs:listByTaskStream", { streamText: "Editing `web/app.tsx`", chunks: [], latestAgentId: "kavi", updatedAt: Date.now() });
    render(<AgentChat taskId="t1" central taskStatus="in_progress" onFileClick={(path) => opened.push(path)} />);
    await userEvent.click(await screen.findByRole("button", { name: "web/app.tsx" }));
    await userEvent.click(screen.getByRole("button", { name: "src/billing/invoice.ts" }));
    await userEvent.click(screen.getByRole("button", { name: "scripts/seed.sh" }));
    expect(opened).toEqual(["web/app.tsx", "src/billing/invoice.ts", "scripts/seed.sh"]);
  });

  it("in the drawer '@' opens no picker; in a room it lists active agents and picking one fills the name", async () => {
    backend.answer("agents:list", [
      { agentId: "kavi", name: "Kavi" },
      { agentId: "sol", name: "Sol", isActive: false },
    ]);
    const { unmount } = render(<AgentChat taskId="t1" />);
    await userEvent.type(screen.getByLabelText("Message"), "hi @");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(backend.subscriptions.find((s) => s.name === "agents:list")?.args).toBe("skip");
    unmount();
    render(<AgentChat taskId="t1" workroomContext={{ goal: "Ship", agentIds: ["kavi", "sol", "rhea", "amy", "zed"] }} />);
    expect(screen.getByTestId("chat-context").textContent).toBe("Contextgoal: Ship");
    expect(screen.getAllByRole("button", { name: /^@/ }).map((b) => b.textContent)).toEqual(["@kavi", "@sol", "@rhea", "@amy"]);
    await userEvent.type(screen.getByLabelText("Message"), "hi @ka");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["@kavi Kavi"]);
    await userEvent.click(screen.getByRole("option"));
    expect((screen.getByLabelText("Message") as HTMLTextAreaElement).value).toBe("hi @kavi ");
  });

  it("in a room the picker closes when the focus leaves the field, and the typed text stays", async () => {
    backend.answer("agents:list", [{ agentId: "kavi", name: "Kavi" }]);
    render(<AgentChat taskId="t1" workroomContext={{ goal: "Ship", agentIds: ["kavi"] }} />);
    const input = screen.getByLabelText("Message") as HTMLTextAreaElement;
    await userEvent.type(input, "hi @ka");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["@kavi Kavi"]);
    await userEvent.tab();
    expect(document.activeElement).not.toBe(input);
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(input.value).toBe("hi @ka");
  });

  it("in a room the arrow keys walk the picker round both ends, Enter takes the active agent, Escape closes it and keeps the text", async () => {
    backend.answer("agents:list", [
      { agentId: "kavi", name: "Kavi" },
      { agentId: "rhea", name: "Rhea" },
      { agentId: "amy", name: "Amy" },
    ]);
    render(<AgentChat taskId="t1" workroomContext={{ goal: "Ship", agentIds: ["kavi"] }} />);
    const input = screen.getByLabelText("Message") as HTMLTextAreaElement;
    const active = () => screen.queryByRole("option", { selected: true })?.textContent ?? null;
    const pointedAt = () => {
      const id = input.getAttribute("aria-activedescendant");
      return id === null ? null : document.getElementById(id)?.textContent;
    };
    await userEvent.type(input, "hi @");
    expect([active(), pointedAt()]).toEqual([null, null]);
    for (const [key, agent] of [
      ["{ArrowDown}", "@kavi Kavi"],
      ["{ArrowDown}", "@rhea Rhea"],
      ["{ArrowDown}", "@amy Amy"],
      ["{ArrowDown}", "@kavi Kavi"],
      ["{ArrowUp}", "@amy Amy"],
    ] as const) {
      await userEvent.keyboard(key);
      expect([key, active(), pointedAt()]).toEqual([key, agent, agent]);
    }
    expect(input.getAttribute("aria-controls")).toBe(screen.getByRole("listbox").id);
    await userEvent.keyboard("{Enter}");
    expect(input.value).toBe("hi @amy ");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(input.hasAttribute("aria-activedescendant")).toBe(false);

    // From no active option ArrowUp starts at the last one; Escape leaves the typed text and the next Enter sends it.
    await userEvent.type(input, "@r");
    await userEvent.keyboard("{ArrowUp}");
    expect(active()).toBe("@rhea Rhea");
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(input.value).toBe("hi @amy @r");
    expect(backend.callsOf("messages:send")).toEqual([]);
    await userEvent.keyboard("{Enter}");
    expect(backend.callsOf("messages:send")[0]).toEqual({ taskId: "t1", fromAgentId: "human", content: "hi @amy @r", mentions: ["amy", "r"] });
  });
});

describe("AgentChat: the room's live stream", () => {
  const streamCalls = () => backend.calls.filter((c) => c.name === "agentLogs:listByTaskStream");

  it("reads at once and every 3.5 s, shows a fresh stream, and a failed read as the empty stream", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false, toFake: ["setInterval", "clearInterval", "Date"] });
    vi.setSystemTime(1_000_000);
    backend.answer("agentLogs:listByTaskStream", { streamText: "Writing the migration", chunks: [], latestAgentId: "kavi", updatedAt: 999_000 });
    render(<AgentChat taskId="t1" central taskStatus="in_progress" />);
    await act(async () => {});
    expect(streamCalls().map((c) => c.args)).toEqual([{ taskId: "t1", limit: 80, includeChildren: true }]);
    expect(screen.getByTestId("chat-stream").textContent).toContain("@kavi writingWriting the migration");
    backend.fail("agentLogs:listByTaskStream", "offline");
    await act(async () => {
      vi.advanceTimersByTime(3_500);
    });
    expect(streamCalls()).toHaveLength(2);
    expect(screen.queryByTestId("chat-stream")).toBeNull();
    await act(async () => {
      vi.advanceTimersByTime(3_500);
    });
    expect(streamCalls()).toHaveLength(3);
  });

  it("drops an answer that arrives after unmounting or after the task changed", async () => {
    let release: (v: unknown) => void = () => {};
    backend.answer("agentLogs:listByTaskStream", () => new Promise((r) => (release = r)));
    const { rerender, unmount } = render(<AgentChat taskId="t1" central taskStatus="in_progress" />);
    const first = release;
    rerender(<AgentChat taskId="t2" central taskStatus="in_progress" />);
    await act(async () => first({ streamText: "old task output", chunks: [], updatedAt: Date.now() }));
    expect(screen.queryByText("old task output")).toBeNull();
    const second = release;
    unmount();
    await act(async () => second({ streamText: "late", chunks: [], updatedAt: Date.now() }));
    expect(streamCalls().map((c) => (c.args as { taskId: string }).taskId)).toEqual(["t1", "t2"]);
  });
});
