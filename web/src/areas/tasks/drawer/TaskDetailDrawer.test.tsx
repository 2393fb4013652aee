import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Task } from "../../../frame/backend";
import { backend } from "../../../test/backendMock";
import { toast, toasts } from "../../../test/toastMock";
import { TaskBoard } from "../board/TaskBoard";
import { TaskDetailDrawer } from "./TaskDetailDrawer";
import { answerConfirmation } from "../../../test/confirmation";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const task: Task = {
  _id: "t1",
  title: "[Web] Pricing page",
  status: "review",
  priority: "medium",
  taskType: "feature",
  tags: ["web"],
  assignedTo: "kavi",
  projectIds: ["p1", "p2"],
  projectId: "p1",
  llmConfig: { provider: "openai", model: "gpt-4o" },
  schedule: { type: "recurring", intervalMinutes: 90, nextRunAt: 1, runCount: 3, enabled: true },
  createdAt: 1,
  updatedAt: 2,
};
const agents = [
  { _id: "a1", agentId: "kavi", name: "Kavi" },
  { _id: "a2", agentId: "sol", name: "Sol" },
];
const projects = [
  { _id: "p1", name: "Storefront", slug: "storefront" },
  { _id: "p2", name: "Billing", slug: "billing" },
];
const devices = [{ clientId: "mac-1", label: "Mia's Mac", status: "free", connected: true }];

beforeEach(() => {
  backend.reset();
  toasts.reset();
});

function renderDrawer(overrides: Partial<Task> = {}, logs: unknown[] = [], order: Task[] = [], onSelect: (id: string) => void = () => {}) {
  const shown = { ...task, ...overrides };
  backend.answer("tasks:get", shown);
  backend.answer("agentLogs:getByTask", logs);
  backend.answer("messages:listByTask", []);
  backend.answer("approvals:listByTask", []);
  const onClose = vi.fn();
  render(
    <TaskDetailDrawer
      selectedId="t1"
      tasks={[shown]}
      agents={agents}
      projects={projects}
      devices={devices}
      executorMode="local_executor"
      order={order}
      onSelect={onSelect}
      onClose={onClose}
    />,
  );
  return { onClose, drawer: screen.getByTestId("board-open-task") };
}

const updates = () => backend.callsOf("tasks:update");

