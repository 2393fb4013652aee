import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type * as PreviewPageModule from "./PreviewPage";

// The preview page inside the desktop shell: the page goes to the shell,
// which answers an address of its own origin for the frame; the address is
// freed when the page changes or goes; a new tab is a page window.

type Call = { cmd: string; args: Record<string, unknown> };

let calls: Call[] = [];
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
  };
  vi.resetModules();
  ({ PreviewPage } = await import("./PreviewPage"));
}, 60_000);

afterEach(() => {
  cleanup();
  calls = [];
  answer = () => null;
});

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
  it("frames the shell's address for the page, sandboxed, and frees it when the page changes and when it goes", async () => {
    const calls = shell();
    const view = render(<PreviewPage title="Launch" html="<p>one</p>" runsScripts height="300px" />);
    const frame = () => screen.getByTitle("preview");
    await waitFor(() => expect(frame().getAttribute("src")).toBe(made(1)));
    expect(frame().getAttribute("sandbox")).toBe("allow-scripts");
    expect(frame().hasAttribute("srcdoc")).toBe(false);

    view.rerender(<PreviewPage title="Launch" html="<p>two</p>" runsScripts={false} height="300px" />);
    await waitFor(() => expect(frame().getAttribute("src")).toBe(made(2)));
    expect(frame().getAttribute("sandbox")).toBe("");
    view.unmount();
    await waitFor(() => expect(calls.filter((c) => c.cmd === "plugin:isolated_page|release")).toHaveLength(2));

    expect(calls).toEqual([
      { cmd: "plugin:isolated_page|create", args: { html: "<p>one</p>", title: "Launch", scripts: true } },
      { cmd: "plugin:isolated_page|release", args: { url: made(1) } },
      { cmd: "plugin:isolated_page|create", args: { html: "<p>two</p>", title: "Launch", scripts: false } },
      { cmd: "plugin:isolated_page|release", args: { url: made(2) } },
    ]);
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
    expect(screen.queryByTitle("preview")).toBeNull();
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
