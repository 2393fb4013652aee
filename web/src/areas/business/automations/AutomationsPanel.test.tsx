import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Automation } from "../../../frame/backend";
import { answerConfirmation } from "../../../test/confirmation";

// The automations page against the shared back-end table, with a stubbed
// runtime command line and desktop check.
vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
const desktop = vi.hoisted(() => ({ on: false }));
vi.mock("../../../frame/desktop/detect", () => ({ isDesktop: () => desktop.on }));
const cli = vi.hoisted(() => ({ cronList: vi.fn(), cronStatus: vi.fn(), skillsList: vi.fn(), exec: vi.fn() }));
vi.mock("../../../frame/desktop/superagentCli", () => ({ superagentCli: cli }));
const { backend } = await import("../../../test/backendMock");
const { toasts } = await import("../../../test/toastMock");
const { default: AutomationsPanel } = await import("./AutomationsPanel");

const rows: Automation[] = [
  {
    _id: "a1",
    name: "Nightly",
    enabled: true,
    runCount: 1,
    trigger: { type: "schedule", schedule: "0 2 * * *" },
    action: { type: "create_task", taskTitle: "Audit" },
  },
  {
    _id: "a2",
    name: "Hook",
    enabled: false,
    lastRunStatus: "error",
    trigger: { type: "webhook" },
    action: { type: "send_notification", agentId: "kavi", channel: "email" },
  },
];
const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
const rowOf = (name: string) => screen.getAllByTestId("automation").find((r) => r.textContent?.includes(name))!;

beforeEach(() => {
  backend.reset();
  toasts.reset();
  desktop.on = false;
  Object.values(cli).forEach((f) => f.mockReset());
  backend.answer("automations:list", rows);
  backend.answer("agents:list", [{ _id: "g1", agentId: "kavi", name: "Kavi", avatar: "🤖" }]);
  backend.answer("settings:getSuperagentConfig", { enabled: false });
});
afterEach(() => vi.useRealTimers());

describe("automations page", () => {
  it("shows the empty state and creates an automation with the typed title kept after switching action", async () => {
    backend.answer("automations:list", []);
    render(<AutomationsPanel />);
    expect(screen.getByText("No automations yet").tagName).toBe("STRONG");
    fireEvent.click(screen.getByRole("button", { name: "Create your first automation" }));
    const save = screen.getByRole("button", { name: "Create Automation" }) as HTMLButtonElement;
    fireEvent.change(screen.getByPlaceholderText("e.g. Weekly metrics report"), { target: { value: "   " } });
    expect(save.disabled).toBe(true);
    fireEvent.change(screen.getByPlaceholderText("e.g. Weekly metrics report"), { target: { value: " Report " } });
    fireEvent.change(screen.getByPlaceholderText("e.g. Generate weekly metrics report"), { target: { value: "Weekly" } });
    fireEvent.click(screen.getByRole("button", { name: "Send Notification" }));
    expect(screen.queryByPlaceholderText("e.g. Generate weekly metrics report")).toBeNull();
    fireEvent.change(screen.getByLabelText("Channel"), { target: { value: "telegram" } });
    fireEvent.click(screen.getByRole("button", { name: "Webhook" }));
    fireEvent.click(save);
    await flush();
    expect(backend.callsOf("automations:create")).toEqual([
      { name: " Report ", enabled: true, trigger: { type: "webhook" }, action: { type: "send_notification", taskTitle: "Weekly", channel: "telegram" } },
    ]);
    expect(screen.queryByRole("form", { name: "New Automation" })).toBeNull();
  });

  it("draws the rows and edits one keeping its non-preset schedule; a failed update keeps the form and says why", async () => {
    render(<AutomationsPanel />);
    expect(within(rowOf("Nightly")).getByTestId("automation-rule").textContent).toBe("0 2 * * * → Create Task");
    expect(within(rowOf("Nightly")).getByTestId("automation-runs").textContent).toBe("Never run1 run");
    expect(within(rowOf("Hook")).getByText("Error").className).toBe("au-error-tag");
    expect(within(rowOf("Nightly")).queryByText("Error")).toBeNull();
    expect(within(rowOf("Hook")).getByTestId("automation-rule").textContent).toBe("Webhook → Send Notification · Kavi");

    fireEvent.click(within(rowOf("Nightly")).getByTitle("Edit"));
    screen.getByRole("heading", { name: "Edit Automation" });
    expect((screen.getByLabelText("Schedule") as HTMLSelectElement).value).toBe("0 2 * * *");
    expect(screen.getByRole("switch", { name: "Enable immediately" }).getAttribute("aria-checked")).toBe("true");
    backend.failNext("automations:update", "Not allowed");
    fireEvent.click(screen.getByRole("button", { name: "Update" }));
    await flush();
    expect(backend.callsOf("automations:update")).toEqual([
      { id: "a1", name: "Nightly", enabled: true, trigger: { type: "schedule", schedule: "0 2 * * *" }, action: { type: "create_task", taskTitle: "Audit" } },
    ]);
    expect(toasts.errors()).toEqual(["Failed: Not allowed"]);
    const form = within(screen.getByRole("form", { name: "Edit Automation" }));
    expect((form.getByPlaceholderText("e.g. Weekly metrics report") as HTMLInputElement).value).toBe("Nightly");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("heading", { name: "Edit Automation" })).toBeNull();
  });

  it("switches, says why a switch failed, and deletes only after the question is confirmed", async () => {
    render(<AutomationsPanel />);
    const hookSwitch = within(rowOf("Hook")).getByRole("switch", { name: "Enable" });
    expect(hookSwitch.getAttribute("aria-checked")).toBe("false");
    expect(within(rowOf("Nightly")).getByRole("switch", { name: "Disable" }).getAttribute("aria-checked")).toBe("true");
    fireEvent.click(hookSwitch);
    expect(backend.callsOf("automations:toggle")).toEqual([{ id: "a2", enabled: true }]);
    backend.failNext("automations:toggle", "Webhook secret missing");
    fireEvent.click(hookSwitch);
    await flush();
    expect(toasts.errors()).toEqual(["Failed: Webhook secret missing"]);
    fireEvent.click(within(rowOf("Hook")).getByTitle("Delete"));
    await answerConfirmation(false);
    expect(backend.callsOf("automations:remove")).toEqual([]);
    fireEvent.click(within(rowOf("Hook")).getByTitle("Delete"));
    expect(await answerConfirmation(true)).toBe("Delete this automation?");
    expect(backend.callsOf("automations:remove")).toEqual([{ id: "a2" }]);
  });

  it("marks only the pressed row for 1.5 s after the run settles, also on failure, and an old mark's clearing spares a newer one", async () => {
    vi.useFakeTimers();
    render(<AutomationsPanel />);
    const runButton = (name: string) => within(rowOf(name)).getByTitle("Run now") as HTMLButtonElement;
    backend.reject("automations:runNow", "Boom");
    fireEvent.click(runButton("Nightly"));
    await flush();
    expect([runButton("Nightly").disabled, runButton("Hook").disabled]).toEqual([true, false]);
    act(() => vi.advanceTimersByTime(1_000));
    backend.reply("automations:runNow", null);
    fireEvent.click(runButton("Hook"));
    await flush();
    expect([runButton("Nightly").disabled, runButton("Hook").disabled]).toEqual([false, true]);
    act(() => vi.advanceTimersByTime(600));
    expect(runButton("Hook").disabled).toBe(true);
    act(() => vi.advanceTimersByTime(1_000));
    expect(runButton("Hook").disabled).toBe(false);
    expect(backend.callsOf("automations:runNow")).toEqual([{ id: "a1" }, { id: "a2" }]);
  });
});

