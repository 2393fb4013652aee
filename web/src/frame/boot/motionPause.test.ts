import { afterEach, describe, expect, it, vi } from "vitest";
import { installMotionPause, UNFOCUSED_PAUSE_MS } from "./motionPause";

// The window as the page sees it: shown or hidden, focused or not.
function windowState() {
  const state = { hidden: false, focused: true };
  vi.spyOn(document, "visibilityState", "get").mockImplementation(() => (state.hidden ? "hidden" : "visible"));
  vi.spyOn(document, "hasFocus").mockImplementation(() => state.focused);
  return {
    hide: (hidden: boolean) => {
      state.hidden = hidden;
      document.dispatchEvent(new Event("visibilitychange"));
    },
    focus: (focused: boolean) => {
      state.focused = focused;
      window.dispatchEvent(new Event(focused ? "focus" : "blur"));
    },
  };
}

const paused = () => document.documentElement.getAttribute("data-motion") === "paused";

describe("installMotionPause", () => {
  let stop: (() => void) | undefined;
  afterEach(() => {
    stop?.();
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it("pauses at once when the window is hidden or minimised and moves again when it shows", () => {
    const w = windowState();
    stop = installMotionPause();
    expect(paused()).toBe(false);
    w.hide(true);
    expect(paused()).toBe(true);
    w.hide(false);
    expect(paused()).toBe(false);
  });

  it("pauses after a minute out of focus, not before, and a return of focus within it keeps moving", () => {
    vi.useFakeTimers();
    const w = windowState();
    stop = installMotionPause();
    w.focus(false);
    vi.advanceTimersByTime(UNFOCUSED_PAUSE_MS - 1);
    expect(paused()).toBe(false);
    w.focus(true);
    vi.advanceTimersByTime(2 * UNFOCUSED_PAUSE_MS);
    expect(paused()).toBe(false);
    w.focus(false);
    vi.advanceTimersByTime(UNFOCUSED_PAUSE_MS);
    expect(paused()).toBe(true);
    w.focus(true);
    expect(paused()).toBe(false);
  });

  it("a window shown again without focus moves for a minute, and a page that starts out of focus waits too", () => {
    vi.useFakeTimers();
    const w = windowState();
    w.focus(false);
    stop = installMotionPause();
    expect(paused()).toBe(false);
    w.hide(true);
    w.hide(false);
    expect(paused()).toBe(false);
    vi.advanceTimersByTime(UNFOCUSED_PAUSE_MS);
    expect(paused()).toBe(true);
  });

  it("stops following and leaves the page moving", () => {
    const w = windowState();
    installMotionPause()();
    w.hide(true);
    expect(paused()).toBe(false);
  });
});
