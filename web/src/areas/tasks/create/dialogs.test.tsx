import { act, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { toasts } from "../../../test/toastMock";
import { TaskBoard } from "../board/TaskBoard";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
// A large form driven key by key: slow on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

const devices = [
  { clientId: "box", label: "Build box", status: "busy", connected: true, busy: true, currentTaskTitle: "Deploy" },
  { clientId: "laptop", label: "Laptop", status: "free", connected: true, isPreferred: true },
  { clientId: "old", label: "Old PC", status: "offline", connected: false },
];

beforeEach(() => {
  backend.reset();
  toasts.reset();
  backend.answer("tasks:list", []);
  backend.answer("agents:list", [{ _id: "a1", agentId: "kavi", name: "Kavi" }]);
  backend.answer("projects:list", [
    { _id: "pA", name: "Alpha", slug: "alpha", projectType: "web" },
    { _id: "pB", name: "Beta", slug: "beta", projectType: "service" },
  ]);
  backend.answer("devices:listConnected", devices);
});

const dialog = () => screen.getByRole("dialog", { name: "Create Task" });
const computer = () => (within(dialog()).getByLabelText("Run on computer") as HTMLSelectElement).value;

describe("CreateTaskDialog", () => {
  it("suggests the preferred live computer; Anywhere by hand holds until the dialog closes; the next opening suggests again", async () => {
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: "Task" }));
    expect(computer()).toBe("laptop");
    expect(within(dialog()).getByRole("button", { name: "★ Laptop · free" }).getAttribute("aria-pressed")).toBe("true");
    await user.click(within(dialog()).getByRole("button", { name: "Anywhere" }));
    act(() => backend.answer("devices:listConnected", [...devices])); // a pushed list
    expect(computer()).toBe("any");
    await user.click(within(dialog()).getByRole("button", { name: "Close" }));
    await user.click(screen.getByRole("button", { name: "Task" }));
    expect(computer()).toBe("laptop");
  });

  it("sends the tabled arguments and starts afresh after a success", async () => {
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: "Task" }));
    const d = within(dialog());
    expect(d.getByRole("button", { name: "Create Task" }).hasAttribute("disabled")).toBe(true);
    await user.type(d.getByPlaceholderText("Task title..."), "  Migrate billing  ");
    await user.type(d.getByPlaceholderText("Describe the task..."), "Move the billing tables over");
    await user.click(d.getByLabelText("Beta (beta)"));
    await user.click(d.getByLabelText("Alpha (alpha)"));
    expect(d.getByText("(primary)").parentElement?.textContent).toBe("Beta (beta)(primary)");
    await user.type(d.getByPlaceholderText("frontend, api, urgent..."), ", ,");
    await user.click(d.getByRole("button", { name: "Cloud" }));
    await user.click(d.getByRole("button", { name: /Schedule/ }));
    await user.click(d.getByLabelText("Recurring"));
    fireEvent.change(d.getByLabelText("Every"), { target: { value: "2" } });
    await user.selectOptions(d.getByLabelText("Interval unit"), "hours");
    await user.click(d.getByRole("checkbox", { name: /Auto-Iterate/ }));
    await user.clear(d.getByLabelText("Auto-iterate times"));
    await user.click(d.getByRole("radio", { name: /Max autonomy/ }));
    await user.click(d.getByRole("button", { name: "Create Task" }));
    expect(backend.callsOf("tasks:create")).toEqual([
      {
        title: "Migrate billing",
        description: "Move the billing tables over",
        priority: "medium",
        taskType: "feature",
        createdBy: "human",
        tags: [],
        targetDeviceId: "cloud",
        projectId: "pB",
        projectIds: ["pB", "pA"],
        schedule: { type: "recurring", intervalMinutes: 120, nextRunAt: expect.any(Number), runCount: 0, enabled: true },
        autoIterate: true,
        autoIterateMax: 3,
        runMode: "plan",
        maxAutonomy: true,
      },
    ]);
    expect(screen.queryByRole("dialog")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Task" }));
    expect((within(dialog()).getByPlaceholderText("Task title...") as HTMLInputElement).value).toBe("");
  });

  it("a failed creation toasts the service's words and keeps every field", async () => {
    backend.failNext("tasks:create", "Project quota reached");
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: "Task" }));
    const d = within(dialog());
    await user.type(d.getByPlaceholderText("Task title..."), "Fix login");
    await user.type(d.getByPlaceholderText("frontend, api, urgent..."), "auth");
    await user.click(d.getByRole("button", { name: "Create Task" }));
    expect(toasts.errors()).toEqual(["Project quota reached"]);
    expect((d.getByPlaceholderText("Task title...") as HTMLInputElement).value).toBe("Fix login");
    expect((d.getByPlaceholderText("frontend, api, urgent...") as HTMLInputElement).value).toBe("auth");
    expect(d.getByRole("button", { name: "Create Task" }).hasAttribute("disabled")).toBe(false);
  });

  it.each([
    ["Create Task", "Task", "Task title..."],
    ["Agentic Mode", "Agentic", "Build a marketing site with hero section, pricing page, blog, and contact form..."],
  ])("%s opens on its first field, stays open on a press outside and closes on Escape, keeping what was typed", async (name, opener, placeholder) => {
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: opener }));
    const field = within(screen.getByRole("dialog", { name })).getByPlaceholderText(placeholder);
    expect(document.activeElement).toBe(field);
    await user.type(field, "Half a thought");
    fireEvent.mouseDown(screen.getByRole("dialog", { name }).parentElement!);
    expect(screen.getByRole("dialog", { name })).toBe(field.closest('[role="dialog"]'));
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    await user.click(screen.getByRole("button", { name: opener }));
    expect((within(screen.getByRole("dialog", { name })).getByPlaceholderText(placeholder) as HTMLInputElement).value).toBe("Half a thought");
  });

  it("shows 'Suggested: Plan first' for a migration until a mode is picked by hand", async () => {
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: "Task" }));
    const d = within(dialog());
    await user.type(d.getByPlaceholderText("Describe the task..."), "a migration of the store");
    expect(d.getByRole("button", { name: "Suggested: Plan first" }).tagName).toBe("BUTTON");
    await user.click(d.getByRole("radio", { name: /Fully agentic/ }));
    await user.click(d.getByRole("radio", { name: /Auto/ }));
    expect(d.queryByRole("button", { name: "Suggested: Plan first" })).toBeNull();
  });

  it("the mission switch sets the type and shows the mission note", async () => {
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: "Task" }));
    const d = within(dialog());
    await user.click(d.getByRole("switch", { name: /Mission Mode/ }));
    expect((d.getByLabelText("Type") as HTMLSelectElement).value).toBe("mission");
    expect(d.getByTestId("mission-note").textContent).toContain("Mission auto-enables plan mode");
    // A press anywhere on a mode's card flips its switch, as on the switch itself.
    await user.click(d.getByText("Turn on for long-running agentic development (up to 50 rounds, halts on no-progress)."));
    expect(d.getByRole("switch", { name: /Mission Mode/ }).getAttribute("aria-checked")).toBe("false");
    expect((d.getByLabelText("Type") as HTMLSelectElement).value).toBe("continuous");
  });
});

