import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { commandRefusals, unknownCommandText } from "../../../frame/desktop";
import { backend } from "../../../test/backendMock";
import { SuperagentPanel } from "./SuperagentPanel";

vi.mock("../../../frame/backend/hooks", async () => (await import("../../../test/backendMock")).backendHooks);

// A recorded desktop shell: commands answer from a table (a function may
// hold its answer back), events are delivered by the test.

type Answer = unknown | ((args: unknown) => unknown);
type Shell = { __DRUVO_INTERNALS__?: unknown };

const thisShell = {
  superagent_status: {
    installed: false,
    version: null,
    install_path: "/home/u/.druvo-superagent",
    binary_path: null,
    supported_os: false,
    install_incomplete: false,
  },
};
// The refusals are the native side's own texts.
const refusals: Record<string, string> = commandRefusals;

function recordedShell(answers: Record<string, Answer>) {
  const calls: Array<{ cmd: string; args: unknown }> = [];
  const handlers = new Map<string, Array<(e: { payload: unknown }) => void>>();
  const invoke = async (cmd: string, args: unknown) => {
    calls.push({ cmd, args });
    if (cmd in answers) {
      const a = answers[cmd];
      return typeof a === "function" ? (a as (x: unknown) => unknown)(args) : a;
    }
    throw refusals[cmd] ?? unknownCommandText(cmd);
  };
  const listen = async (event: string, handler: (e: { payload: unknown }) => void) => {
    handlers.set(event, [...(handlers.get(event) ?? []), handler]);
    return () =>
      handlers.set(
        event,
        (handlers.get(event) ?? []).filter((h) => h !== handler),
      );
  };
  (window as unknown as Shell).__DRUVO_INTERNALS__ = { invoke, event: { listen } };
  const emit = (event: string, ...payloads: unknown[]) =>
    act(async () => payloads.forEach((payload) => (handlers.get(event) ?? []).forEach((h) => h({ payload }))));
  return { calls, emit, commands: () => calls.map((c) => c.cmd) };
}

/** A promise the test settles. */
function held<T = unknown>() {
  let settle!: { resolve(v: T): void; reject(e: unknown): void };
  const promise = new Promise<T>((resolve, reject) => (settle = { resolve, reject }));
  return { promise, ...settle };
}

const flush = () =>
  act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });

beforeEach(() => {
  backend.reset();
  backend.answer("settings:getSuperagentConfig", { enabled: true });
});
afterEach(() => {
  delete (window as unknown as Shell).__DRUVO_INTERNALS__;
  vi.useRealTimers();
});

