import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { SupportRule, SupportTicket } from "../../../frame/backend";
import { answerConfirmation } from "../../../test/confirmation";

// The support page against the shared back-end table.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const { backend } = await import("../../../test/backendMock");
const { toast, toasts } = await import("../../../test/toastMock");
const { default: SupportQueue } = await import("./SupportQueue");

const now = Date.now();
const mailTicket: SupportTicket = {
  _id: "t-mail",
  subject: "Checkout fails",
  customer: { name: "Lena Fischer", email: "lena@adatum.test", company: "Adatum" },
  source: "email",
  status: "new",
  priority: "urgent",
  sentiment: "negative",
  escalation: "none",
  externalId: "email:<c-1@adatum.test>",
  messages: [{ id: "m1", sender: "customer", senderName: "Lena Fischer", content: "Cards are declined.\n<b>Help</b>", timestamp: now - 120_000 }],
  createdAt: now - 2 * 3_600_000,
};
const webTicket: SupportTicket = {
  _id: "t-web",
  subject: "Password reset",
  customer: { name: "Ivan", email: "ivan@proseware.test" },
  source: "web",
  status: "open",
  escalation: "human",
  escalationReason: "Customer asked for a call",
  messages: [],
  createdAt: now - 40 * 60_000,
};
const resolvedTicket: SupportTicket = {
  _id: "t-res",
  subject: "Bulk edit",
  status: "resolved",
  escalation: "none",
  messages: [],
  createdAt: now - 3 * 86_400_000,
};
const closedTicket: SupportTicket = {
  _id: "t-closed",
  subject: "Rate limit",
  status: "closed",
  escalation: "none",
  messages: [],
  createdAt: now - 9 * 86_400_000,
};
const tickets = [mailTicket, webTicket, resolvedTicket, closedTicket];

function answerQueue(list: SupportTicket[] = tickets) {
  backend.answer("support:listQueue", (args: Record<string, unknown>) => (args.status ? list.filter((t) => t.status === args.status) : list));
  backend.answer("support:getTicket", (args: Record<string, unknown>) => list.find((t) => t._id === args.id) ?? null);
  backend.answer("support:getQueueStats", { byStatus: { new: 1, open: 1, resolved: 1, closed: 1 }, bySentiment: { negative: 1 }, escalatedCount: 1 });
}

const rows = () => screen.queryAllByTestId("ticket-row").map((r) => r.querySelector(".support-row-subject")?.textContent);
const openTicket = async (subject: string) => {
  await userEvent.click(screen.getAllByTestId("ticket-row").find((r) => r.textContent?.includes(subject))!);
  return screen.getByTestId("ticket-view");
};
const replyBox = () => screen.getByPlaceholderText("Type your reply...") as HTMLTextAreaElement;
const sendButton = () => screen.getByRole("button", { name: /^(Send|Sending\.\.\.)$/ }) as HTMLButtonElement;
const writes = () => backend.calls.filter((c) => c.kind !== "query").map((c) => [c.name, c.args]);

beforeEach(() => {
  backend.reset();
  toasts.reset();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("the queue", () => {
  it("shows a spinner until the list arrives, then the counters, rows and no ticket", () => {
    render(<SupportQueue />);
    expect(screen.getByRole("img", { name: "Loading tickets" }).getAttribute("aria-label")).toBe("Loading tickets");
    act(() => answerQueue());
    expect(screen.getByTestId("queue-counters").textContent).toBe("Open 2Negative 1Escalated 1");
    expect(rows()).toEqual(["Checkout fails", "Password reset"]);
    const first = screen.getAllByTestId("ticket-row")[0]!;
    expect(first.textContent).toContain("Lena Fischer · Adatum");
    expect(first.textContent).toContain("2h ago");
    expect(first.textContent).toContain("1 msg");
    expect(screen.getAllByTestId("ticket-row")[1]!.textContent).toContain("0 msgs");
    expect(screen.queryByTestId("ticket-view")).toBeNull();
    expect(document.body.textContent).toContain("Select a ticket to view details");
  });

  it("asks by status for the narrow filters and lists a closed ticket under All only", async () => {
    answerQueue();
    render(<SupportQueue />);
    await userEvent.click(screen.getByRole("button", { name: "All" }));
    expect(rows()).toEqual(["Checkout fails", "Password reset", "Bulk edit", "Rate limit"]);
    await userEvent.click(screen.getByRole("button", { name: "Resolved" }));
    expect(rows()).toEqual(["Bulk edit"]);
    await userEvent.click(screen.getByRole("button", { name: "Waiting" }));
    expect(rows()).toEqual([]);
    expect(document.body.textContent).toContain("No tickets found");
    const asked = backend.subscriptions.filter((s) => s.name === "support:listQueue").map((s) => JSON.stringify(s.args));
    expect(new Set(asked)).toEqual(new Set(["{}", '{"status":"resolved"}', '{"status":"waiting_reply"}']));
  });

  it("reads 0 on every counter before the statistics arrive", () => {
    backend.answer("support:listQueue", []);
    render(<SupportQueue />);
    expect(screen.getByTestId("queue-counters").textContent).toBe("Open 0Negative 0Escalated 0");
    expect(rows()).toEqual([]);
    expect(document.body.textContent).toContain("No tickets found");
  });

  it("fails into the error boundary when the list fails", () => {
    backend.fail("support:listQueue", new Error("Queue unavailable"));
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<SupportQueue />)).toThrow("Queue unavailable");
  });
});

