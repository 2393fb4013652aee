import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type * as PreviewPageModule from "./PreviewPage";

// The preview page inside the desktop shell: the page goes to the shell,
// which answers an address of its own origin and shows it in a view of its
// own over the frame's place; the address is freed when the page changes
// or goes; a new tab is a page window.

type Call = { cmd: string; args: Record<string, unknown> };

let calls: Call[] = [];
let listeners: Array<{ event: string; handler: (e: { event: string; id: number; payload: unknown }) => void }> = [];
let answer: (call: Call) => unknown = () => null;
let PreviewPage: typeof PreviewPageModule.PreviewPage;

// The shell is there before the module loads, as in the window; each test
// gives its own answers.
beforeAll(async () => {
  (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__ = {
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => {
      calls.push({ cmd, args });
      return answer({ cmd, args });
    },
    event: {
      listen: async (event: string, handler: (e: { event: string; id: number; payload: unknown }) => void) => {
        const entry = { event, handler };
        listeners.push(entry);
        return () => (listeners = listeners.filter((l) => l !== entry));
      },
    },
  };
  vi.resetModules();
  ({ PreviewPage } = await import("./PreviewPage"));
}, 60_000);

afterEach(() => {
  cleanup();
  calls = [];
  listeners = [];
  answer = () => null;
});

function shellSays(payload: { url: string; state: string; message: string }) {
  act(() => listeners.filter((l) => l.event === "isolated-page-state").forEach((l) => l.handler({ event: l.event, id: 1, payload })));
}

afterAll(() => {
  delete (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__;
});

function enterDesktop(answers: (call: Call) => unknown): Call[] {
  answer = answers;
  return calls;
}

const made = (n: number) => `druvo-isolated://${String(n).padStart(32, "0")}/`;

function shell() {
  let next = 0;
  return enterDesktop(({ cmd }) => (cmd === "plugin:isolated_page|create" ? { url: made(++next) } : null));
}

describe("preview page in the desktop shell", () => {
  it("keeps the place of the shell's view of the page, and frees the page when it changes and when it goes", async () => {
    const calls = shell();
    const view = render(<PreviewPage title="Launch" html="<p>one</p>" runsScripts height="300px" />);
    const frame = () => screen.getByTestId("isolated-page-frame");
    await waitFor(() => expect(frame().getAttribute("data-page-url")).toBe(made(1)));
    // The page is never framed in the app's own document.
    expect(screen.queryByTitle("preview")).toBeNull();
    const placed = (url: string) => calls.filter((c) => c.cmd === "plugin:isolated_page|place" && c.args.url === url);
    await waitFor(() => expect(placed(made(1))).not.toHaveLength(0));
    // Out of sight here (jsdom lays nothing out): no size, not shown.
    expect(placed(made(1))[0].args).toEqual({ url: made(1), x: 0, y: 0, width: 0, height: 0, visible: false });

    view.rerender(<PreviewPage title="Launch" html="<p>two</p>" runsScripts={false} height="300px" />);
    await waitFor(() => expect(frame().getAttribute("data-page-url")).toBe(made(2)));
    view.unmount();
    await waitFor(() => expect(calls.filter((c) => c.cmd === "plugin:isolated_page|release")).toHaveLength(2));

    expect(calls.filter((c) => c.cmd !== "plugin:isolated_page|place" && c.cmd !== "plugin:event|listen")).toEqual([
      { cmd: "plugin:isolated_page|create", args: { html: "<p>one</p>", title: "Launch", scripts: true } },
      { cmd: "plugin:isolated_page|release", args: { url: made(1) } },
      { cmd: "plugin:isolated_page|create", args: { html: "<p>two</p>", title: "Launch", scripts: false } },
      { cmd: "plugin:isolated_page|release", args: { url: made(2) } },
    ]);
  });

  it("makes the page anew on Refresh", async () => {
    const calls = shell();
    render(<PreviewPage title="Launch" html="<p>one</p>" runsScripts height="300px" />);
    await waitFor(() => expect(screen.getByTestId("isolated-page-frame").getAttribute("data-page-url")).toBe(made(1)));
    fireEvent.click(screen.getByRole("button", { name: "Refresh" }));
    await waitFor(() => expect(screen.getByTestId("isolated-page-frame").getAttribute("data-page-url")).toBe(made(2)));
    expect(calls).toContainEqual({ cmd: "plugin:isolated_page|release", args: { url: made(1) } });
  });

  it("says in the frame's place what the shell says of its page, with a way to stop one that does not respond", async () => {
    const calls = shell();
    render(<PreviewPage title="Launch" html="<p>one</p>" runsScripts height="300px" />);
    await waitFor(() => expect(listeners.some((l) => l.event === "isolated-page-state")).toBe(true));
    shellSays({ url: made(9), state: "not-responding", message: "another page's" });
    expect(screen.queryByRole("alert")).toBeNull();
    shellSays({ url: made(1), state: "not-responding", message: "This page isn't responding." });
    expect(screen.getByRole("alert").textContent).toContain("This page isn't responding.");
    fireEvent.click(screen.getByRole("button", { name: "Stop page" }));
    await waitFor(() => expect(calls).toContainEqual({ cmd: "plugin:isolated_page|stop", args: { url: made(1) } }));
    shellSays({ url: made(1), state: "ended", message: "This page was stopped." });
    expect(screen.getByRole("alert").textContent).toBe("This page was stopped.");
    expect(screen.queryByRole("button", { name: "Stop page" })).toBeNull();
    shellSays({ url: made(1), state: "running", message: "" });
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("frees a page whose address arrives after the preview has gone", async () => {
    let answerCreate: (value: unknown) => void = () => {};
    const calls = enterDesktop(({ cmd }) => (cmd === "plugin:isolated_page|create" ? new Promise((r) => (answerCreate = r)) : null));
    const view = render(<PreviewPage title="Launch" html="<p>one</p>" runsScripts height="300px" />);
    await waitFor(() => expect(calls).toHaveLength(1));
    view.unmount();
    await act(async () => answerCreate({ url: made(7) }));
    await waitFor(() => expect(calls.at(-1)).toEqual({ cmd: "plugin:isolated_page|release", args: { url: made(7) } }));
  });

  it("says so in place of the frame when the shell refuses the page", async () => {
    enterDesktop(({ cmd }) => (cmd === "plugin:isolated_page|create" ? Promise.reject("the page is larger than 4 MiB") : null));
    render(<PreviewPage title="Launch" html="<p>big</p>" runsScripts height="300px" />);
    expect((await screen.findByRole("alert")).textContent).toBe("Couldn't show the page here — use Download HTML instead.");
    expect(screen.queryByTestId("isolated-page-frame")).toBeNull();
  });

  it("opens a new tab as a page window of the shell's own", async () => {
    const calls = shell();
    const opened = vi.spyOn(window, "open");
    render(<PreviewPage title="Launch" html="<p>one</p>" runsScripts height="300px" />);
    fireEvent.click(screen.getByRole("button", { name: "Open in new tab" }));
    await waitFor(() => expect(calls.map((c) => c.cmd)).toContain("plugin:isolated_page|open_window"));
    expect(calls.find((c) => c.cmd === "plugin:isolated_page|open_window")!.args).toEqual({ html: "<p>one</p>", title: "Launch", scripts: true });
    expect(opened).not.toHaveBeenCalled();
  });
});
