import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { backend } from "../../../test/backendMock";
import { statusLine } from "../../../test/statusLine";
import { toasts } from "../../../test/toastMock";
import SettingsPage from "../settings/SettingsPage";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);
vi.mock("sonner", async () => (await import("../../../test/toastMock")).sonnerMock);
vi.mock("../common/detectBackends", () => ({ detectBackendsCached: async () => null }));
vi.mock("../../../frame/desktop/executorHealth", () => ({ getLastHealth: () => null, checkLocalExecutor: async () => ({ clientId: "laptop-1" }) }));

const SECRET = "nw-exec-SECRET-42";
const seeded = { executorSecret: SECRET, tokenMaxEnabled: true, tokenMaxBackends: ["cli"] };

vi.setConfig({ testTimeout: 30_000 });
beforeAll(async () => {
  await import("./ExecutionPanel");
}, 120_000);

beforeEach(() => {
  backend.reset();
  toasts.reset();
  window.sessionStorage.clear();
  backend.answer("settings:getExecutionConfig", seeded);
  backend.answer("settings:getExecutorHealth", { activeMode: "none", executorAlive: false });
  backend.answer("devices:listConnected", [
    { clientId: "laptop-1", label: "Laptop", status: "free", connected: true, isPreferred: true, platform: "linux" },
    { clientId: "box", label: "Box", status: "busy", connected: false },
  ]);
});

async function openTab() {
  window.history.replaceState(null, "", "/settings/execution");
  render(<SettingsPage />);
  await screen.findByRole("heading", { name: "Connect Local Executor" }, { timeout: 10_000 });
}

const toggle = (name: string) => screen.getByRole("switch", { name });

describe("the race and Token Max", () => {
  it("a failed race switch sets both switches back", async () => {
    await openTab();
    backend.reject("settings:updateExecutionConfig", "Locked by policy");
    await userEvent.click(toggle("Enable Parallel Execution"));
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([{ parallelEnginesEnabled: true, tokenMaxEnabled: false }]);
    await screen.findByText("Locked by policy");
    expect(toggle("Enable Parallel Execution").getAttribute("aria-checked")).toBe("false");
    expect(toggle("Enable Token Max routing").getAttribute("aria-checked")).toBe("true");
  });

  it("a failed Token Max switch empties the pool it had just filled and turns the race back on", async () => {
    backend.answer("settings:getExecutionConfig", { parallelEnginesEnabled: true, tokenMaxEnabled: true, tokenMaxBackends: ["cli"] });
    await openTab();
    backend.reply("settings:updateExecutionConfig", null);
    const pool = within(screen.getByRole("group", { name: "Token Max" }));
    await userEvent.click(pool.getByRole("checkbox", { name: /^Claude Code Anthropic/ }));
    await userEvent.click(toggle("Enable Token Max routing"));
    backend.reject("settings:updateExecutionConfig", "Rotation unavailable");
    await userEvent.click(toggle("Enable Token Max routing"));
    await screen.findByText("Rotation unavailable");
    expect(toggle("Enable Token Max routing").getAttribute("aria-checked")).toBe("false");
    expect(toggle("Enable Parallel Execution").getAttribute("aria-checked")).toBe("true");
    // The pool is empty again: the next Token Max switch fills it once more.
    backend.reply("settings:updateExecutionConfig", null);
    await userEvent.click(toggle("Enable Token Max routing"));
    const sent = backend.callsOf("settings:updateExecutionConfig");
    const filled = { tokenMaxEnabled: true, tokenMaxBackends: ["cli", "codex", "gemini"], parallelEnginesEnabled: false };
    expect(sent).toEqual([{ tokenMaxBackends: [] }, { tokenMaxEnabled: false }, filled, filled]);
    expect(await statusLine("Token Max enabled with default pool (Claude Code · Codex · Gemini) — Parallel Multi-Engine disabled (mutually exclusive)")).toBe(
      "success",
    );
  });
});

describe("policies and full access", () => {
  it("'Require plan approvals' on turns full access off without calling setFullAutonomyDefault", async () => {
    backend.answer("settings:getExecutionConfig", { ...seeded, fullAutonomyDefault: true });
    await openTab();
    expect(toggle("Full access — never ask for permission").getAttribute("aria-checked")).toBe("true");
    backend.reply("settings:updateExecutionConfig", null);
    await userEvent.click(toggle("Require plan approvals"));
    expect(toggle("Full access — never ask for permission").getAttribute("aria-checked")).toBe("false");
    expect(backend.callsOf("settings:updateExecutionConfig")).toEqual([{ policyRequireApprovals: true }]);
    expect(backend.callsOf("settings:setFullAutonomyDefault")).toEqual([]);
    expect(await statusLine("Require plan approvals on")).toBe("success");
  });

  it("a refused full-access flip is set back with the service's message", async () => {
    await openTab();
    backend.reject("settings:setFullAutonomyDefault", "Not authorized: owner or admin role required");
    await userEvent.click(toggle("Full access — never ask for permission"));
    await screen.findByText("Not authorized: owner or admin role required");
    expect(toggle("Full access — never ask for permission").getAttribute("aria-checked")).toBe("false");
    expect(backend.callsOf("settings:setFullAutonomyDefault")).toEqual([{ enabled: true }]);
  });
});

it("an unknown detection dims no Token Max backend", async () => {
  await openTab();
  const pool = within(screen.getByRole("group", { name: "Token Max" }));
  expect(pool.queryByText("Not detected")).toBeNull();
  expect(document.querySelectorAll('.exec-engine[data-dimmed="true"]')).toHaveLength(0);
});

