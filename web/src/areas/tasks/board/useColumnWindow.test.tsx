import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { CARD_GAP, useColumnWindow } from "./useColumnWindow";

// A stand-in ResizeObserver that reports the sizes a test hands it.
const observers: FakeObserver[] = [];
class FakeObserver {
  constructor(private callback: (entries: Array<{ target: Element; borderBoxSize: Array<{ blockSize: number }> }>) => void) {
    observers.push(this);
  }
  observe() {}
  unobserve() {}
  disconnect() {}
  report(node: HTMLElement, height: number) {
    this.callback([{ target: node, borderBoxSize: [{ blockSize: height }] }]);
  }
}

afterEach(() => {
  observers.length = 0;
  vi.unstubAllGlobals();
});

function holder(id: string): HTMLElement {
  const node = document.createElement("div");
  node.dataset.cardId = id;
  return node;
}

describe("columns sharing their measured heights", () => {
  it("place a card that moved in from another column at its measured height", () => {
    vi.stubGlobal("ResizeObserver", FakeObserver);
    const heights = new Map<string, number>();
    const todo = renderHook(() => useColumnWindow([{ _id: "moved" }], [], heights));
    const node = holder("moved");
    act(() => {
      todo.result.current.measureRef(node);
      observers[0]!.report(node, 200);
    });
    const inProgress = renderHook(() => useColumnWindow([{ _id: "moved" }, { _id: "below" }], [], heights));
    expect(inProgress.result.current.placed.map((p) => p.top)).toEqual([0, 200 + CARD_GAP]);
  });
});
