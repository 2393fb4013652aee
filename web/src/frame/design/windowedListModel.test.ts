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
    expect(Array.from(rowOffsets(1, () => 50, 8))).toEqual([0, 50]);
    expect(Array.from(rowOffsets(3, (i) => [50, 80, 20][i]!, 8))).toEqual([0, 58, 146, 166]);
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

describe("a column of cards: rows touching the band count, the gaps belong to no card", () => {
  // Five cards of 100 px, 10 px apart: tops 0, 110, 220, 330, 440; bottoms 100 … 540.
  const column = rowOffsets(5, () => 100, 10);
  const cards = { gap: 10, touching: true };
  it.each([
    ["the band over the first two cards", 0, 150, { start: 0, end: 2 }],
    ["a band in the gap between two cards", 101, 109, { start: 1, end: 1 }],
    ["a band touching a card's bottom and the next card's top", 100, 110, { start: 0, end: 2 }],
    ["a band inside one card", 230, 300, { start: 2, end: 3 }],
    ["a band past the last card", 600, 900, { start: 5, end: 5 }],
    ["a band above the column", -500, -1, { start: 0, end: 0 }],
    ["a band over the whole column", -100, 10_000, { start: 0, end: 5 }],
  ])("%s", (_, from, to, range) => expect(visibleRange(column, from, to - from, 0, cards)).toEqual(range));

  it("a band from one row's bottom to another's top: a list draws the row between, a column the two it touches too", () => {
    expect(
      visibleRange(
        rowOffsets(5, () => 100),
        100,
        100,
        0,
      ),
    ).toEqual({ start: 1, end: 2 });
    expect(
      visibleRange(
        rowOffsets(5, () => 100),
        100,
        100,
        0,
        { touching: true },
      ),
    ).toEqual({ start: 0, end: 3 });
  });

  it("finds the slice of a long column", () => {
    const many = rowOffsets(2000, () => 90, 8);
    expect(visibleRange(many, 98 * 1000, 980, 0, { gap: 8, touching: true })).toEqual({ start: 1000, end: 1011 });
  });
});