describe("the executor guide", () => {
  it("never shows the secret; the run Copy puts the command with it on the clipboard and reads Copied! after the write", async () => {
    const writes: string[] = [];
    let resolveWrite: () => void = () => undefined;
    Object.defineProperty(navigator, "clipboard", {
      configurable: true,
      value: {
        writeText: (t: string) =>
          new Promise<void>((r) => {
            writes.push(t);
            resolveWrite = r;
          }),
      },
    });
    await openTab();
    const run = screen.getByTestId("run-command");
    expect(run.textContent).toBe("EXECUTOR_SECRET=•••••••• npm run executor");
    const copyButtons = screen.getAllByRole("button", { name: "Copy" });
    const runCopy = copyButtons[copyButtons.length - 1]!;
    await userEvent.click(runCopy);
    expect(writes).toEqual([`EXECUTOR_SECRET=${SECRET} npm run executor`]);
    expect(screen.queryByText("Copied!")).toBeNull();
    await act(async () => resolveWrite());
    expect(await screen.findByRole("button", { name: "Copied!" })).toBe(runCopy);
    expect(document.body.textContent).not.toContain(SECRET);
  });

  it("a connected executor shows the client and the last ping; the banner names the mode", async () => {
    const now = Date.now();
    backend.answer("settings:getExecutorHealth", {
      activeMode: "local_executor",
      executorAlive: true,
      executorClientId: "laptop-1",
      executorLastPoll: now - 1600,
    });
    // The age is worked out as the guide is drawn; a slow render must not change it.
    const clock = vi.spyOn(Date, "now").mockReturnValue(now);
    await openTab();
    clock.mockRestore();
    const guide = within(screen.getByRole("region", { name: "Connect Local Executor" }));
    expect(guide.getByText("Connected").dataset.tone).toBe("green");
    expect(guide.getByText(/^Client:/).textContent).toBe("Client: laptop-1 · Last ping: 2s ago");
    expect(screen.getByTestId("execution-mode-banner").textContent).toContain("Local Executor Connected");
  });
});

describe("computers", () => {
  it("marks this computer from the health check, reads a disconnected busy machine as Offline, and renames trimmed", async () => {
    await openTab();
    const laptop = await screen.findByRole("listitem", { name: "Laptop" });
    await within(laptop).findByText("This computer");
    const box = screen.getByRole("listitem", { name: "Box" });
    expect(
      within(box)
        .getAllByText(/^(Offline|Paused|Busy|Free)\b/)
        .map((s) => s.textContent),
    ).toEqual(["Offline"]);
    expect(within(box).queryByText("This computer")).toBeNull();
    backend.reply("devices:renameDevice", null);
    await userEvent.click(within(laptop).getByTitle("Click to rename"));
    const field = within(laptop).getByLabelText("Computer name");
    await userEvent.clear(field);
    await userEvent.type(field, "   {Enter}");
    expect(backend.callsOf("devices:renameDevice")).toEqual([]);
    await userEvent.type(field, "  Studio  {Enter}");
    expect(backend.callsOf("devices:renameDevice")).toEqual([{ clientId: "laptop-1", label: "Studio" }]);
  });

  it.each([
    ["Save defaults", "devices:setExecutionDefaults", "Defaults are locked"],
    ["Set as default", "devices:setPreferredDevice", "Only admins choose the default"],
    ["Pause", "devices:togglePause", "The computer is running a task"],
  ])("%s: a refusal toasts the service's words and nothing else", async (button, call, words) => {
    await openTab();
    const box = await screen.findByRole("listitem", { name: "Box" });
    backend.failNext(call, words);
    await userEvent.click(within(box).getByRole("button", { name: button }));
    await act(async () => {});
    expect(backend.callsOf(call)).toHaveLength(1);
    expect(toasts.all()).toEqual([{ kind: "error", text: words }]);
  });
});

it("task routing: a fresh organisation is Simple with Codex / GPT-5.6 Sol, and Pipeline sends the eight fields", async () => {
  await openTab();
  const routing = within(screen.getByRole("region", { name: "How tasks run" }));
  expect((routing.getByLabelText("CLI") as HTMLSelectElement).value).toBe("codex");
  expect((routing.getByLabelText("Model") as HTMLSelectElement).value).toBe("gpt-5.6-sol");
  backend.reply("settings:updateExecutionConfig", null);
  await userEvent.click(routing.getByRole("button", { name: "Pipeline" }));
  const [sent] = backend.callsOf("settings:updateExecutionConfig") as Record<string, unknown>[];
  expect(Object.keys(sent!).sort()).toEqual([
    "defaultExecutionBackend",
    "defaultImplementBackend",
    "defaultImplementModel",
    "defaultOrchestration",
    "defaultPlanBackend",
    "defaultPlanModel",
    "defaultVerifyBackend",
    "defaultVerifyModel",
  ]);
  expect(sent!.defaultExecutionBackend).toBe(sent!.defaultImplementBackend);
  expect(routing.getByRole("button", { name: "Pipeline" }).getAttribute("aria-pressed")).toBe("true");
  expect(routing.queryByTestId("routing-simple")).toBeNull();
  const phases = within(routing.getByTestId("routing-pipeline")).getAllByRole("group", { name: /^\d\. / });
  expect(phases.map((p) => p.getAttribute("aria-label"))).toEqual(["1. Plan", "2. Implement", "3. Verify / review"]);
  expect(await statusLine("Task routing saved")).toBe("success");
});
