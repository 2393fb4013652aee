import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AgentStatusDot } from "./AgentStatusDot";
import { PULSE_STEP_MS } from "./pulseStep";

const steps = () => screen.getAllByTestId("status-dot").map((d) => d.dataset.pulseStep ?? "none");
const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  document.documentElement.removeAttribute("data-motion");
});

describe("stepped pulse", () => {
  it("steps every pulsing dot together through the beat, leaves a still dot alone, and stops its clock with the last dot", () => {
    const { rerender, unmount } = render(
      <>
        <AgentStatusDot status="busy" />
        <AgentStatusDot status="offline" />
      </>,
    );
    expect(steps()).toEqual(["0", "none"]);
    advance(PULSE_STEP_MS);
    // A dot that starts pulsing later joins the beat where it stands.
    rerender(
      <>
        <AgentStatusDot status="busy" />
        <AgentStatusDot status="online" />
      </>,
    );
    expect(steps()).toEqual(["1", "1"]);
    const seen = [];
    for (let i = 0; i < 4; i++) {
      advance(PULSE_STEP_MS);
      seen.push(steps().join());
    }
    expect(seen).toEqual(["2,2", "3,3", "0,0", "1,1"]);
    // Offline again: it stands still, unmarked, while the other goes on.
    rerender(
      <>
        <AgentStatusDot status="busy" />
        <AgentStatusDot status="offline" />
      </>,
    );
    advance(PULSE_STEP_MS);
    expect(steps()).toEqual(["2", "none"]);
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("holds its step while the page's motion rests", () => {
    render(<AgentStatusDot status="busy" />);
    const start = steps()[0];
    document.documentElement.setAttribute("data-motion", "paused");
    advance(PULSE_STEP_MS * 5);
    expect(steps()).toEqual([start]);
    document.documentElement.removeAttribute("data-motion");
    advance(PULSE_STEP_MS);
    expect(steps()).toEqual([String((Number(start) + 1) % 4)]);
  });
});
