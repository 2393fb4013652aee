import { act, cleanup, render, screen, within } from "@testing-library/react";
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
  const outageTitle = () => within(screen.getByTestId("connection-gate-outage")).getByRole("heading").textContent;

  it("shows the outage screen at 12 s without a connection, not before", () => {
    const { container } = render(<ConnectionGate>app</ConnectionGate>);
    expect(container.textContent).toBe("app");
    act(() => void vi.advanceTimersByTime(11_999));
    expect(outage()).toBeNull();
    act(() => void vi.advanceTimersByTime(1));
    expect(outageTitle()).toBe("Can't reach the server");
    expect(screen.queryByText("app")).toBeNull();
  });

  it("gives way to the application when a late connection is made", () => {
    const { container } = render(<ConnectionGate>app</ConnectionGate>);
    act(() => void vi.advanceTimersByTime(12_000));
    expect(outageTitle()).toBe("Can't reach the server");
    act(() => void vi.advanceTimersByTime(8_000));
    setConnection({ hasEverConnected: true, isWebSocketConnected: true });
    expect(outage()).toBeNull();
    expect(container.textContent).toBe("app");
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
    const errorScreen = screen.getByRole("heading").parentElement!;
    expect([...errorScreen.children].map((e) => e.textContent)).toEqual([
      "",
      "Backend Error",
      "DRUVO_BACKEND_URL not configured.",
      "Retry",
      "Or start Convex manually:",
      "npx convex dev",
    ]);
    expect(screen.queryByText("app")).toBeNull();
  });
});
