import { render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { appLayerBoxes } from "./appLayers";

// jsdom lays nothing out: each element's box is read from its data-box.
function laidOut() {
  return vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const [left, top, width, height] = (this.getAttribute("data-box") ?? "0 0 0 0").split(" ").map(Number) as [number, number, number, number];
    return { left, top, width, height, x: left, y: top, right: left + width, bottom: top + height, toJSON: () => ({}) } as DOMRect;
  });
}

afterEach(() => vi.restoreAllMocks());

describe("app layers", () => {
  it("are every open layer but the frame's own dialog and what the frame holds", () => {
    laidOut();
    const { getByTestId } = render(
      <>
        <div className="druvo-overlay" data-box="0 0 1400 900">
          <div role="dialog" data-box="840 0 560 900">
            <div data-testid="frame" data-box="850 200 540 600">
              <p role="alert" data-box="900 300 100 20" />
            </div>
          </div>
        </div>
        <div data-app-layer="" data-box="8 40 320 254" />
        <div role="menu" data-box="10 700 142 67" />
        <div role="listbox" data-box="0 0 0 0" />
        <ol>
          <li data-sonner-toast="" data-box="1000 800 356 60" />
        </ol>
        <div role="tooltip" data-box="860 210 80 20" />
        <div data-box="0 0 1400 900" />
      </>,
    );
    expect(appLayerBoxes(getByTestId("frame"))).toEqual([
      { left: 8, top: 40, width: 320, height: 254 },
      { left: 10, top: 700, width: 142, height: 67 },
      { left: 1000, top: 800, width: 356, height: 60 },
      { left: 860, top: 210, width: 80, height: 20 },
    ]);
  });
});