describe("property editors: one call per control, with its toast", () => {
  it.each<[string, (d: HTMLElement) => Promise<void> | void, unknown, string]>([
    [
      "the title, opened from the keyboard",
      async (d) => {
        within(d).getByRole("button", { name: "Pricing page" }).focus();
        await userEvent.keyboard("{Enter}");
        await userEvent.clear(within(d).getByLabelText("Title"));
        await userEvent.type(within(d).getByLabelText("Title"), "Pricing v2{Enter}");
      },
      { id: "t1", title: "Pricing v2" },
      "Title updated",
    ],
    [
      "Priority",
      (d) => void fireEvent.change(within(d).getByLabelText("Priority"), { target: { value: "urgent" } }),
      { id: "t1", priority: "urgent" },
      "Priority set to urgent",
    ],
    [
      "Type",
      (d) => void fireEvent.change(within(d).getByLabelText("Type"), { target: { value: "bugfix" } }),
      { id: "t1", taskType: "bugfix" },
      "Type set to bugfix",
    ],
    [
      "Run on device: Cloud",
      (d) => void fireEvent.change(within(d).getByLabelText("Run on device"), { target: { value: "cloud" } }),
      { id: "t1", targetDeviceId: "cloud" },
      "Pinned to device",
    ],
    [
      "Run on device: Anywhere",
      (d) => void fireEvent.change(within(d).getByLabelText("Run on device"), { target: { value: "any" } }),
      { id: "t1", targetDeviceId: "any" },
      "Will run on any free Mac",
    ],
    [
      "Unassigned",
      (d) => void fireEvent.change(within(d).getByLabelText("Assigned Agent"), { target: { value: "" } }),
      { id: "t1", assignedTo: null },
      "Unassigned",
    ],
    [
      "Assigned Agent",
      (d) => void fireEvent.change(within(d).getByLabelText("Assigned Agent"), { target: { value: "sol" } }),
      { id: "t1", assignedTo: "sol" },
      "Assigned to @sol",
    ],
    [
      "unchecking the primary project",
      (d) => userEvent.click(within(d).getByRole("checkbox", { name: /Storefront/ })),
      { id: "t1", projectId: "p2", projectIds: ["p2"] },
      "Projects updated",
    ],
    [
      "AI Provider back to Auto clears the provider and the model",
      async (d) => {
        await userEvent.click(within(d).getByRole("button", { name: /AI Execution Settings/ }));
        fireEvent.change(within(d).getByLabelText("AI Provider"), { target: { value: "" } });
      },
      { id: "t1", llmProvider: null, llmModel: null },
      "Provider updated",
    ],
    [
      "Every: 3 hours",
      (d) => void fireEvent.change(within(d).getByLabelText("Every"), { target: { value: "3" } }),
      { id: "t1", schedule: { ...task.schedule, intervalMinutes: 180 } },
      "",
    ],
    [
      "Unit: Days keeps the 2",
      (d) => void fireEvent.change(within(d).getByLabelText("Unit"), { target: { value: "days" } }),
      { id: "t1", schedule: { ...task.schedule, intervalMinutes: 2880 } },
      "",
    ],
    [
      "One-time",
      (d) => userEvent.click(within(d).getByRole("radio", { name: "One-time" })),
      { id: "t1", schedule: { type: "once" } },
      "Schedule set to one-time",
    ],
    [
      "Persistent on",
      (d) => userEvent.click(within(d).getByRole("checkbox", { name: /Persistent/ })),
      { id: "t1", persistent: true },
      "Persistent mode enabled",
    ],
  ])("%s", async (_title, act_, call, message) => {
    const { drawer } = renderDrawer();
    await act_(drawer);
    expect(updates()).toEqual([call]);
    if (message) expect(toast.success).toHaveBeenCalledWith(message);
    else expect(toast.success).not.toHaveBeenCalled();
  });

  it.each([
    ["Superpowers", { taskId: "t1", superpowersEnabled: true }, "Superpowers enabled"],
    ["Interactive Mode", { taskId: "t1", interactiveMode: true }, "Interactive mode enabled — agent will ask questions"],
  ])("%s sends only its switch", async (name, call, message) => {
    const { drawer } = renderDrawer();
    await userEvent.click(within(drawer).getByRole("checkbox", { name: new RegExp(name) }));
    expect(backend.callsOf("tasks:updateExecutionEnhancements")).toEqual([call]);
    expect(toast.success).toHaveBeenCalledWith(message);
  });

  it("the status menu refuses a forbidden move before any call and sends the current status again", async () => {
    const { drawer } = renderDrawer();
    await userEvent.click(within(drawer).getByTestId("status-menu-button"));
    await userEvent.click(within(drawer).getByRole("menuitem", { name: "testing" }));
    expect(toast.error).toHaveBeenCalledWith('Cannot move from "review" to "testing"');
    expect(backend.callsOf("tasks:updateStatus")).toEqual([]);
    await userEvent.click(within(drawer).getByTestId("status-menu-button"));
    await userEvent.click(within(drawer).getByRole("menuitem", { name: "review" }));
    expect(backend.callsOf("tasks:updateStatus")).toEqual([{ id: "t1", status: "review", agentId: "vudezu" }]);
    expect(toast.success).toHaveBeenCalledWith("Moved to review");
  });

  it("labels: leaving with the same list sends nothing; a failed priority change shows its message", async () => {
    const { drawer } = renderDrawer();
    await userEvent.click(within(drawer).getByRole("button", { name: "Edit tags" }));
    fireEvent.blur(within(drawer).getByLabelText("Labels"));
    expect(updates()).toEqual([]);
    backend.reject("tasks:update", "Task is locked");
    fireEvent.change(within(drawer).getByLabelText("Priority"), { target: { value: "low" } });
    await vi.waitFor(() => expect(toast.error).toHaveBeenCalledWith("Task is locked"));
  });

  it("shows the recurring line, the git rows and only web links", () => {
    const { drawer } = renderDrawer({
      prUrl: "javascript:alert(1)",
      branchName: "feat/x",
      ciStatus: "unknown",
      reviewStatus: "approved",
      externalUrl: "https://linear.app/x",
      externalSource: "linear",
    });
    expect(within(drawer).getByTestId("recurring-line").textContent).toBe("Recurring every 2h · Run #3");
    const git = within(drawer).getByTestId("task-git");
    expect(within(git).queryByText("CI")).toBeNull();
    expect(within(git).getByText("Approved").textContent).toBe("Approved");
    expect(within(git).getByText("#PR").tagName).toBe("SPAN");
    const source = within(drawer).getByRole("link", { name: "linear" });
    expect([source.getAttribute("href"), source.getAttribute("target"), source.getAttribute("rel")]).toEqual([
      "https://linear.app/x",
      "_blank",
      "noopener noreferrer",
    ]);
  });
});

