import { describe, expect, it } from "vitest";
import { cardsInBand, stackTops } from "./columnWindow";

describe("stackTops", () => {
  it.each([
    ["no cards", [], [], 0],
    ["one card", [50], [0], 50],
    ["cards of different heights, gaps only between them", [50, 80, 20], [0, 58, 146], 166],
  ])("%s", (_title, heights, tops, total) => {
    expect(stackTops(heights, 8)).toEqual({ tops, total });
  });
});

describe("cardsInBand", () => {
  // Five cards of 100 px, 10 px apart: tops 0, 110, 220, 330, 440; bottoms 100 … 540.
  const heights = [100, 100, 100, 100, 100];
  const { tops } = stackTops(heights, 10);
  it.each([
    ["the band over the first two cards", 0, 150, 0, 2],
    ["a band in the gap between two cards", 101, 109, 1, 1],
    ["a band touching a card's bottom and the next card's top", 100, 110, 0, 2],
    ["a band inside one card", 230, 300, 2, 3],
    ["a band past the last card", 600, 900, 5, 5],
    ["a band above the column", -500, -1, 0, 0],
    ["a band over the whole column", -100, 10_000, 0, 5],
  ])("%s", (_title, from, to, first, end) => {
    expect(cardsInBand(tops, heights, from, to)).toEqual({ first, end });
  });

  it("finds the slice of a long column", () => {
    const many = Array.from({ length: 2000 }, () => 90);
    const stack = stackTops(many, 8);
    expect(cardsInBand(stack.tops, many, 98 * 1000, 98 * 1000 + 980)).toEqual({ first: 1000, end: 1011 });
  });
});