describe("Duvoviride panel, who sees what", () => {
  it("a member sees only the short note, whatever the mode, and nothing is invoked", async () => {
    const shell = recordedShell(thisShell);
    render(<SuperagentPanel isAdmin={false} />);
    await flush();
    expect(screen.getByTestId("superagent-panel").textContent).toBe("DuvovirideOnly org owners or admins can enable Duvoviride mode.");
    expect(shell.calls).toEqual([]);
  });

  it("in a browser with the mode on, only the note that sends the user to the desktop app", async () => {
    render(<SuperagentPanel isAdmin />);
    expect(screen.getByText(/^Open the Druvo desktop app/).textContent).toBe(
      "Open the Druvo desktop app to install Duvoviride. The web build can toggle the org flag, but the runtime runs locally on each user's machine.",
    );
    expect(screen.queryByText("OS supported")).toBeNull();
  });

  it("with the mode off, the switch waits for the acknowledgement; turning the mode off unticks it again", async () => {
    backend.answer("settings:getSuperagentConfig", { enabled: false });
    backend.reply("settings:setSuperagentEnabled", (args: { enabled: boolean }) => {
      backend.answer("settings:getSuperagentConfig", { enabled: args.enabled });
      return null;
    });
    render(<SuperagentPanel isAdmin />);
    const off = screen.getByRole("switch", { name: "Enable Duvoviride" }) as HTMLButtonElement;
    expect(off.disabled).toBe(true);
    expect(off.parentElement!.title).toBe("Acknowledge the filesystem-access disclosure first");
    fireEvent.click(screen.getByLabelText("I understand and accept the risk for this organization."));
    fireEvent.click(off);
    await screen.findByRole("switch", { name: "Disable Duvoviride" });
    fireEvent.click(screen.getByRole("switch", { name: "Disable Duvoviride" }));
    const again = await screen.findByRole("switch", { name: "Enable Duvoviride" });
    expect((screen.getByLabelText("I understand and accept the risk for this organization.") as HTMLInputElement).checked).toBe(false);
    expect((again as HTMLButtonElement).disabled).toBe(true);
    expect(backend.callsOf("settings:setSuperagentEnabled")).toEqual([{ enabled: true, acknowledgeFilesystemRisk: true }, { enabled: false }]);
  });

  it("a failed switch shows the service's message in the error box", async () => {
    backend.reject("settings:setSuperagentEnabled", "Not authorized: owner or admin role required");
    render(<SuperagentPanel isAdmin />);
    fireEvent.click(screen.getByRole("switch", { name: "Disable Duvoviride" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Not authorized: owner or admin role required");
  });
});

describe("Duvoviride panel with this shell's answers", () => {
  it("an admin with the mode on sees OS supported No and the not-supported note, and only superagent_status is invoked", async () => {
    const shell = recordedShell(thisShell);
    render(<SuperagentPanel isAdmin />);
    await screen.findByText("Duvoviride install requires macOS or Linux. Windows support coming soon.");
    const os = screen.getByText("OS supported").parentElement!;
    expect(within(os).getByText("No").getAttribute("data-tone")).toBe("warn");
    expect(screen.queryByRole("button", { name: "Install Duvoviride" })).toBeNull();
    expect(shell.commands().filter((c) => !c.startsWith("plugin:"))).toEqual(["superagent_status"]);
  });

  it("with the runtime's files present, the actions and tabs show the fixed refusal texts", async () => {
    recordedShell({ superagent_status: { ...thisShell.superagent_status, installed: true, version: "0.9.1", install_incomplete: true } });
    render(<SuperagentPanel isAdmin />);
    const tabBody = await screen.findByRole("tabpanel");
    expect((await within(tabBody).findByText("Duvoviride is not supported on Windows yet")).tagName).toBe("PRE");
    for (const [tab, text] of [
      ["Storage", "Duvoviride storage info is not supported on Windows yet"],
      ["Update", "Duvoviride is not supported on Windows yet"],
      ["Gateway", "Duvoviride is not supported on Windows yet"],
    ]) {
      fireEvent.click(screen.getByRole("tab", { name: tab }));
      await within(screen.getByRole("tabpanel")).findByText(text!);
    }

    fireEvent.click(screen.getByRole("button", { name: "Reinstall / Upgrade" }));
    const failure = await screen.findByRole("alert");
    expect(failure.textContent).toContain("Duvoviride install is not supported on Windows yet");
    expect(within(failure).getByRole("button", { name: "Reset & retry" })).toHaveProperty("disabled", false);
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));

    fireEvent.click(screen.getByRole("button", { name: "Reset & install" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Reset failed: Duvoviride reset is not supported on Windows yet.");

    fireEvent.click(screen.getByRole("button", { name: "Uninstall" }));
    fireEvent.click(screen.getByRole("button", { name: "Yes, uninstall" }));
    await screen.findByText("Duvoviride uninstall is not supported on Windows yet");
    expect(screen.queryByRole("button", { name: "Yes, uninstall" })).toBeNull();
  });
});

describe("Duvoviride install", () => {
  const supported = { superagent_status: { ...thisShell.superagent_status, supported_os: true } };

  it("keeps the last 500 of 501 output lines, and an error event before the install returns stays an error", async () => {
    const install = held();
    const shell = recordedShell({ ...supported, superagent_install: () => install.promise });
    render(<SuperagentPanel isAdmin />);
    fireEvent.click(await screen.findByRole("button", { name: "Install Duvoviride" }));
    expect(screen.getByRole("button", { name: "Installing…" })).toHaveProperty("disabled", true);
    await flush();
    await shell.emit("superagent-install-progress", ...Array.from({ length: 501 }, (_, i) => ({ line: `line ${i + 1}` })));
    fireEvent.click(screen.getByRole("button", { name: "Show full log (500 lines)" }));
    const log = document.querySelector(".superagent-log")!.textContent!.split("\n");
    expect([log.length, log[0], log[499]]).toEqual([500, "line 2", "line 501"]);

    await shell.emit("superagent-status", { status: "error", message: "pip exploded" });
    install.resolve(null);
    await flush();
    const failure = screen.getByRole("alert");
    expect(failure.textContent).toContain("pip exploded");
    expect(within(failure).getByRole("button", { name: "Reset & retry" })).toHaveProperty("disabled", false);
    expect(document.querySelector('.superagent-phases li[data-state="error"]')!.textContent).toBe("✗Downloading runtime");
  });

  it("a reinstall ten minutes after the first install restarts the clock at 0:00 with the first note", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false, toFake: ["setInterval", "clearInterval", "Date"] });
    const installs = [held(), held()];
    let installed = false;
    recordedShell({
      superagent_status: () => ({ ...supported.superagent_status, installed }),
      superagent_install: () => installs[installed ? 1 : 0]!.promise,
    });
    render(<SuperagentPanel isAdmin />);
    await flush();
    fireEvent.click(screen.getByRole("button", { name: "Install Duvoviride" }));
    await flush();
    await act(async () => vi.advanceTimersByTime(10 * 60_000));
    expect(screen.getByTitle("Elapsed since install started").textContent).toBe("10:00 / ~4:00 typical");
    expect(screen.getByText(/^10:00 and counting/).dataset.tone).toBe("bad");

    installed = true;
    installs[0]!.resolve(null);
    await flush();
    expect(screen.queryByTitle("Elapsed since install started")).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Reinstall / Upgrade" }));
    await flush();
    expect(screen.getByRole("button", { name: "Reinstalling…" })).toHaveProperty("disabled", true);
    expect(screen.getByTitle("Elapsed since install started").textContent).toBe("0:00 / ~4:00 typical");
    expect(screen.getByText(/^First install takes 3–5 min/).dataset.tone).toBe("plain");
    installs[1]!.resolve(null);
    await flush();
  });
});
