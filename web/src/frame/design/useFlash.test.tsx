import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useFlash } from "./useFlash";

describe("useFlash", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("shows a value for its time; a new flash restarts the clock", () => {
    const { result } = renderHook(() => useFlash<string>(2000));
    act(() => result.current[1]("token"));
    expect(result.current[0]).toBe("token");
    act(() => vi.advanceTimersByTime(1500));
    act(() => result.current[1]("command"));
    act(() => vi.advanceTimersByTime(1500));
    expect(result.current[0]).toBe("command");
    act(() => vi.advanceTimersByTime(500));
    expect(result.current[0]).toBeNull();
  });

  it("leaves no timer behind when the component goes", () => {
    const { result, unmount } = renderHook(() => useFlash<boolean>(2000));
    act(() => result.current[1](true));
    unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
