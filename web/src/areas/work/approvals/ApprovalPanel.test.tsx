import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PageNavProvider, type PageNav } from "../../../frame/nav";
import { backend } from "../../../test/backendMock";
import ApprovalPanel from "./ApprovalPanel";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), info: vi.fn(), loading: vi.fn(() => "toast-1"), message: vi.fn() }));
vi.mock("sonner", () => ({ toast }));
vi.mock("./CodeView", () => ({
  default: ({ code, language }: { code: string; language: string }) => (
    <pre data-testid="code-view" data-language={language}>
      {code}
    </pre>
  ),
}));

const nav: PageNav = { navigate: vi.fn(), openTask: vi.fn(), openAgent: vi.fn(), hireAgent: vi.fn(), newThread: vi.fn(), openFile: vi.fn() };

const deploy = {
  _id: "ap1",
  type: "deploy",
  status: "pending",
  priority: "high",
  title: "Deploy storefront",
  content: "const x = 1;",
  contentType: "code",
  requestedBy: "kavi",
  createdAt: Date.now() - 75_000,
};
const plan = {
  _id: "ap2",
  type: "plan",
  status: "pending",
  priority: "normal",
  title: "Plan it",
  content: "1. A\n2. B\n3. C",
  requestedBy: "system",
  createdAt: Date.now(),
};

const notices: Array<{ title: string; body?: string }> = [];
class FakeNotification {
  static permission: NotificationPermission = "granted";
  static requestPermission = vi.fn(async () => "granted" as NotificationPermission);
  constructor(title: string, options?: { body?: string }) {
    notices.push({ title, body: options?.body });
  }
}