describe("a ticket", () => {
  it("shows its header, conversation as plain text, and Escalate and Resolve", async () => {
    answerQueue();
    render(<SupportQueue />);
    const view = await openTicket("Checkout fails");
    expect(within(view).getByRole("heading", { name: "Checkout fails" }).textContent).toBe("Checkout fails");
    expect(within(view).getByTestId("ticket-sentiment").textContent).toBe("Negative");
    expect(within(view).getByText(/^Created /).textContent).toBe("Created 2h ago");
    expect(within(view).queryByText(/First response/)).toBeNull();
    const message = within(view).getByTestId("ticket-message");
    expect(message.querySelector(".support-message-text")!.textContent).toBe("Cards are declined.\n<b>Help</b>");
    expect(message.querySelector("b")).toBeNull();
    expect(
      within(view)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(expect.arrayContaining(["Escalate", "Resolve"]));
    expect(screen.getAllByTestId("ticket-row")[0]!.getAttribute("aria-current")).toBe("true");
  });

  it.each([
    ["resolved", "Bulk edit", ["Close"]],
    ["closed", "Rate limit", []],
  ])("a %s ticket offers %j", async (_status, subject, buttons) => {
    answerQueue();
    render(<SupportQueue />);
    await userEvent.click(screen.getByRole("button", { name: "All" }));
    const view = await openTicket(subject);
    const offered = within(view)
      .queryAllByRole("button", { name: /^(Escalate|Resolve|Close)$/ })
      .map((b) => b.textContent);
    expect(offered).toEqual(buttons);
  });

  it("escalates with the fixed reason and clears the message 4 s after", async () => {
    answerQueue();
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    vi.useFakeTimers();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Escalate" })));
    expect(backend.callsOf("support:escalateToHuman")).toEqual([{ ticketId: "t-mail", reason: "Escalated by support agent" }]);
    expect(screen.getByRole("status").textContent).toBe("Ticket escalated to human review");
    act(() => vi.advanceTimersByTime(3999));
    expect(screen.getByRole("status").textContent).toBe("Ticket escalated to human review");
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByRole("status")).toBeNull();
  });

  it.each([
    ["Escalate", "support:escalateToHuman", new Error("Ticket is locked"), "Ticket is locked"],
    ["Resolve", "support:resolveTicket", new Error(""), "Resolve failed"],
  ])("%s shows a failure as its message", async (button, fn, error, text) => {
    answerQueue();
    backend.reject(fn, error);
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("button", { name: button }));
    expect(screen.getByRole("alert").textContent).toBe(text);
  });

  it("closes a resolved ticket, and toasts the service's words when closing fails", async () => {
    answerQueue();
    backend.failNext("support:closeTicket", "Ticket has open replies");
    render(<SupportQueue />);
    await userEvent.click(screen.getByRole("button", { name: "All" }));
    await openTicket("Bulk edit");
    await userEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(backend.callsOf("support:closeTicket")).toEqual([{ ticketId: "t-res" }]);
    expect(toasts.errors()).toEqual(["Ticket has open replies"]);
  });

  it("shows the escalation line with its reason and no e-mail switch for a web ticket", async () => {
    answerQueue();
    render(<SupportQueue />);
    const view = await openTicket("Password reset");
    expect(within(view).getByRole("note").textContent).toBe("Escalated to Human — Customer asked for a call");
    expect(within(view).queryByRole("switch")).toBeNull();
  });

  it("puts the suggestion into the box, replacing what was typed, and numbers related articles", async () => {
    answerQueue([{ ...mailTicket, suggestedReply: "Hi Lena,\nSorted.", linkedKnowledgeIds: ["k1", "k2"] }]);
    render(<SupportQueue />);
    const view = await openTicket("Checkout fails");
    await userEvent.type(replyBox(), "draft");
    await userEvent.click(within(view).getByRole("button", { name: "Use This Reply" }));
    expect(replyBox().value).toBe("Hi Lena,\nSorted.");
    expect(
      within(within(view).getByTestId("related-knowledge"))
        .getAllByRole("listitem")
        .map((li) => li.textContent),
    ).toEqual(["Article 1", "Article 2"]);
  });
});

