import { act, cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PageNavProvider, type PageNav } from "../../../frame/nav";
import { backend } from "../../../test/backendMock";
import { toast, toasts } from "../../../test/toastMock";
import DevicesPage from "./DevicesPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);

const nav: PageNav = { navigate: vi.fn(), openTask: vi.fn(), openAgent: vi.fn(), hireAgent: vi.fn(), newThread: vi.fn(), openFile: vi.fn() };

const laptop = { clientId: "laptop", label: "Laptop", status: "paused", connected: true, paused: true, isPreferred: true, version: "0.7.43" };
const box = { clientId: "box", label: "Box", status: "free", connected: true, version: "0.8.0" };
const legacy = (n: number) => ({ _id: `l${n}`, clientId: "druvo-desktop", label: `Old ${n}`, connected: false, version: "0.6.1" });

beforeEach(() => {
  backend.reset();
  toasts.reset();
  backend.answer("devices:listConnected", [laptop, box]);
  backend.answer("tasks:list", []);
  backend.answer("approvals:listPending", []);
  backend.answer("teamTemplates:list", []);
  backend.answer("agents:list", [{ _id: "a1", agentId: "kavi", name: "Kavi" }]);
  backend.answer("settings:getCloudSandboxSettings", { cloudSandboxEnabled: true });
});
afterEach(cleanup);

const page = () =>
  render(
    <PageNavProvider value={nav}>
      <DevicesPage />
    </PageNavProvider>,
  );
const card = (clientId: string) => screen.getAllByTestId("device-card").find((c) => c.dataset.clientId === clientId)!;

describe("the composer", () => {
  it.each([
    ["Quick to the default (the preferred one is paused → the free one)", null, null, null, { taskType: "feature", targetDeviceId: "box" }, "Task created"],
    ["Mission anywhere", "🎯 Mission", "any", null, { taskType: "mission" }, "Mission queued"],
    [
      "Continuous in the cloud for Kavi",
      "🔁 Continuous",
      "cloud",
      "kavi",
      { taskType: "continuous", targetDeviceId: "cloud", assignedTo: "kavi" },
      "Continuous task started",
    ],
  ])("%s", async (_t, chip, runOn, agent, extra, done) => {
    page();
    const composer = screen.getByRole("region", { name: "Mission composer" });
    expect((within(composer).getByRole("combobox", { name: "Run on" }) as HTMLSelectElement).value).toBe("box");
    await userEvent.type(within(composer).getByRole("textbox", { name: "Task" }), " Ship it ");
    if (chip) await userEvent.click(within(composer).getByRole("button", { name: chip }));
    if (runOn) await userEvent.selectOptions(within(composer).getByRole("combobox", { name: "Run on" }), runOn);
    if (agent) await userEvent.selectOptions(within(composer).getByRole("combobox", { name: "Agent" }), agent);
    await userEvent.click(within(composer).getByRole("button", { name: "Send" }));
    expect(backend.callsOf("tasks:create")).toEqual([{ title: "Ship it", description: "Ship it", priority: "medium", createdBy: "human", ...extra }]);
    expect(toast.success).toHaveBeenCalledWith(done);
    expect((within(composer).getByRole("textbox", { name: "Task" }) as HTMLTextAreaElement).value).toBe("");
    // After a send the choice follows the default again.
    expect((within(composer).getByRole("combobox", { name: "Run on" }) as HTMLSelectElement).value).toBe("box");
  });

  it("a pick holds while the fleet changes, Ctrl+Enter sends, and a failure keeps the text", async () => {
    page();
    const composer = screen.getByRole("region", { name: "Mission composer" });
    const runOn = within(composer).getByRole("combobox", { name: "Run on" }) as HTMLSelectElement;
    await userEvent.selectOptions(runOn, "any");
    act(() => backend.answer("devices:listConnected", [laptop, { ...box, clientId: "box2" }]));
    expect(runOn.value).toBe("any");
    backend.reject("tasks:create", new Error("[CONVEX M(tasks:create)] Uncaught Error: Quota reached\n  Called by client"));
    await userEvent.type(within(composer).getByRole("textbox", { name: "Task" }), "Keep me{Control>}{Enter}{/Control}");
    expect(backend.callsOf("tasks:create")).toHaveLength(1);
    expect(toast.error).toHaveBeenCalledWith("Failed: Quota reached");
    expect((within(composer).getByRole("textbox", { name: "Task" }) as HTMLTextAreaElement).value).toBe("Keep me");
  });
});

