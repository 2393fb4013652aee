import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const connection = { hasEverConnected: false, isWebSocketConnected: false };
let notify: () => void = () => undefined;

vi.mock("convex/react", async () => {
  const react = await import("react");
  return {
    useConvexConnectionState: () => {
      const [, force] = react.useReducer((n: number) => n + 1, 0);
      react.useEffect(() => {
        notify = force;
      }, []);
      return { ...connection };
    },
  };
});

const { ConnectionGate } = await import("./ConnectionGate");
const { BackendInit } = await import("./BackendInit");

function setConnection(next: Partial<typeof connection>) {
  Object.assign(connection, next);
  act(() => notify());
}

describe("ConnectionGate", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    Object.assign(connection, { hasEverConnected: false, isWebSocketConnected: false });
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  const outage = () => screen.queryByTestId("connection-gate-outage");

  it("shows the outage screen at 12 s without a connection, not before", () => {
    render(<ConnectionGate>app</ConnectionGate>);
    expect(screen.getByText("app")).toBeTruthy();
    act(() => void vi.advanceTimersByTime(11_999));
    expect(outage()).toBeNull();
    act(() => void vi.advanceTimersByTime(1));
    expect(outage()).not.toBeNull();
    expect(screen.queryByText("app")).toBeNull();
  });

  it("gives way to the application when a late connection is made", () => {
    render(<ConnectionGate>app</ConnectionGate>);
    act(() => void vi.advanceTimersByTime(12_000));
    expect(outage()).not.toBeNull();
    act(() => void vi.advanceTimersByTime(8_000));
    setConnection({ hasEverConnected: true, isWebSocketConnected: true });
    expect(outage()).toBeNull();
    expect(screen.getByText("app")).toBeTruthy();
  });

  it("never brings the outage screen back after a first connection", () => {
    render(<ConnectionGate timeoutMs={500}>app</ConnectionGate>);
    setConnection({ hasEverConnected: true, isWebSocketConnected: true });
    setConnection({ isWebSocketConnected: false });
    act(() => void vi.advanceTimersByTime(60_000));
    expect(outage()).toBeNull();
  });
});

describe("BackendInit", () => {
  afterEach(() => cleanup());
  it("shows the error screen naming the missing setting when no URL was built in", () => {
    render(
      <BackendInit convexUrl="" loadDesktopStore={() => Promise.reject(new Error("no desktop shell"))}>
        app
      </BackendInit>,
    );
    expect(screen.getByRole("heading").textContent).toBe("Backend Error");
    expect(screen.getByText("DRUVO_BACKEND_URL not configured.")).toBeTruthy();
    expect(screen.getByText("npx convex dev")).toBeTruthy();
    expect(screen.queryByText("app")).toBeNull();
  });
});
