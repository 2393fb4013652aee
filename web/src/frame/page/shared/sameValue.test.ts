import { describe, expect, it } from "vitest";
import { sameValue } from "./sameValue";

describe("sameValue", () => {
  it.each([
    ["the same scalars", 3, 3, true],
    ["NaN and NaN", Number.NaN, Number.NaN, true],
    ["0 and -0", 0, -0, false],
    ["null and an empty record", null, {}, false],
    ["equal records built apart, nested", { a: 1, b: { c: ["x", { d: null }] } }, { a: 1, b: { c: ["x", { d: null }] } }, true],
    ["the same fields in another order", { a: 1, b: 2 }, { b: 2, a: 1 }, true],
    ["a field whose value differs deep down", { a: { b: [1, 2] } }, { a: { b: [1, 3] } }, false],
    ["a field more on the right", { a: 1 }, { a: 1, b: 2 }, false],
    ["a field more on the left", { a: 1, b: 2 }, { a: 1 }, false],
    ["a field set to undefined and a missing one", { a: 1, b: undefined }, { a: 1 }, false],
    ["the same number of fields under other names", { a: 1 }, { b: 1 }, false],
    ["lists of other lengths", [1, 2], [1, 2, 3], false],
    ["a list and a record with the same keys", [1], { 0: 1 }, false],
    ["a record and a list with the same keys", { 0: 1 }, [1], false],
  ])("%s", (_title, a, b, same) => {
    expect(sameValue(a, b)).toBe(same);
    expect(sameValue(b, a)).toBe(same);
  });
});
