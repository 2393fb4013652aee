import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { usePoll } from "./usePoll";

// A poll whose answer has not changed draws nothing again; a changed one does.

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

it("draws again only when a poll's answer changed", async () => {
  let rows = [{ _id: "a", name: "Kavi", seen: 1 }];
  // every answer is a fresh copy, as one from the back end is
  const read = vi.fn(async () => structuredClone(rows));
  let draws = 0;
  function Probe() {
    const value = usePoll("room", 1000, read);
    draws += 1;
    return <span>{value?.map((r) => `${r.name}@${r.seen}`).join(",")}</span>;
  }
  const { container } = render(<Probe />);
  await act(() => vi.advanceTimersByTimeAsync(0));
  expect(container.textContent).toBe("Kavi@1");
  const settled = draws;

  await act(() => vi.advanceTimersByTimeAsync(3000));
  expect(read).toHaveBeenCalledTimes(4);
  expect(draws).toBe(settled);

  rows = [{ _id: "a", name: "Kavi", seen: 2 }];
  await act(() => vi.advanceTimersByTimeAsync(1000));
  expect(container.textContent).toBe("Kavi@2");
  expect(draws).toBe(settled + 1);
});
