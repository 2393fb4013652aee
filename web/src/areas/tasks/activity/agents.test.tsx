import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { PageNavProvider, type PageNav } from "../../../frame/nav";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { ActivityFeed } from "./ActivityFeed";
import { AgentDetailPanel } from "./AgentDetailPanel";
import { AgentStrip } from "./AgentStrip";
import { PendingApprovalsBanner } from "./PendingApprovalsBanner";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const kavi = { _id: "a1", agentId: "kavi", name: "Kavi", persona: "Engineer", status: "busy", currentTaskId: "t1", lastHeartbeat: Date.now() - 120_000 };
const team = [
  kavi,
  { _id: "a2", agentId: "rhea", name: "Rhea", status: "online" },
  { _id: "a3", agentId: "vudezu", name: "Vudezu", status: "offline", level: "lead" },
];

beforeEach(() => {
  backend.reset();
  toasts.reset();
});

function answerPanel(logs: unknown[] = []) {
  backend.answer("tasks:get", { _id: "t1", title: "Migrate settings" });
  backend.answer("agentLogs:getByAgent", logs);
  backend.answer("approvals:listPending", [{ _id: "p1", title: "Merge the migration" }]);
  backend.answer("agents:list", team);
}

describe("AgentDetailPanel", () => {
  it("subscribes to the task, the log, the approvals and the team; pause, reassign, approve and reject send their arguments", async () => {
    answerPanel([{ _id: "l1", type: "tool_call", content: "Reading: a.ts" }]);
    const onClose = vi.fn();
    render(<AgentDetailPanel agent={kavi} onClose={onClose} />);
    expect(backend.subscriptions.map((s) => [s.name, s.args])).toEqual(
      expect.arrayContaining([
        ["tasks:get", { id: "t1" }],
        ["agentLogs:getByAgent", { agentId: "kavi", limit: 200 }],
        ["approvals:listPending", { agentId: "kavi" }],
        ["agents:list", {}],
      ]),
    );
    expect(screen.getByTestId("agent-task").textContent).toBe("Task: Migrate settings");
    await userEvent.click(screen.getByRole("button", { name: "Pause Agent" }));
    await userEvent.click(screen.getByRole("button", { name: "Reassign Task" }));
    expect(screen.getAllByRole("menuitem").map((m) => m.textContent)).toEqual(["@rhea", "@vudezu"]);
    await userEvent.click(screen.getByRole("menuitem", { name: "@rhea" }));
    expect(screen.queryByRole("menu")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Approve" }));
    await userEvent.click(screen.getByRole("button", { name: "Reject" }));
    expect(backend.callsOf("agents:updateStatus")).toEqual([{ agentId: "kavi", status: "offline" }]);
    expect(backend.callsOf("tasks:assign")).toEqual([{ id: "t1", assignedTo: "rhea", assignedBy: "human" }]);
    expect(backend.callsOf("approvals:approve")).toEqual([{ id: "p1", approvedBy: "human" }]);
    expect(backend.callsOf("approvals:reject")).toEqual([{ id: "p1", rejectedBy: "human", reason: "Rejected by user" }]);
    expect(screen.getByTestId("agent-log-foot").textContent).toBe("1 entries • Last seen 2 minutes ago");
    expect(screen.getByRole("dialog", { name: "Agent details" }).contains(screen.getByTestId("agent-detail-panel"))).toBe(true);
    fireEvent.mouseDown(screen.getByTestId("agent-detail-panel"));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(screen.getByTestId("agent-detail-backdrop"));
    expect(onClose).toHaveBeenCalledTimes(1);
    await userEvent.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("an offline agent without a task or heartbeat resumes, shows no reassign, task row or age", async () => {
    answerPanel();
    render(<AgentDetailPanel agent={{ _id: "a3", agentId: "vudezu", name: "Vudezu", status: "offline" }} onClose={() => {}} />);
    expect(backend.subscriptions.find((s) => s.name === "tasks:get")?.args).toBe("skip");
    expect(screen.queryByRole("button", { name: "Reassign Task" })).toBeNull();
    expect(screen.queryByTestId("agent-task")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Resume Agent" }));
    expect(backend.callsOf("agents:updateStatus")).toEqual([{ agentId: "vudezu", status: "online" }]);
    expect(screen.getByTestId("agent-log").textContent).toBe("No logs yetLogs appear when the agent runs");
    expect(screen.getByTestId("agent-log-foot").textContent).toBe("0 entries");
  });

  it.each([
    ["pause", "agents:updateStatus", () => userEvent.click(screen.getByRole("button", { name: "Pause Agent" }))],
    [
      "reassignment",
      "tasks:assign",
      async () => {
        await userEvent.click(screen.getByRole("button", { name: "Reassign Task" }));
        await userEvent.click(screen.getByRole("menuitem", { name: "@rhea" }));
      },
    ],
    ["approval", "approvals:approve", () => userEvent.click(screen.getByRole("button", { name: "Approve" }))],
    ["rejection", "approvals:reject", () => userEvent.click(screen.getByRole("button", { name: "Reject" }))],
  ])("a failed %s toasts the service's words; the panel stays", async (_title, name, press) => {
    answerPanel();
    backend.failNext(name, "Agent is locked");
    render(<AgentDetailPanel agent={kavi} onClose={() => {}} />);
    await press();
    await vi.waitFor(() => expect(toasts.errors()).toEqual(["Agent is locked"]));
    expect(backend.callsOf(name)).toHaveLength(1);
    expect(screen.getByTestId("agent-detail-panel").dataset.agentId).toBe("kavi");
  });

  it("loading, statistics, filter and search", async () => {
    render(<AgentDetailPanel agent={kavi} onClose={() => {}} />);
    expect(screen.getByRole("status").textContent).toBe("Loading logs...");
    act(() =>
      answerPanel([
        { _id: "1", type: "tool_call", content: "Writing: x.ts" },
        { _id: "2", logType: "status", content: "Booted" },
        { _id: "3", type: "error", content: "Boom" },
        { _id: "4", type: "message" },
      ]),
    );
    expect(
      within(screen.getByTestId("agent-log-stats"))
        .getAllByText(/./)
        .map((n) => n.textContent),
    ).toEqual(["1 tools", "0 read", "1 written", "1 errors"]);
    await userEvent.click(screen.getByRole("button", { name: "status" }));
    expect(screen.getAllByTestId("agent-log-row").map((r) => r.textContent)).toEqual(["MSGBooted"]);
    await userEvent.click(screen.getByRole("button", { name: "All" }));
    await userEvent.type(screen.getByPlaceholderText("Search logs..."), "zzz");
    expect(screen.getByTestId("agent-log").textContent).toBe("No matching logsTry adjusting your filters");
    expect(screen.getByRole("button", { name: "All" }).getAttribute("aria-pressed")).toBe("true");
  });
});

describe("AgentStrip", () => {
  it("orders the chips lead first, badges the lead and opens an agent through the shell", async () => {
    const nav = { openAgent: vi.fn() } as unknown as PageNav;
    render(
      <PageNavProvider value={nav}>
        <AgentStrip agents={team} />
      </PageNavProvider>,
    );
    const chips = screen.getAllByTestId("agent-chip");
    expect(chips.map((c) => c.textContent)).toEqual(["VudezuLead", "Rhea", "Kavi"]);
    expect(chips.map((c) => c.dataset.offline)).toEqual(["true", "false", "false"]);
    expect(chips.map((c) => within(c).getByTestId("status-dot").dataset.tone)).toEqual(["grey", "green", "amber"]);
    expect(screen.getByTestId("agent-count").textContent).toBe("3");
    await userEvent.click(chips[2]!);
    expect(nav.openAgent).toHaveBeenCalledWith("kavi");
  });
});

describe("PendingApprovalsBanner", () => {
  it("names the most urgent, ages the oldest and reports Review and Dismiss", async () => {
    const onReview = vi.fn();
    const onDismiss = vi.fn();
    const now = Date.now();
    render(
      <PendingApprovalsBanner
        pendingApprovals={[
          { _id: "n", title: "Merge it", type: "pr", priority: "normal", createdAt: now - 3 * 3_600_000 },
          { _id: "u", title: "Ship hotfix", type: "deploy", priority: "urgent", createdAt: now - 60_000 },
          { _id: "b", title: "More budget", type: "budget", priority: "low", createdAt: now },
        ]}
        onReview={onReview}
        onDismiss={onDismiss}
      />,
    );
    const banner = screen.getByTestId("pending-approvals-banner");
    expect(banner.dataset.hue).toBe("red");
    expect(within(banner).getAllByTestId("banner-halo")).toHaveLength(1);
    expect(screen.getByTestId("banner-count").textContent).toBe("3");
    expect(banner.textContent).toContain("approvals waiting | Deploy: Ship hotfix");
    expect(screen.getByTestId("banner-oldest").textContent).toBe("oldest: about 3 hours ago");
    await userEvent.click(screen.getByRole("button", { name: "Review" }));
    await userEvent.click(screen.getByTitle("Dismiss"));
    expect([onReview.mock.calls.length, onDismiss.mock.calls.length]).toEqual([1, 1]);
  });

  it("one unlabelled approval: singular, its type as it comes; an empty list draws nothing", () => {
    const { rerender, container } = render(
      <PendingApprovalsBanner pendingApprovals={[{ _id: "x", title: "Raise it", type: "budget" }]} onReview={() => {}} onDismiss={() => {}} />,
    );
    expect(screen.getByTestId("pending-approvals-banner").textContent).toContain("approval waiting | budget: Raise it");
    expect(screen.getByTestId("pending-approvals-banner").dataset.hue).toBe("blue");
    expect(screen.queryByTestId("banner-halo")).toBeNull();
    rerender(<PendingApprovalsBanner pendingApprovals={[]} onReview={() => {}} onDismiss={() => {}} />);
    expect(container.innerHTML).toBe("");
  });
});

describe("ActivityFeed", () => {
  const activities = [
    {
      _id: "act0000011112222",
      type: "dispatch",
      agentId: "ghost",
      message: "dispatched",
      timestamp: Date.now() - 60_000,
      taskId: "task0000abcdefgh",
      metadata: { executionBlock: "one\ntwo\nthree" },
    },
    { _id: "act2", type: "error", agentId: "kavi", message: "failed", timestamp: Date.now(), metadata: { code: "E1" } },
  ];

  it("shows the empty note", () => {
    render(<ActivityFeed activities={[]} agents={[]} />);
    expect(screen.getByTestId("activity-feed").textContent).toBe("Activity Live⚡No recent activity. Agents will appear here when active.");
    expect(screen.queryAllByTestId("activity-row")).toEqual([]);
  });

  it("names agents, opens one row at a time and copies the execution block", async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(<ActivityFeed activities={activities} agents={team} />);
    const rows = screen.getAllByTestId("activity-row");
    expect(rows.map((r) => r.querySelector("strong")?.textContent)).toEqual(["ghost", "Kavi"]);
    expect(within(rows[0]!).getByTestId("activity-icon").dataset.icon).toBe("cycle");
    await userEvent.click(rows[0]!);
    const details = screen.getByTestId("activity-details");
    expect(details.textContent).toContain("11112222");
    expect(details.textContent).toContain("Task: abcdefgh");
    expect(within(details).getByRole("button", { name: "▶ 3 lines" }).getAttribute("aria-expanded")).toBe("false");
    vi.useFakeTimers({ shouldAdvanceTime: true });
    await act(async () => fireEvent.click(within(details).getByTitle("Copy to clipboard")));
    expect(writeText).toHaveBeenCalledWith("one\ntwo\nthree");
    expect(within(details).getByTitle("Copy to clipboard").textContent).toBe("✓ Copied");
    expect(screen.getAllByTestId("activity-details")).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1600));
    expect(within(details).getByTitle("Copy to clipboard").textContent).toBe("Copy");
    vi.useRealTimers();
    await userEvent.click(rows[1]!);
    const json = screen.getByTestId("activity-details");
    expect(json.querySelector("pre")?.textContent).toBe('{\n  "code": "E1"\n}');
    await userEvent.click(rows[1]!);
    expect(screen.queryByTestId("activity-details")).toBeNull();
  });

  it("a row opens and closes from the keyboard, and its button carries the open state", async () => {
    render(<ActivityFeed activities={activities} agents={team} />);
    const [first, second] = screen.getAllByTestId("activity-row");
    const toggle = within(first!).getByRole("button", { name: "ghost dispatched" });
    expect(first!.hasAttribute("aria-expanded")).toBe(false);
    expect(toggle.getAttribute("aria-expanded")).toBe("false");
    await userEvent.tab();
    expect(document.activeElement).toBe(toggle);
    await userEvent.keyboard("{Enter}");
    expect(toggle.getAttribute("aria-expanded")).toBe("true");
    expect(screen.getByTestId("activity-details").closest('[data-testid="activity-row"]')).toBe(first);
    await userEvent.keyboard(" ");
    expect(toggle.getAttribute("aria-expanded")).toBe("false");
    expect(screen.queryByTestId("activity-details")).toBeNull();
    // A press on the row outside its button is the same switch.
    await userEvent.click(within(second!).getByTestId("activity-icon"));
    expect(within(second!).getByRole("button", { name: "Kavi failed" }).getAttribute("aria-expanded")).toBe("true");
  });
});
