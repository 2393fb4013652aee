import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { AgentQuestionCard } from "./AgentQuestionCard";
import { LiveActivityLog } from "./LiveActivityLog";
import { PlanApprovalCard } from "./PlanApprovalCard";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("sonner", () => ({ toast }));

beforeEach(() => {
  backend.reset();
  toast.success.mockClear();
  toast.error.mockClear();
});

const pendingPlan = { _id: "ap1", type: "plan", status: "pending", content: "1. Do it", createdAt: 1 };

describe("PlanApprovalCard", () => {
  it.each([
    ["unchanged", "", undefined, "Plan approved — execution resuming"],
    ["changed", "\n2. Test it", "1. Do it\n2. Test it", "Plan edited and approved — execution resuming"],
  ])("approving from the editor %s", async (_title, typed, note, message) => {
    backend.answer("approvals:listByTask", [pendingPlan, { ...pendingPlan, _id: "ap2" }]);
    render(<PlanApprovalCard taskId="t1" />);
    expect(backend.subscriptions[0]).toEqual({ name: "approvals:listByTask", args: { taskId: "t1" } });
    await userEvent.click(screen.getByRole("button", { name: "📝 Edit plan" }));
    if (typed) await userEvent.type(screen.getByPlaceholderText("Edit the plan…"), typed);
    await userEvent.click(screen.getByRole("button", { name: "✨ Approve edited plan" }));
    expect(backend.callsOf("approvals:respond")).toEqual([
      note === undefined ? { id: "ap1", status: "approved" } : { id: "ap1", status: "approved", responseNote: note },
    ]);
    expect(toast.success).toHaveBeenCalledWith(message);
    expect(screen.queryByPlaceholderText("Edit the plan…")).toBeNull();
  });

  it("rejects with the feedback as typed, never while blank; a failure keeps it", async () => {
    backend.answer("approvals:listByTask", [pendingPlan]);
    backend.reject("approvals:respond", "Approval already decided");
    render(<PlanApprovalCard taskId="t1" />);
    await userEvent.click(screen.getByRole("button", { name: "🙅 Reject & rewrite" }));
    const send = screen.getByRole("button", { name: "Reject with feedback" });
    expect(send).toHaveProperty("disabled", true);
    await userEvent.type(screen.getByLabelText("What should the agent do differently?"), "  Skip billing ");
    await userEvent.click(send);
    expect(backend.callsOf("approvals:respond")).toEqual([{ id: "ap1", status: "rejected", responseNote: "  Skip billing " }]);
    expect(toast.error).toHaveBeenCalledWith("Approval already decided");
    expect(screen.getByLabelText("What should the agent do differently?")).toHaveProperty("value", "  Skip billing ");
  });

  it("follows the pushed data: pending → decided; fallback → from run; nothing → nothing", () => {
    backend.answer("approvals:listByTask", [pendingPlan]);
    const { rerender, container } = render(<PlanApprovalCard taskId="t1" fallbackPlan="From the log" />);
    expect(screen.getByTestId("plan-state").textContent).toBe("Awaiting your approval");
    act(() => backend.answer("approvals:listByTask", [{ ...pendingPlan, status: "approved" }]));
    expect(screen.getByTestId("plan-state").textContent).toBe("approved");
    expect(screen.queryByRole("button", { name: "✅ Approve & run implement" })).toBeNull();
    act(() => backend.answer("approvals:listByTask", []));
    expect(screen.getByTestId("plan-state").textContent).toBe("from run");
    expect(screen.getByTestId("plan-text").textContent).toContain("From the log");
    rerender(<PlanApprovalCard taskId="t1" />);
    expect(container.innerHTML).toBe("");
  });
});