describe("the cards and the checklist", () => {
  it("'Remove now' forgets both legacy entries one after another and shows one toast", async () => {
    backend.answer("devices:listConnected", [laptop, legacy(1), legacy(2)]);
    page();
    expect(screen.getByTestId("check-legacy").dataset.met).toBe("false");
    expect(screen.getByTestId("check-version").textContent).toContain("— upgrade:");
    await userEvent.click(screen.getByRole("button", { name: "Remove now" }));
    expect(backend.callsOf("devices:forgetDevice")).toEqual([{ clientId: "druvo-desktop" }, { clientId: "druvo-desktop" }]);
    expect(toast.success.mock.calls).toEqual([["Removed legacy druvo-desktop entries"]]);
  });

  it("Enter renames once; Escape restores; a blank name sends nothing", async () => {
    page();
    await userEvent.click(within(card("box")).getByRole("button", { name: "Rename" }));
    const field = within(card("box")).getByRole("textbox", { name: "Computer name" });
    await userEvent.clear(field);
    await userEvent.type(field, "  Studio {Enter}");
    expect(backend.callsOf("devices:renameDevice")).toEqual([{ clientId: "box", label: "Studio" }]);
    expect(toast.success).toHaveBeenCalledWith("Named “Studio”");
    expect(within(card("box")).queryByRole("textbox")).toBeNull();

    await userEvent.click(within(card("laptop")).getByRole("button", { name: "Rename" }));
    await userEvent.type(within(card("laptop")).getByRole("textbox", { name: "Computer name" }), "xx{Escape}");
    await userEvent.click(within(card("laptop")).getByRole("button", { name: "Rename" }));
    const again = within(card("laptop")).getByRole("textbox", { name: "Computer name" }) as HTMLInputElement;
    expect(again.value).toBe("Laptop");
    await userEvent.clear(again);
    await userEvent.tab();
    expect(backend.callsOf("devices:renameDevice")).toHaveLength(1);
  });

  it.each([
    ["no status, connected and paused", { clientId: "x", connected: true, paused: true }, "Paused", false],
    ["no status, not connected", { clientId: "x", connected: false }, "Offline", true],
  ])("a device with %s shows %s", (_t, device, label, wakes) => {
    backend.answer("devices:listConnected", [device]);
    page();
    expect(within(card("x")).getByTestId("device-state").textContent).toBe(label);
    expect(within(card("x")).queryByRole("button", { name: "Wake" }) !== null).toBe(wakes);
  });

  it("a wake answered with 0 phones shows the information toast, not a success", async () => {
    backend.answer("devices:listConnected", [{ clientId: "x", label: "X", connected: false }]);
    backend.reply("devices:wakeDevice", { sent: 0 });
    page();
    await userEvent.click(within(card("x")).getByRole("button", { name: "Wake" }));
    expect(backend.callsOf("devices:wakeDevice")).toEqual([{ clientId: "x" }]);
    expect(toast.info).toHaveBeenCalledWith("Connect Druvo iOS to wake your Mac remotely.");
    expect(toast.success).not.toHaveBeenCalled();
  });

  it("pausing sends the inverted flag and a failure leaves the card usable", async () => {
    page();
    backend.reject("devices:togglePause", new Error("Not allowed"));
    await userEvent.click(within(card("laptop")).getByRole("button", { name: "Resume" }));
    expect(backend.callsOf("devices:togglePause")).toEqual([{ paused: false, clientId: "laptop" }]);
    expect(toast.error).toHaveBeenCalledWith("Failed: Not allowed");
    expect((within(card("laptop")).getByRole("button", { name: "Resume" }) as HTMLButtonElement).disabled).toBe(false);
  });

  it("with no computers shows the install card and no checklist", () => {
    backend.answer("devices:listConnected", []);
    page();
    expect(screen.getByTestId("no-local-device").textContent).toContain("No local Mac connected");
    expect(screen.queryByRole("region", { name: "Fleet checklist" })).toBeNull();
  });
});