describe("sending a reply", () => {
  it("stores the reply as typed, then mails it to the customer in the thread, and empties the box", async () => {
    answerQueue();
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("switch", { name: "Send via Email" }));
    await userEvent.type(replyBox(), "  hi ");
    await userEvent.click(sendButton());
    expect(writes()).toEqual([
      ["support:addReply", { ticketId: "t-mail", content: "  hi ", sender: "agent", senderName: "Support Agent" }],
      [
        "actions/syncEmail:sendReply",
        { ticketId: "t-mail", content: "  hi ", toEmail: "lena@adatum.test", subject: "Checkout fails", inReplyTo: "<c-1@adatum.test>" },
      ],
    ]);
    expect(replyBox().value).toBe("");
    expect(screen.getByRole("switch", { name: "Send via Email" }).getAttribute("aria-checked")).toBe("true");
  });

  it("only stores the reply on a ticket that is not e-mail, even with the switch left on", async () => {
    answerQueue();
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("switch", { name: "Send via Email" }));
    await openTicket("Password reset");
    await userEvent.type(replyBox(), "On it");
    await userEvent.click(sendButton());
    expect(writes().map(([name]) => name)).toEqual(["support:addReply"]);
  });

  it("keeps the text, mails nothing and toasts the service's words when storing fails", async () => {
    answerQueue();
    backend.failNext("support:addReply", "Ticket is locked");
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("switch", { name: "Send via Email" }));
    await userEvent.type(replyBox(), "hello");
    await userEvent.click(sendButton());
    expect(writes().map(([name]) => name)).toEqual(["support:addReply"]);
    expect(toasts.errors()).toEqual(["Ticket is locked"]);
    expect(replyBox().value).toBe("hello");
    expect(sendButton().disabled).toBe(false);
  });

  it("says so in a toast when only the e-mail failed, the reply stored and the box emptied", async () => {
    answerQueue();
    backend.failNext("actions/syncEmail:sendReply", "SMTP refused");
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("switch", { name: "Send via Email" }));
    await userEvent.type(replyBox(), "hello");
    await userEvent.click(sendButton());
    expect(toasts.errors()).toEqual(["Failed to send email: SMTP refused"]);
    expect(replyBox().value).toBe("");
  });

  it("stores one reply for a double click, and Send stays disabled until it is stored", async () => {
    answerQueue();
    let store: () => void = () => undefined;
    backend.reply("support:addReply", () => new Promise<null>((resolve) => (store = () => resolve(null))));
    render(<SupportQueue />);
    await openTicket("Password reset");
    await userEvent.type(replyBox(), "Once");
    fireEvent.click(sendButton());
    fireEvent.click(sendButton());
    expect(sendButton().disabled).toBe(true);
    await act(async () => store());
    expect(backend.callsOf("support:addReply")).toHaveLength(1);
    expect(replyBox().value).toBe("");
  });

  it("cannot send blanks, and empties a typed reply when another ticket is chosen", async () => {
    answerQueue();
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.type(replyBox(), "   ");
    expect(sendButton().disabled).toBe(true);
    await userEvent.type(replyBox(), "for Lena");
    await userEvent.type(screen.getByPlaceholderText("Article title"), "Cards");
    await openTicket("Password reset");
    expect(replyBox().value).toBe("");
    expect((screen.getByPlaceholderText("Article title") as HTMLInputElement).value).toBe("Cards");
  });
});

