import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { titleBarLabel } from "../nav";
import { runTitleBarInstall, type InstallDeps, type UpdateState } from "./updateState";
import type { UpdateCheckResult } from "./updates";

type Invoke = (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;

function enterDesktop(invoke: Invoke) {
  vi.resetModules();
  (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__ = { invoke, transformCallback: () => 1 };
}

afterEach(() => {
  cleanup();
  delete (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function deps(check: UpdateCheckResult, install: InstallDeps["installUpdate"] = async () => {}) {
  const states: UpdateState[] = [];
  const said: string[] = [];
  const d: InstallDeps = {
    checkForUpdate: async () => check,
    installUpdate: install,
    openInstallerDownload: () => said.push("open download"),
    setState: (s) => states.push(s),
    notify: {
      alreadyCurrent: (c) => said.push(`already ${c}`),
      downloadOnly: (v) => said.push(`download ${v}`),
      installed: (v) => said.push(`installed ${v}`),
      failed: (m) => said.push(`failed ${m}`),
    },
  };
  return { d, states, said };
}

describe("title bar install", () => {
  const found = { rid: 1, currentVersion: "0.7.72", version: "0.7.73", date: "", body: "", rawJson: null };
  const available: UpdateState = { kind: "available", current: "0.7.72", latest: "0.7.73", update: found };

  it("installs a kept package, reporting progress, then waits for a restart", async () => {
    const { d, states, said } = deps({ current: "0.7.72", available: null, update: null }, async (_u, onProgress) => {
      onProgress(40);
      onProgress(null);
    });
    await runTitleBarInstall(available, found, d);
    expect(states).toEqual([
      { kind: "downloading", current: "0.7.72", latest: "0.7.73", percent: 0 },
      { kind: "downloading", current: "0.7.72", latest: "0.7.73", percent: 40 },
      { kind: "downloading", current: "0.7.72", latest: "0.7.73", percent: null },
      { kind: "ready", current: "0.7.72", latest: "0.7.73" },
    ]);
    expect(said).toEqual(["installed 0.7.73"]);
  });

  it.each([
    ["nothing newer now", { current: "0.7.73", available: null, update: null }, ["already 0.7.73"], "idle"],
    ["known only from the feed", { current: "0.7.72", available: "0.7.80", update: null }, ["download 0.7.80", "open download"], "error"],
  ] as const)("without a kept package: %s", async (_name, check, wantSaid, wantKind) => {
    const { d, states, said } = deps(check);
    await runTitleBarInstall({ kind: "available", current: "0.7.72", latest: "0.7.80", update: null }, null, d);
    expect(said).toEqual(wantSaid);
    expect(states.at(-1)?.kind).toBe(wantKind);
  });

  it("a failed install shows its message and offers the download", async () => {
    const { d, states, said } = deps({ current: "0.7.72", available: null, update: null }, async () => {
      throw "signature check failed";
    });
    await runTitleBarInstall(available, found, d);
    expect(states.at(-1)).toEqual({ kind: "error", current: "0.7.72", message: "signature check failed" });
    expect(said).toEqual(["failed signature check failed"]);
  });

  it.each([
    ["an error's message", new Error("disk full"), "disk full"],
    ["a message on a plain object", { message: "feed unreachable" }, "feed unreachable"],
    ["a command's text", "signature check failed", "signature check failed"],
    ["an error without a message", new Error(""), "Update failed"],
    ["an empty text", "", "Update failed"],
    ["nothing at all", undefined, "Update failed"],
  ])("a failure names %s", async (_name, thrown, shown) => {
    const { d, states } = deps({ current: "0.7.72", available: null, update: null }, async () => {
      throw thrown;
    });
    await runTitleBarInstall(available, found, d);
    expect(states.at(-1)).toEqual({ kind: "error", current: "0.7.72", message: shown });
  });

  it("labels known tabs and shows other ids as they are", () => {
    expect(titleBarLabel("dashboard")).toBe("Tasks");
    expect(titleBarLabel("costs")).toBe("costs");
  });
});

describe("update toasts", () => {
  it("checks 8 s after mount and then every 30 minutes, and not outside the desktop", async () => {
    vi.useFakeTimers();
    const calls: string[] = [];
    enterDesktop(async (cmd) => {
      calls.push(cmd);
      if (cmd === "plugin:app|version") return "0.7.72";
      return null;
    });
    vi.spyOn(globalThis, "fetch").mockResolvedValue(new Response("{}", { status: 404 }));
    const { UpdateToasts } = await import("./UpdateToasts");
    render(<UpdateToasts />);
    await act(() => vi.advanceTimersByTimeAsync(7_999));
    expect(calls).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(calls).toEqual(["plugin:app|version", "plugin:updater|check"]);
    await act(() => vi.advanceTimersByTimeAsync(1_800_000));
    expect(calls.filter((c) => c === "plugin:updater|check")).toHaveLength(2);
  });
});

describe("coding-tool sign-in strip", () => {
  it("opens a terminal through cli_login, and copies the command when that fails", async () => {
    const calls: unknown[] = [];
    let fail = false;
    enterDesktop(async (cmd, args) => {
      calls.push([cmd, args]);
      if (fail) throw "No terminal found (tried wt/powershell/cmd). Falling back to clipboard.";
      return "Opened xterm — running `claude auth login`";
    });
    vi.spyOn(globalThis, "fetch").mockRejectedValue(new TypeError("offline"));
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    const { CliSignInBanner } = await import("./CliSignInBanner");
    const strip = (checkedAt: number) => (
      <CliSignInBanner cliAuthStatus={{ claude: false, checkedAt }} executorAlive executorClientId="desktop-box-1" parallelEngines={["cli"]} />
    );
    const { rerender } = render(strip(1));
    expect(screen.getByTestId("cli-signin-banner").textContent).toContain("Claude Code needs login on desktop-box-1");
    await act(async () => fireEvent.click(screen.getByText("Sign in to Claude Code")));
    expect(calls).toEqual([["cli_login", { backend: "claude", command: "claude auth login" }]]);
    fail = true;
    await act(async () => fireEvent.click(screen.getByText("Sign in to Claude Code")));
    expect(writeText).toHaveBeenCalledWith("claude auth login");
    fireEvent.click(screen.getByLabelText("Dismiss banner"));
    expect(screen.queryByTestId("cli-signin-banner")).toBeNull();
    // A dismissal lasts for one auth check: the next one shows the strip again.
    rerender(strip(1));
    expect(screen.queryByTestId("cli-signin-banner")).toBeNull();
    rerender(strip(2));
    expect(screen.getByTestId("cli-signin-banner").textContent).toContain("Claude Code needs login on desktop-box-1");
  });
});