describe("in flight and templates", () => {
  it("shows the waiting banner for a paused target, rounds and Stop", async () => {
    backend.answer("tasks:list", [
      { _id: "t1", title: "Rebuild", status: "todo", targetDeviceId: "laptop", updatedAt: 3 },
      {
        _id: "t2",
        title: "Harden",
        status: "in_progress",
        taskType: "mission",
        autoIterateCount: 2,
        autoIterateMax: 5,
        executionLockedBy: "box",
        targetDeviceId: "any",
        updatedAt: 2,
      },
      { _id: "t3", title: "Watch", status: "todo", taskType: "continuous", updatedAt: 1 },
    ]);
    page();
    const rows = screen.getAllByTestId("in-flight-task");
    expect(within(rows[0]!).getByTestId("device-wait-banner").textContent).toContain("Waiting for Laptop (paused)");
    expect(within(rows[1]!).getByTestId("in-flight-meta").textContent).toContain("→ any·on Box·Round 2/5");
    expect(within(rows[2]!).getByTestId("in-flight-meta").textContent).toContain("→ Anywhere·Round 0");
    expect(screen.getByRole("region", { name: "In flight" }).textContent).toContain("In flight3 tasks");
    await userEvent.click(within(rows[2]!).getByRole("button", { name: "⏹ Stop" }));
    expect(backend.callsOf("tasks:cancelContinuous")).toEqual([{ taskId: "t3" }]);
    expect(toast.success).toHaveBeenCalledWith("Continuous task stopped");
  });

  it("launches a template on the preferred live computer and opens its mission", async () => {
    backend.answer("teamTemplates:list", [{ id: "squad", name: "Feature squad", emoji: "🚀", blurb: "Build it" }]);
    backend.reply("teamTemplates:launch", { templateName: "Feature squad", parentId: "p1" });
    page();
    await userEvent.click(screen.getByRole("button", { name: /Feature squad/ }));
    expect(backend.callsOf("teamTemplates:launch")).toEqual([
      { templateId: "squad", title: `Feature squad: ${new Date().toLocaleDateString()}`, targetDeviceId: "laptop" },
    ]);
    expect(toast.success).toHaveBeenCalledWith("Launched Feature squad");
    expect(nav.openTask).toHaveBeenCalledWith("p1");
  });
});

describe("the approvals beside the work", () => {
  const pending = { _id: "ap1", title: "Deploy to production", status: "pending", taskId: "t9", description: "Ship v2" };

  it.each([
    ["Approve", "approvals:approve", { id: "ap1" }, "Approved"],
    ["Reject", "approvals:respond", { id: "ap1", status: "rejected" }, "Rejected"],
  ])("%s sends the decision and says so", async (button, name, args, done) => {
    backend.answer("approvals:listPending", [pending]);
    page();
    const item = screen.getByTestId("device-approval");
    expect(item.textContent).toContain("🛑 Deploy to productionShip v2");
    await userEvent.click(within(item).getByRole("button", { name: button }));
    expect(backend.callsOf(name)).toEqual([args]);
    expect(toasts.successes()).toEqual([done]);
  });

  it("a refused approval toasts the service's words", async () => {
    backend.answer("approvals:listPending", [pending]);
    backend.failNext("approvals:approve", "Only the owner can approve deploys");
    page();
    await userEvent.click(within(screen.getByTestId("device-approval")).getByRole("button", { name: "Approve" }));
    expect(toasts.errors()).toEqual(["Failed: Only the owner can approve deploys"]);
    expect(toasts.successes()).toEqual([]);
  });
});