describe("AI help and indexing", () => {
  it("asks for a suggestion and a sentiment with busy labels, reading no result", async () => {
    answerQueue();
    let done: () => void = () => undefined;
    backend.reply("actions/supportAI:suggestReply", () => new Promise<null>((resolve) => (done = () => resolve(null))));
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("button", { name: "Get AI Suggestion" }));
    expect((screen.getByRole("button", { name: "Generating..." }) as HTMLButtonElement).disabled).toBe(true);
    await act(async () => done());
    expect(screen.getByRole("button", { name: "Get AI Suggestion" }).textContent).toBe("Get AI Suggestion");
    await userEvent.click(screen.getByRole("button", { name: "Analyze Sentiment" }));
    expect(writes()).toEqual([
      ["actions/supportAI:suggestReply", { ticketId: "t-mail" }],
      ["actions/supportAI:analyzeSentiment", { ticketId: "t-mail" }],
    ]);
  });

  it.each([
    ["Get AI Suggestion", "actions/supportAI:suggestReply"],
    ["Analyze Sentiment", "actions/supportAI:analyzeSentiment"],
  ])("%s toasts the service's words when it fails, and can be asked again", async (button, fn) => {
    answerQueue();
    backend.failNext(fn, "The model is unavailable");
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    await userEvent.click(screen.getByRole("button", { name: button }));
    expect(toasts.errors()).toEqual(["The model is unavailable"]);
    expect((screen.getByRole("button", { name: button }) as HTMLButtonElement).disabled).toBe(false);
    expect(backend.callsOf(fn)).toEqual([{ ticketId: "t-mail" }]);
  });

  it.each([
    ["a success empties the fields", { success: true, contentLength: 312 }, null, "Indexed 312 chars", ""],
    ["a refusal keeps them", { success: false, error: "Could not fetch" }, null, "Could not fetch", "Docs"],
    ["a thrown error keeps them", null, "Service down", "Service down", "Docs"],
  ])("indexing: %s", async (_title, answer, error, line, titleAfter) => {
    answerQueue();
    if (error) backend.reject("actions/supportAI:indexDocumentation", error);
    else backend.reply("actions/supportAI:indexDocumentation", answer);
    render(<SupportQueue />);
    await openTicket("Checkout fails");
    const index = screen.getByRole("button", { name: "Index" }) as HTMLButtonElement;
    await userEvent.type(screen.getByPlaceholderText("https://docs.example.com/article"), "https://help.test/a");
    expect(index.disabled).toBe(true);
    await userEvent.type(screen.getByPlaceholderText("Article title"), "Docs");
    await userEvent.click(index);
    expect(backend.callsOf("actions/supportAI:indexDocumentation")).toEqual([{ url: "https://help.test/a", title: "Docs" }]);
    expect(screen.getByTestId("index-result").textContent).toBe(line);
    expect((screen.getByPlaceholderText("Article title") as HTMLInputElement).value).toBe(titleAfter);
  });
});

const rule = (extra: Partial<SupportRule>): SupportRule => ({
  _id: "r1",
  name: "Escalate urgent",
  trigger: "ticket_created",
  priority: 1,
  conditions: [],
  actions: [],
  enabled: true,
  ...extra,
});

async function rulesView() {
  answerQueue();
  render(<SupportQueue />);
  await userEvent.click(screen.getByRole("button", { name: "Rules" }));
}