describe("Duvoviride cron section", () => {
  const job = { id: "abc123def456", schedule: "0 9 * * *", prompt: "", nextRun: null, lastRun: null, status: "paused" as const, raw: "abc" };

  it.each([
    ["the switch off, in the desktop", false, true],
    ["the switch on, in a browser", true, false],
  ])("is absent and runs nothing with %s", async (_t, enabled, desktopShell) => {
    desktop.on = desktopShell;
    backend.answer("settings:getSuperagentConfig", { enabled });
    render(<AutomationsPanel />);
    await flush();
    expect(cli.cronList).not.toHaveBeenCalled();
    expect(screen.queryByTestId("superagent-cron")).toBeNull();
  });

  it("shows the jobs read-only, with the stopped scheduler", async () => {
    desktop.on = true;
    cli.cronList.mockResolvedValue([job]);
    cli.cronStatus.mockResolvedValue({ running: false, raw: "stopped" });
    backend.answer("settings:getSuperagentConfig", { enabled: true });
    render(<AutomationsPanel />);
    screen.getByText("Loading Duvoviride cron jobs…");
    await flush();
    const section = screen.getByTestId("superagent-cron");
    expect(section.textContent).toContain("· scheduler stopped1 job (read-only)");
    expect(within(section).getByTestId("cron-row").textContent).toBe("(job abc123de)0 9 * * *Next: —Last: —· abc123de");
  });

  it("hides after a rejection, and drops an answer that arrives after the switch went off", async () => {
    desktop.on = true;
    cli.cronList.mockRejectedValueOnce("Duvoviride is not supported on this platform");
    cli.cronStatus.mockResolvedValue({ running: true, raw: "" });
    backend.answer("settings:getSuperagentConfig", { enabled: true });
    render(<AutomationsPanel />);
    await flush();
    expect(screen.queryByText("Loading Duvoviride cron jobs…")).toBeNull();
    expect(screen.queryByTestId("superagent-cron")).toBeNull();

    let answer: (jobs: unknown[]) => void = () => {};
    cli.cronList.mockReturnValueOnce(new Promise((r) => (answer = r)));
    act(() => backend.answer("settings:getSuperagentConfig", { enabled: false }));
    act(() => backend.answer("settings:getSuperagentConfig", { enabled: true }));
    act(() => backend.answer("settings:getSuperagentConfig", { enabled: false }));
    answer([job]);
    await flush();
    // Had the late answer been kept, the section would no longer be hidden and would show its next read loading.
    cli.cronList.mockReturnValueOnce(new Promise(() => {}));
    act(() => backend.answer("settings:getSuperagentConfig", { enabled: true }));
    await flush();
    expect(screen.queryByText("Loading Duvoviride cron jobs…")).toBeNull();
    expect(cli.cronList).toHaveBeenCalledTimes(3);
  });
});