describe("a failed save toasts the service's words and loses nothing typed", () => {
  it.each<[string, (d: HTMLElement) => Promise<void>, string]>([
    [
      "the title",
      async (d) => {
        await userEvent.click(within(d).getByTestId("drawer-heading"));
        await userEvent.clear(within(d).getByLabelText("Title"));
        await userEvent.type(within(d).getByLabelText("Title"), "Pricing v2{Enter}");
      },
      "Title updated",
    ],
    [
      "the description, whose editor stays open with the text",
      async (d) => {
        await userEvent.click(within(d).getByRole("button", { name: "Edit description" }));
        await userEvent.type(within(d).getByLabelText("Description"), "Three tiers");
        await userEvent.click(within(d).getByRole("button", { name: "Save" }));
        expect(within(d).getByLabelText("Description")).toHaveProperty("value", "Three tiers");
      },
      "Description updated",
    ],
    [
      "the labels",
      async (d) => {
        await userEvent.click(within(d).getByRole("button", { name: "Edit tags" }));
        await userEvent.type(within(d).getByLabelText("Labels"), ", launch{Enter}");
      },
      "Tags updated",
    ],
    ["the priority", async (d) => void fireEvent.change(within(d).getByLabelText("Priority"), { target: { value: "low" } }), "Priority set to low"],
  ])("%s", async (_title, edit, success) => {
    const { drawer } = renderDrawer();
    backend.failNext("tasks:update", "Task is locked");
    await edit(drawer);
    await vi.waitFor(() => expect(toasts.errors()).toEqual(["Task is locked"]));
    expect(toasts.successes()).not.toContain(success);
    expect(updates()).toHaveLength(1);
  });
});