describe("the autonomy selector", () => {
  it("reads Off and Paused before the setting arrives, and choosing Off calls nothing", async () => {
    await rulesView();
    const card = screen.getByTestId("support-autonomy");
    expect(within(card).getByTestId("autonomy-status").textContent).toBe("Paused");
    expect(within(card).getByRole("button", { name: "Off" }).getAttribute("aria-pressed")).toBe("true");
    await userEvent.click(within(card).getByRole("button", { name: "Off" }));
    expect(backend.callsOf("settings:setSupportAutonomy")).toEqual([]);
  });

  it.each([
    ["success", "hybrid", "Hybrid", null, "success", "Support automation: Hybrid"],
    ["pausing", "off", "Off", null, "success", "Automated support paused"],
    ["an error", "auto", "Auto", new Error("Not allowed"), "error", "Not allowed"],
    ["an error without a text", "auto", "Auto", new Error(""), "error", "Failed to update"],
  ] as const)("tells %s in a toast", async (_title, level, label, error, kind, text) => {
    backend.answer("settings:getSupportConfig", { autonomy: level === "off" ? "draft" : "off" });
    if (error) backend.reject("settings:setSupportAutonomy", error);
    await rulesView();
    await userEvent.click(within(screen.getByTestId("support-autonomy")).getByRole("button", { name: label }));
    expect(backend.callsOf("settings:setSupportAutonomy")).toEqual([{ autonomy: level }]);
    expect(kind === "success" ? toast.success : toast.error).toHaveBeenCalledWith(text);
  });

  it("shows Live and the human hand-over line for a running level", async () => {
    backend.answer("settings:getSupportConfig", { autonomy: "draft" });
    await rulesView();
    const card = screen.getByTestId("support-autonomy");
    expect(within(card).getByTestId("autonomy-status").textContent).toBe("Live");
    expect(card.textContent).toContain("Negative-sentiment tickets are always handed to a human for approval.");
  });
});