describe("AgenticModeDialog", () => {
  it("launches with the first ticked project, toasts and resets; a failure keeps the fields", async () => {
    const user = userEvent.setup();
    render(<TaskBoard />);
    await user.click(screen.getByRole("button", { name: "Agentic" }));
    const d = within(screen.getByRole("dialog", { name: "Agentic Mode" }));
    await user.type(d.getByPlaceholderText(/Build a marketing site/), "Build a site");
    await user.click(d.getByLabelText(/Beta/));
    await user.click(d.getByLabelText(/Alpha/));
    expect(d.getByText("(2 selected)").tagName).toBe("SPAN");
    await user.click(d.getByRole("radio", { name: /Plan first/ }));
    backend.failNext("tasks:breakdownAndExecute", "Planner is offline");
    await user.click(d.getByRole("button", { name: "Agentic Mode" }));
    expect(toasts.errors()).toEqual(["Planner is offline"]);
    expect((d.getByPlaceholderText(/Build a marketing site/) as HTMLTextAreaElement).value).toBe("Build a site");
    backend.reply("tasks:breakdownAndExecute", "parent");
    backend.calls.length = 0;
    await user.click(d.getByRole("button", { name: "Agentic Mode" }));
    expect(backend.callsOf("tasks:breakdownAndExecute")).toEqual([
      { prompt: "Build a site", projectId: "pB", interactiveMode: true, planMode: true, runMode: "plan" },
    ]);
    expect(toasts.successes()).toEqual(["Agentic mode launched! Breaking down into tasks..."]);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