beforeEach(() => {
  backend.reset();
  for (const fn of Object.values(toast)) fn.mockClear();
  notices.length = 0;
  vi.stubGlobal("Notification", FakeNotification);
  backend.answer("approvals:listPending", [deploy, plan]);
  backend.answer("agents:list", [{ _id: "a1", agentId: "kavi", name: "Kavi" }]);
  backend.answer("tasks:list", []);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const page = () =>
  render(
    <PageNavProvider value={nav}>
      <ApprovalPanel />
    </PageNavProvider>,
  );
const open = async (title: string) => {
  fireEvent.click(screen.getAllByTestId("approval-row").find((r) => r.textContent?.includes(title))!);
  return screen.getByTestId("approval-detail");
};

describe("decisions", () => {
  it("a response past 15 s shows the time-out text and keeps the selection", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false });
    backend.reply("approvals:respond", () => new Promise(() => {}));
    page();
    const detail = await open("Deploy storefront");
    fireEvent.change(within(detail).getByRole("textbox", { name: "Note" }), { target: { value: "careful" } });
    fireEvent.click(within(detail).getByRole("button", { name: "Approve" }));
    expect(toast.loading).toHaveBeenCalledWith("Processing approved...");
    expect(within(detail).getByRole("button", { name: "Processing..." })).toHaveProperty("disabled", true);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(15_000);
    });
    expect(toast.error).toHaveBeenCalledWith("Action failed: Request timed out — check your connection and try again", { id: "toast-1" });
    expect(backend.callsOf("approvals:respond")).toEqual([{ id: "ap1", status: "approved", responseNote: "careful" }]);
    const still = screen.getByTestId("approval-detail");
    expect((within(still).getByRole("textbox", { name: "Note" }) as HTMLInputElement).value).toBe("careful");
    expect(within(still).getByRole("button", { name: "Approve" })).toHaveProperty("disabled", false);
  });

  it("'r' in the note types; Ctrl+R and Meta+R decide nothing; 'a' approves with the note as typed", async () => {
    page();
    const detail = await open("Deploy storefront");
    const note = within(detail).getByRole("textbox", { name: "Note" });
    await userEvent.type(note, "run r");
    expect((note as HTMLInputElement).value).toBe("run r");
    note.blur();
    await userEvent.keyboard("{Control>}r{/Control}{Meta>}r{/Meta}{Alt>}a{/Alt}");
    expect(backend.callsOf("approvals:respond")).toEqual([]);
    await userEvent.keyboard("a");
    expect(backend.callsOf("approvals:respond")).toEqual([{ id: "ap1", status: "approved", responseNote: "run r" }]);
    expect(toast.success).toHaveBeenCalledWith("Approved!", { id: "toast-1" });
    expect(screen.queryByTestId("approval-detail")).toBeNull();
  });

  it("'a' on a plan sends the note as typed, without a step summary; the step buttons compose it", async () => {
    page();
    let detail = await open("Plan it");
    fireEvent.click(within(detail).getByRole("checkbox", { name: "Step 2" }));
    expect(within(detail).getByTestId("steps-count").textContent).toBe("2 of 3 steps selected");
    await userEvent.keyboard("a");
    expect(backend.callsOf("approvals:respond")).toEqual([{ id: "ap2", status: "approved" }]);

    detail = await open("Plan it");
    fireEvent.click(within(detail).getByRole("button", { name: "Deselect All" }));
    expect(within(detail).getByRole("button", { name: "Approve Selected (0/3)" })).toHaveProperty("disabled", true);
    await userEvent.click(within(detail).getByRole("button", { name: "Approve All" }));
    expect(backend.callsOf("approvals:respond").at(-1)).toEqual({ id: "ap2", status: "approved", responseNote: "Approved steps: 1, 2, 3" });
  });

  it("a refused decision puts the service's words in place of the processing toast and keeps the request open", async () => {
    backend.failNext("approvals:respond", "Deploys are frozen until Monday");
    page();
    const detail = await open("Deploy storefront");
    await userEvent.click(within(detail).getByRole("button", { name: "Reject" }));
    expect(toast.error).toHaveBeenCalledWith("Action failed: Deploys are frozen until Monday", { id: "toast-1" });
    expect(toast.success).not.toHaveBeenCalled();
    expect(backend.callsOf("approvals:respond")).toEqual([{ id: "ap1", status: "rejected" }]);
    expect(within(screen.getByTestId("approval-detail")).getByRole("button", { name: "Reject" })).toHaveProperty("disabled", false);
  });

  it("an answer that was already handled says so and clears the selection", async () => {
    backend.reply("approvals:respond", { alreadyHandled: true });
    page();
    const detail = await open("Deploy storefront");
    await userEvent.click(within(detail).getByRole("button", { name: "Reject" }));
    expect(toast.info).toHaveBeenCalledWith("Already handled", { id: "toast-1" });
    expect(screen.queryByTestId("approval-detail")).toBeNull();
  });

  it("shows who waits and for how long, and the code in its frame", async () => {
    // Only the clock is fixed: the page's own timers run as usual.
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(1_800_000_000_000);
    backend.answer("approvals:listPending", [{ ...deploy, createdAt: 1_800_000_000_000 - 75_000 }]);
    page();
    const detail = await open("Deploy storefront");
    expect(within(detail).getByTestId("waiting-timer").textContent).toBe("Kavi is waiting for your responseWaiting for 1m 15s");
    expect((await within(detail).findByTestId("code-view")).dataset.language).toBe("typescript");
    fireEvent.keyDown(document, { key: "f" });
    expect(screen.getByRole("dialog", { name: "Deploy storefront" })).toHaveProperty("tagName", "DIV");
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

describe("notifications", () => {
  it("raises one for the first list, none when the count falls, one when it grows", () => {
    backend.answer("approvals:listPending", [deploy, plan, { ...plan, _id: "ap3", title: "Third" }]);
    page();
    expect(notices).toEqual([{ title: "Druvo: Approval Required", body: "Deploy storefront" }]);
    act(() => backend.answer("approvals:listPending", [deploy, plan]));
    expect(notices).toHaveLength(1);
    act(() => backend.answer("approvals:listPending", [{ ...plan, _id: "ap4", title: "Newest" }, deploy, plan]));
    expect(notices.at(-1)).toEqual({ title: "Druvo: Approval Required", body: "Newest" });
    expect(notices).toHaveLength(2);
  });

  it("offers to enable them while not granted, and raises none then", async () => {
    FakeNotification.permission = "default";
    try {
      page();
      expect(notices).toEqual([]);
      await userEvent.click(screen.getByRole("button", { name: "Enable Notifications" }));
      expect(FakeNotification.requestPermission).toHaveBeenCalled();
      expect(screen.queryByRole("button", { name: "Enable Notifications" })).toBeNull();
    } finally {
      FakeNotification.permission = "granted";
    }
  });
});