describe("the rules panel", () => {
  it("shows a placeholder while loading, then the empty state and header", async () => {
    await rulesView();
    expect(screen.getByTestId("rules-loading").children).toHaveLength(3);
    act(() => backend.answer("supportRules:list", []));
    expect(screen.getByTestId("support-rules").textContent).toContain("No automation rules yetCreate a rule or use a template to get started");
    expect(screen.getByTestId("rules-header").textContent).toBe("0 rules configured · 0 active");
  });

  it("creates a template's rule at once, each time it is chosen", async () => {
    backend.answer("supportRules:list", []);
    await rulesView();
    for (let i = 0; i < 2; i++) {
      await userEvent.click(screen.getByRole("button", { name: "Use Template" }));
      await userEvent.click(screen.getByRole("menuitem", { name: /Auto-escalate urgent negative/ }));
    }
    const sent = {
      name: "Auto-escalate urgent negative",
      trigger: "ticket_created",
      conditions: [
        { field: "priority", operator: "equals", value: "urgent" },
        { field: "sentiment", operator: "equals", value: "negative" },
      ],
      actions: [{ type: "escalate", value: "Urgent negative ticket" }],
      priority: 1,
      enabled: true,
    };
    expect(backend.callsOf("supportRules:create")).toEqual([sent, sent]);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("sends a new rule as typed, the name untrimmed and an empty description left out, and closes after the save", async () => {
    backend.answer("supportRules:list", []);
    backend.answer("agents:list", [{ _id: "a1", agentId: "kavi", name: "Kavi", level: "specialist" }]);
    await rulesView();
    await userEvent.click(screen.getByRole("button", { name: "+ New Rule" }));
    const editor = screen.getByRole("dialog", { name: "New Rule" });
    const create = within(editor).getByRole("button", { name: "Create Rule" }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);
    await userEvent.type(within(editor).getByLabelText("Name"), " VIP ");
    await userEvent.clear(within(editor).getByLabelText("Priority (lower = runs first)"));
    await userEvent.click(within(editor).getByRole("button", { name: "+ Add Condition" }));
    await userEvent.type(within(editor).getByLabelText("Condition value"), "urgent");
    await userEvent.click(within(editor).getByRole("button", { name: "+ Add Action" }));
    await userEvent.type(within(editor).getByLabelText("Action value"), "vip");
    await userEvent.selectOptions(within(editor).getByLabelText("Action type"), "assign_to");
    const agent = within(editor).getByLabelText("Action value") as HTMLSelectElement;
    expect(agent.value).toBe("");
    expect([...agent.options].map((o) => o.textContent)).toEqual(["Select agent...", "Kavi — specialist"]);
    await userEvent.selectOptions(agent, "Kavi");
    await userEvent.click(create);
    expect(backend.callsOf("supportRules:create")).toEqual([
      {
        name: " VIP ",
        trigger: "ticket_created",
        priority: 0,
        conditions: [{ field: "priority", operator: "equals", value: "urgent" }],
        actions: [{ type: "assign_to", value: "Kavi" }],
        enabled: true,
      },
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "+ New Rule" }));
    expect((within(screen.getByRole("dialog")).getByLabelText("Name") as HTMLInputElement).value).toBe("");
  });

  it("keeps the editor open with its values when the save fails", async () => {
    backend.answer("supportRules:list", [rule({ description: "Old text", conditions: [{ field: "priority", operator: "equals", value: "urgent" }] })]);
    backend.failNext("supportRules:update", "Rule is locked");
    await rulesView();
    await userEvent.click(screen.getByRole("button", { name: "Edit rule" }));
    const editor = screen.getByRole("dialog", { name: "Edit Rule" });
    await userEvent.clear(within(editor).getByLabelText("Description (optional)"));
    await userEvent.click(within(editor).getByRole("button", { name: "Save Changes" }));
    expect(backend.callsOf("supportRules:update")).toEqual([
      {
        id: "r1",
        name: "Escalate urgent",
        trigger: "ticket_created",
        priority: 1,
        conditions: [{ field: "priority", operator: "equals", value: "urgent" }],
        actions: [],
      },
    ]);
    expect((within(screen.getByRole("dialog", { name: "Edit Rule" })).getByLabelText("Description (optional)") as HTMLInputElement).value).toBe("");
    expect((within(screen.getByRole("dialog")).getByLabelText("Name") as HTMLInputElement).value).toBe("Escalate urgent");
    expect(toasts.errors()).toEqual(["Rule is locked"]);
  });

  it("shows a rule's row and history, and closes the history when the rule leaves the list", async () => {
    backend.answer("supportRules:list", [rule({ trigger: "sla_breach", actions: [{ type: "escalate", value: "Urgent negative ticket" }], triggerCount: 1 })]);
    await rulesView();
    const row = screen.getByTestId("rule-row");
    expect(row.textContent).toContain("If: No conditions | Then: escalate: Urgent negative ticket");
    expect(row.textContent).toContain("1 trigger");
    expect(row.textContent).toContain("SLA Breach");
    await userEvent.click(within(row).getByRole("button", { name: "View history" }));
    const history = screen.getByRole("dialog", { name: "Rule History" });
    expect(history.textContent).toContain("Trigger: sla breach");
    expect(history.textContent).toContain("Conditions: None (matches all)");
    expect(history.textContent).toContain("Last TriggeredNever");
    act(() => backend.answer("supportRules:list", []));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("switches a rule and deletes one only after the question", async () => {
    backend.answer("supportRules:list", [rule({})]);
    await rulesView();
    await userEvent.click(screen.getByRole("switch", { name: "Enable Escalate urgent" }));
    await userEvent.click(screen.getByRole("button", { name: "Delete rule" }));
    expect(await answerConfirmation(false)).toBe("Are you sure you want to delete this rule?");
    await userEvent.click(screen.getByRole("button", { name: "Delete rule" }));
    await answerConfirmation(true);
    expect(writes()).toEqual([
      ["supportRules:toggleEnabled", { id: "r1" }],
      ["supportRules:remove", { id: "r1" }],
    ]);
  });

  it.each([
    [
      "creating from a template",
      "supportRules:create",
      async () => {
        await userEvent.click(screen.getByRole("button", { name: "Use Template" }));
        await userEvent.click(screen.getByRole("menuitem", { name: /Auto-escalate urgent negative/ }));
      },
    ],
    ["switching", "supportRules:toggleEnabled", () => userEvent.click(screen.getByRole("switch", { name: "Enable Escalate urgent" }))],
    [
      "deleting",
      "supportRules:remove",
      async () => {
        await userEvent.click(screen.getByRole("button", { name: "Delete rule" }));
        await answerConfirmation(true);
      },
    ],
  ])("toasts the service's words when %s fails", async (_title, fn, act) => {
    backend.answer("supportRules:list", [rule({})]);
    backend.failNext(fn, "Rules are read-only on this plan");
    await rulesView();
    await act();
    expect(backend.callsOf(fn)).toHaveLength(1);
    expect(toasts.errors()).toEqual(["Rules are read-only on this plan"]);
  });
});