describe("AgentQuestionCard", () => {
  it("sends the trimmed answer, then clears the question; the input empties", async () => {
    render(<AgentQuestionCard taskId="t1" question={"CSV or XLSX?\nPick one."} />);
    expect(screen.getByTestId("agent-question").textContent).toBe("CSV or XLSX?\nPick one.");
    expect(document.activeElement).toBe(screen.getByPlaceholderText("Type your answer…"));
    expect(screen.getByRole("button", { name: "Answer & resume" })).toHaveProperty("disabled", true);
    await userEvent.type(screen.getByPlaceholderText("Type your answer…"), "  CSV  {Enter}");
    expect(backend.calls.map((c) => [c.name, c.args])).toEqual([
      ["messages:send", { taskId: "t1", fromAgentId: "human", content: "CSV" }],
      ["tasks:clearPendingQuestion", { taskId: "t1" }],
    ]);
    expect(toast.success).toHaveBeenCalledWith("Answer sent — agent resuming");
    expect(screen.getByPlaceholderText("Type your answer…")).toHaveProperty("value", "");
  });

  it("when only the clearing failed, the text stays and the retry clears without sending the answer again", async () => {
    backend.reject("tasks:clearPendingQuestion", "Network down");
    render(<AgentQuestionCard taskId="t1" question="CSV?" />);
    await userEvent.type(screen.getByPlaceholderText("Type your answer…"), "Yes");
    await userEvent.click(screen.getByRole("button", { name: "Answer & resume" }));
    expect(toast.error).toHaveBeenCalledWith("Network down");
    expect(screen.getByPlaceholderText("Type your answer…")).toHaveProperty("value", "Yes");
    backend.reply("tasks:clearPendingQuestion", null);
    await userEvent.click(screen.getByRole("button", { name: "Answer & resume" }));
    expect(backend.callsOf("messages:send")).toHaveLength(1);
    expect(backend.callsOf("tasks:clearPendingQuestion")).toHaveLength(2);
    expect(toast.success).toHaveBeenCalledWith("Answer sent — agent resuming");
  });

  it("a failed send keeps the text and names the failure; no question draws nothing", async () => {
    backend.reject("messages:send", new Error(""));
    const { rerender, container } = render(<AgentQuestionCard taskId="t1" question="CSV?" />);
    await userEvent.type(screen.getByPlaceholderText("Type your answer…"), "Yes");
    await userEvent.click(screen.getByRole("button", { name: "Answer & resume" }));
    expect(toast.error).toHaveBeenCalledWith("Failed to send answer");
    expect(backend.callsOf("tasks:clearPendingQuestion")).toEqual([]);
    rerender(<AgentQuestionCard taskId="t1" question={null} />);
    expect(container.innerHTML).toBe("");
  });
});

describe("LiveActivityLog", () => {
  it("sorts entries, draws the pipeline and the Now block, and toggles compact", async () => {
    const logs = [
      { _id: "c", type: "status", content: "verify PASS", timestamp: 3 },
      { _id: "a", type: "status", content: "Phase 1/3 PLAN", timestamp: 1 },
      { _id: "b", type: "stdout", content: "[Codex] Phase 2/3 IMPLEMENT", timestamp: 2 },
    ];
    render(<LiveActivityLog logs={logs} isLive agentId="kavi" agentStatus="busy" />);
    expect(screen.getAllByTestId("log-entry").map((e) => e.dataset.displayType)).toEqual(["status", "stream", "status"]);
    expect(screen.getAllByTestId("phase-chip").map((c) => c.dataset.state)).toEqual(["done", "done", "done"]);
    expect(screen.getByTestId("pipeline-backend").textContent).toBe("Codex");
    expect(screen.getByTestId("pipeline-summary").textContent).toBe("· Pipeline finished");
    expect(screen.getByTestId("log-now").textContent).toContain("verify PASS");
    expect(screen.getByTestId("live-dot").classList.contains("act-pulse")).toBe(true);
    await userEvent.click(screen.getByRole("button", { name: "Compact" }));
    expect(screen.getByTestId("log-list").dataset.compact).toBe("true");
    await userEvent.click(screen.getByRole("button", { name: "Expand" }));
    expect(screen.getByTestId("log-list").dataset.compact).toBeUndefined();
  });

  it.each([
    [true, "Waiting for the agent to start streaming…"],
    [false, "No activity yet — start or re-run the task"],
  ])("empty while live=%s", (isLive, text) => {
    render(<LiveActivityLog logs={[]} isLive={isLive} />);
    expect(screen.getByTestId("log-list").textContent).toBe(text);
  });

  it("a long status outside the last three starts folded and unfolds on Show full", async () => {
    const logs = [
      { _id: "l", type: "status", content: "y".repeat(500), timestamp: 1 },
      ...[2, 3, 4].map((n) => ({ _id: `s${n}`, type: "status", content: "ok", timestamp: n })),
    ];
    render(<LiveActivityLog logs={logs} />);
    const body = screen.getAllByTestId("log-body")[0]!;
    expect(body.textContent).toBe(`${"y".repeat(400)}…`);
    await userEvent.click(screen.getByRole("button", { name: "Show full" }));
    expect(body.textContent).toBe("y".repeat(500));
  });
});
