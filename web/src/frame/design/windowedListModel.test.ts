import { describe, expect, it } from "vitest";
import { rowAt, rowOffsets, visibleRange } from "./windowedListModel";

const fixed = (count: number, height: number, gap = 0) => rowOffsets(count, () => height, gap);
// Rows of 10, 30, 10, 50, 10 px: tops 0, 10, 40, 50, 100; height 110.
const mixed = rowOffsets(5, (i) => [10, 30, 10, 50, 10][i]!);

describe("windowed list geometry", () => {
  it("adds up row heights and gaps, with no gap after the last row", () => {
    expect(Array.from(fixed(3, 20, 6))).toEqual([0, 26, 52, 72]);
    expect(Array.from(mixed)).toEqual([0, 10, 40, 50, 100, 110]);
    expect(Array.from(rowOffsets(0, () => 10))).toEqual([0]);
  });

  it.each([
    ["the top of the list", 0, 0],
    ["inside the first row", 9.5, 0],
    ["a row's exact top belongs to that row", 40, 2],
    ["inside a tall row", 99, 3],
    ["past the end", 500, 5],
    ["above the list", -20, 0],
  ])("the row at %s", (_, y, row) => expect(rowAt(mixed, y)).toBe(row));

  it.each([
    ["at the top, no margin", fixed(1000, 18), 0, 180, 0, { start: 0, end: 10 }],
    ["at the top, a margin below only", fixed(1000, 18), 0, 180, 36, { start: 0, end: 12 }],
    ["scrolled to a row's top", fixed(1000, 18), 18 * 500, 180, 0, { start: 500, end: 510 }],
    ["scrolled into a row", fixed(1000, 18), 18 * 500 + 9, 180, 0, { start: 500, end: 511 }],
    ["scrolled, margin both sides", fixed(1000, 18), 18 * 500, 180, 36, { start: 498, end: 512 }],
    ["at the end: the last row is drawn", fixed(1000, 18), 18 * 1000 - 180, 180, 36, { start: 988, end: 1000 }],
    ["viewport taller than the list", fixed(5, 18), 0, 1000, 100, { start: 0, end: 5 }],
    ["scrolled past the end", fixed(5, 18), 5000, 180, 0, { start: 5, end: 5 }],
    ["empty list", fixed(0, 18), 0, 180, 100, { start: 0, end: 0 }],
    ["rows of mixed height", mixed, 45, 10, 0, { start: 2, end: 4 }],
    ["a tall row alone fills the viewport", mixed, 60, 20, 0, { start: 3, end: 4 }],
    ["gaps between rows count", fixed(100, 20, 10), 300, 25, 0, { start: 10, end: 11 }],
    ["a viewport of no height draws its margin", fixed(100, 10), 200, 0, 20, { start: 18, end: 22 }],
  ])("%s", (_, offsets, top, height, margin, range) => expect(visibleRange(offsets, top, height, margin)).toEqual(range));
});
