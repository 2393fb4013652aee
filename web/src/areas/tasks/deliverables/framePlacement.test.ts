import { describe, expect, it } from "vitest";
import { placementOf, samePlace, samplePoints } from "./framePlacement";

const place = ({ left, top, width, height }: { left: number; top: number; width: number; height: number }) => ({ x: left, y: top, width, height });

describe("frame placement", () => {
  it("checks the corners just inside, the edges' middles and the centre", () => {
    expect(samplePoints({ left: 10, top: 20, width: 100, height: 50 })).toEqual([
      [12, 22],
      [12, 45],
      [12, 68],
      [60, 22],
      [60, 45],
      [60, 68],
      [108, 22],
      [108, 45],
      [108, 68],
    ]);
  });

  const frame = { left: 0, top: 0, width: 100, height: 50 };
  it.each([
    ["all in sight", { left: 10.4, top: 20.6, width: 100.2, height: 50 }, Array(9).fill(true), [], { x: 10, y: 21, width: 101, height: 50, visible: true }],
    ["one point covered", frame, [...Array(8).fill(true), false], [], { x: 0, y: 0, width: 100, height: 50, visible: false }],
    [
      "no size (a closed or hidden tab)",
      { left: 0, top: 0, width: 0, height: 0 },
      Array(9).fill(true),
      [],
      { x: 0, y: 0, width: 0, height: 0, visible: false },
    ],
    ["nothing checked", { left: 0, top: 0, width: 10, height: 10 }, [], [], { x: 0, y: 0, width: 10, height: 10, visible: false }],
    // A panel between the sample points, wholly inside the frame: no point sees it.
    ["a layer between the points", frame, Array(9).fill(true), [{ left: 20, top: 5, width: 20, height: 10 }], { ...place(frame), visible: false }],
    ["a menu over one corner", frame, Array(9).fill(true), [{ left: 99, top: 49, width: 50, height: 50 }], { ...place(frame), visible: false }],
    ["a toast beside the frame", frame, Array(9).fill(true), [{ left: 100, top: 0, width: 50, height: 50 }], { ...place(frame), visible: true }],
    ["a layer of no size", frame, Array(9).fill(true), [{ left: 10, top: 10, width: 0, height: 30 }], { ...place(frame), visible: true }],
  ])("%s", (_what, box, onFrame, layers, expected) => {
    expect(placementOf(box, onFrame, layers)).toEqual(expected);
  });

  it("tells a change of place or sight from none", () => {
    const place = { x: 1, y: 2, width: 3, height: 4, visible: true };
    expect(samePlace(null, place)).toBe(false);
    expect(samePlace({ ...place }, place)).toBe(true);
    expect(samePlace({ ...place, y: 3 }, place)).toBe(false);
    expect(samePlace({ ...place, visible: false }, place)).toBe(false);
  });
});
