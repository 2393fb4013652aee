import { describe, expect, it } from "vitest";
import { placementOf, samePlace, samplePoints } from "./framePlacement";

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

  it.each([
    ["all in sight", { left: 10.4, top: 20.6, width: 100.2, height: 50 }, Array(9).fill(true), { x: 10, y: 21, width: 101, height: 50, visible: true }],
    ["one point covered", { left: 0, top: 0, width: 100, height: 50 }, [...Array(8).fill(true), false], { x: 0, y: 0, width: 100, height: 50, visible: false }],
    ["no size (a closed or hidden tab)", { left: 0, top: 0, width: 0, height: 0 }, Array(9).fill(true), { x: 0, y: 0, width: 0, height: 0, visible: false }],
    ["nothing checked", { left: 0, top: 0, width: 10, height: 10 }, [], { x: 0, y: 0, width: 10, height: 10, visible: false }],
  ])("%s", (_what, box, onFrame, place) => {
    expect(placementOf(box, onFrame)).toEqual(place);
  });

  it("tells a change of place or sight from none", () => {
    const place = { x: 1, y: 2, width: 3, height: 4, visible: true };
    expect(samePlace(null, place)).toBe(false);
    expect(samePlace({ ...place }, place)).toBe(true);
    expect(samePlace({ ...place, y: 3 }, place)).toBe(false);
    expect(samePlace({ ...place, visible: false }, place)).toBe(false);
  });
});