describe("the drawer as a dialog", () => {
  it("is the kit's labelled dialog; Escape in the title editor drops the edit only, Escape elsewhere closes", async () => {
    const { drawer, onClose } = renderDrawer();
    expect(screen.getByRole("dialog", { name: "Task details" }).contains(drawer)).toBe(true);
    await userEvent.click(within(drawer).getByTestId("drawer-heading"));
    await userEvent.type(within(drawer).getByLabelText("Title"), " draft{Escape}");
    expect(within(drawer).getByTestId("drawer-heading").textContent).toContain("Pricing page");
    expect(onClose).not.toHaveBeenCalled();
    expect(updates()).toEqual([]);
    within(drawer).getByRole("tab", { name: "Details" }).focus();
    await userEvent.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("steps to the previous and next task of the order and shows where it is", async () => {
    const order = ["t0", "t1", "t2"].map((id) => ({ ...task, _id: id }));
    const onSelect = vi.fn();
    const { drawer } = renderDrawer({}, [], order, onSelect);
    expect(within(drawer).getByTestId("drawer-position").textContent).toBe("2/3");
    await userEvent.click(within(drawer).getByRole("button", { name: "Next task" }));
    await userEvent.click(within(drawer).getByRole("button", { name: "Previous task" }));
    expect(onSelect.mock.calls).toEqual([["t2"], ["t0"]]);
  });
});

describe("drawer actions", () => {
  const findings = "f".repeat(2500);
  const completion = { _id: "l1", type: "completion", content: findings, timestamp: 5 };

  it("Implement Fixes previews 2,000 characters and sends all 2,500", async () => {
    const { drawer } = renderDrawer({}, [completion]);
    await userEvent.click(within(drawer).getByRole("tab", { name: "Details" }));
    await userEvent.click(within(drawer).getByRole("button", { name: "Implement Fixes" }));
    expect(screen.getByTestId("findings-preview").textContent).toBe(`${"f".repeat(2000)}\n\n... (truncated)`);
    await userEvent.click(screen.getByRole("button", { name: "Quick Start" }));
    expect(backend.callsOf("tasks:implementFindings")).toEqual([{ id: "t1", findings }]);
    expect(toast.success).toHaveBeenCalledWith("Agent will implement the review findings");
  });

  it("delete closes only after it succeeded; a failure toasts and stays", async () => {
    const { drawer, onClose } = renderDrawer();
    backend.failNext("tasks:deleteTask", "Task is locked");
    await userEvent.click(within(drawer).getByRole("button", { name: "Delete task" }));
    await answerConfirmation(true);
    expect(toasts.errors()).toEqual(["Task is locked"]);
    expect(onClose).not.toHaveBeenCalled();
    await userEvent.click(within(drawer).getByRole("button", { name: "Delete task" }));
    expect(await answerConfirmation(true)).toBe('Delete "[Web] Pricing page"? This cannot be undone.');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("Revert reports a failure as an undo failure", async () => {
    const { drawer } = renderDrawer({ lastAction: { type: "status_change", agentId: "kavi", timestamp: 1 } });
    backend.failNext("tasks:undoLastAction", "Nothing to undo");
    await userEvent.click(within(within(drawer).getByTestId("last-action")).getByRole("button", { name: "Revert" }));
    expect(toasts.errors()).toEqual(["Undo failed: Nothing to undo"]);
  });
});

it("a title edit open while Alt+→ changes the task saves to the first task only", async () => {
  const a = { ...task, _id: "ta", title: "First task", status: "in_progress", updatedAt: 9 };
  const b = { ...task, _id: "tb", title: "Second task", status: "in_progress", updatedAt: 8 };
  backend.answer("tasks:list", [a, b]);
  backend.answer("agents:list", agents);
  backend.answer("tasks:get", (args: { id: string }) => (args.id === "ta" ? a : b));
  backend.answer("agentLogs:getByTask", []);
  backend.answer("messages:listByTask", []);
  backend.answer("approvals:listByTask", []);
  render(<TaskBoard />);
  fireEvent.click(screen.getAllByTestId("task-card").find((c) => c.dataset.taskId === "ta")!);
  const drawer = screen.getByTestId("board-open-task");
  await userEvent.click(within(drawer).getByRole("tab", { name: "Details" }));
  await userEvent.click(within(drawer).getByTestId("drawer-heading"));
  fireEvent.change(within(drawer).getByLabelText("Title"), { target: { value: "First task, renamed" } });
  act(() => void fireEvent.keyDown(window, { key: "ArrowRight", altKey: true }));
  expect(screen.getByTestId("board-open-task").dataset.taskId).toBe("tb");
  expect(backend.callsOf("tasks:update")).toEqual([{ id: "ta", title: "First task, renamed" }]);
  expect(within(screen.getByTestId("board-open-task")).getByTestId("drawer-heading").textContent).toContain("Second task");
});
