import { act, render, screen } from "@testing-library/react";
import { useEffect, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useCountWhileWaiting } from "../backend";
import { FIRST_ANSWERS_WAIT_MS, FirstAnswersGate } from "./FirstAnswersGate";

// A page stands in for its live queries through the counting hook the query
// hook calls: `answered` says which of its queries have their first answer.

let mounts = 0;

function Query({ waiting }: { waiting: boolean }) {
  useCountWhileWaiting(waiting);
  return null;
}

/** A page with two queries; the second is asked for only once the first answered (a part it shows then). */
function Page({ answered }: { answered: { first: boolean; second: boolean } }) {
  const [, keep] = useState(0);
  useEffect(() => {
    mounts += 1;
    keep(1);
  }, []);
  return (
    <div data-testid="page">
      <Query waiting={!answered.first} />
      {answered.first && <Query waiting={!answered.second} />}
    </div>
  );
}

const held = () => screen.queryByTestId("page-placeholder") !== null && screen.getByTestId("page").closest('[aria-busy="true"]') !== null;
const tick = () => act(async () => vi.advanceTimersByTimeAsync(1));

beforeEach(() => {
  mounts = 0;
  vi.useFakeTimers();
});
afterEach(() => vi.useRealTimers());

describe("FirstAnswersGate", () => {
  it("holds the page until the queries of its first draw answered, also one asked for after an answer, and mounts it once", async () => {
    const { rerender } = render(
      <FirstAnswersGate>
        <Page answered={{ first: false, second: false }} />
      </FirstAnswersGate>,
    );
    await tick();
    expect(held()).toBe(true);
    rerender(
      <FirstAnswersGate>
        <Page answered={{ first: true, second: false }} />
      </FirstAnswersGate>,
    );
    await tick();
    expect(held()).toBe(true);
    rerender(
      <FirstAnswersGate>
        <Page answered={{ first: true, second: true }} />
      </FirstAnswersGate>,
    );
    await tick();
    expect(held()).toBe(false);
    expect(mounts).toBe(1);
  });

  it("shows a page with nothing to wait for at once, and is not held again by a later query", async () => {
    const { rerender } = render(
      <FirstAnswersGate>
        <Page answered={{ first: true, second: true }} />
      </FirstAnswersGate>,
    );
    await tick();
    expect(held()).toBe(false);
    rerender(
      <FirstAnswersGate>
        <Page answered={{ first: false, second: false }} />
      </FirstAnswersGate>,
    );
    await tick();
    expect(held()).toBe(false);
  });

  it("shows the page after the longest wait when a query never answers", async () => {
    render(
      <FirstAnswersGate>
        <Page answered={{ first: false, second: false }} />
      </FirstAnswersGate>,
    );
    await act(async () => vi.advanceTimersByTimeAsync(FIRST_ANSWERS_WAIT_MS - 10));
    expect(held()).toBe(true);
    await act(async () => vi.advanceTimersByTimeAsync(20));
    expect(held()).toBe(false);
    expect(mounts).toBe(1);
  });
});
