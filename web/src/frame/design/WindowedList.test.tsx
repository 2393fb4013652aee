import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { WindowedList } from "./WindowedList";

// jsdom lays nothing out: the list's box is given a height of 200 px here.
let restore: () => unknown;
beforeEach(() => {
  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, get: () => 200 });
  // A box scrolls as far as its rows reach.
  Object.defineProperty(HTMLElement.prototype, "scrollHeight", {
    configurable: true,
    get(this: HTMLElement) {
      return parseFloat((this.firstElementChild as HTMLElement | null)?.style.height ?? "") || 0;
    },
  });
  restore = () => {
    delete (HTMLElement.prototype as { clientHeight?: number }).clientHeight;
    delete (HTMLElement.prototype as { scrollHeight?: number }).scrollHeight;
  };
});
afterEach(() => {
  restore();
  vi.unstubAllGlobals();
});

function list(props: Partial<Parameters<typeof WindowedList>[0]> = {}) {
  const draw = (more: Partial<Parameters<typeof WindowedList>[0]>) => (
    <WindowedList
      data-testid="list"
      count={10_000}
      rowKey={(i) => `r${i}`}
      estimateHeight={20}
      margin={40}
      renderRow={(i, row) => (
        <button type="button" {...row}>
          Row {i}
        </button>
      )}
      {...props}
      {...more}
    />
  );
  const view = render(draw({}));
  /** Draws the list again with these props changed. */
  const redraw = (more: Partial<Parameters<typeof WindowedList>[0]>) => view.rerender(draw(more));
  const box = screen.getByTestId("list");
  const drawn = () => Array.from(box.querySelectorAll("button"), (b) => b.textContent);
  const scrollTo = (y: number) => {
    box.scrollTop = y;
    fireEvent.scroll(box);
  };
  return { box, drawn, scrollTo, redraw };
}

// A stand-in ResizeObserver: a test reports a row's new height through it.
class FakeObserver {
  static all: FakeObserver[] = [];
  watched = new Set<Element>();
  constructor(private callback: ResizeObserverCallback) {
    FakeObserver.all.push(this);
  }
  observe(el: Element) {
    this.watched.add(el);
  }
  unobserve(el: Element) {
    this.watched.delete(el);
  }
  disconnect() {
    this.watched.clear();
  }
  static resize(el: HTMLElement, height: number) {
    el.getBoundingClientRect = () => ({ height }) as DOMRect;
    for (const o of FakeObserver.all.filter((o) => o.watched.has(el)))
      o.callback([{ target: el } as unknown as ResizeObserverEntry], o as unknown as ResizeObserver);
  }
}

describe("WindowedList", () => {
  it("draws the rows in view and its margin, placed at their tops in a box as tall as the list", () => {
    const { box, drawn } = list();
    expect(drawn()).toEqual(["Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5", "Row 6", "Row 7", "Row 8", "Row 9", "Row 10", "Row 11"]);
    expect((box.firstElementChild as HTMLElement).style.height).toBe("200000px");
    expect(box.querySelector<HTMLElement>('[data-row-index="11"]')!.style.top).toBe("220px");
  });

  it("follows the scroll position down to the last row", async () => {
    const { drawn, scrollTo } = list();
    scrollTo(20 * 5000);
    await waitFor(() => expect(drawn()[0]).toBe("Row 4998"));
    expect(drawn()).toHaveLength(14);
    scrollTo(20 * 10_000 - 200);
    await waitFor(() => expect(drawn().at(-1)).toBe("Row 9999"));
  });

  it("keeps the focused row and the kept rows drawn when they scroll away", async () => {
    const { drawn, scrollTo } = list({ keep: [7000] });
    expect(drawn()).toContain("Row 7000");
    screen.getByRole("button", { name: "Row 3" }).focus();
    scrollTo(20 * 3000);
    await waitFor(() => expect(drawn()).toContain("Row 3001"));
    expect(drawn()).toContain("Row 3");
    expect(document.activeElement?.textContent).toBe("Row 3");
  });

  it("keeps what is in view where it was when a row above the viewport turns out taller or shorter", async () => {
    FakeObserver.all = [];
    vi.stubGlobal("ResizeObserver", FakeObserver);
    const { box, drawn, scrollTo } = list({ count: 100 });
    scrollTo(400);
    await waitFor(() => expect(drawn()).toContain("Row 18"));
    const above = box.querySelector<HTMLElement>('[data-row-index="19"]')!;
    act(() => FakeObserver.resize(above, 50));
    expect(box.scrollTop).toBe(430);
    // A row in view grows downwards: the rows above it, and the place, stay.
    act(() => FakeObserver.resize(box.querySelector<HTMLElement>('[data-row-index="22"]')!, 30));
    expect(box.scrollTop).toBe(430);
    act(() => FakeObserver.resize(above, 10));
    expect(box.scrollTop).toBe(390);
  });

  it("as a log, opens at its end and follows it while the reader is there, and keeps the reader's place away from it", async () => {
    const { box, drawn, scrollTo, redraw } = list({ followEnd: true, count: 1000 });
    expect(box.scrollTop).toBe(20 * 1000 - 200);
    await waitFor(() => expect(drawn().at(-1)).toBe("Row 999"));
    expect(drawn()).not.toContain("Row 0");

    redraw({ count: 1001 });
    expect(box.scrollTop).toBe(20 * 1001 - 200);
    await waitFor(() => expect(drawn().at(-1)).toBe("Row 1000"));

    scrollTo(5000);
    await waitFor(() => expect(drawn()).toContain("Row 250"));
    redraw({ count: 1002 });
    expect(box.scrollTop).toBe(5000);
    expect(drawn()).toContain("Row 250");

    // Back at the end (within a few pixels of it), it follows again.
    scrollTo(20 * 1002 - 200 - 10);
    redraw({ count: 1003 });
    expect(box.scrollTop).toBe(20 * 1003 - 200);
  });

  it("as a log, keeps following its end when the scroll event of its own move comes after the list grew", () => {
    const { box, redraw } = list({ followEnd: true, count: 1000 });
    redraw({ count: 1001 });
    const placed = box.scrollTop;
    expect(placed).toBe(20 * 1001 - 200);
    // On a busy machine the move's scroll event comes late: by then rows
    // grew before the list measured them, and the position the list set
    // lies more than a few pixels above the end.
    (box.firstElementChild as HTMLElement).style.height = `${20 * 1001 + 300}px`;
    fireEvent.scroll(box);
    redraw({ count: 1002 });
    expect(box.scrollTop).toBe(20 * 1002 - 200);
  });
});
