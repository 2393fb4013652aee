import { describe, expect, it } from "vitest";
import { settingsAge } from "./settingsAge";

const now = 1_700_000_000_000;
const s = 1000;

describe("settingsAge", () => {
  it.each([
    ["under a minute", now - 59 * s, "just now"],
    ["a future time", now + 60 * s, "just now"],
    ["whole minutes", now - 5 * 60 * s - 30 * s, "5m ago"],
    ["whole hours under a day", now - 23 * 3600 * s, "23h ago"],
    ["whole days", now - 49 * 3600 * s, "2d ago"],
    ["not a number", Number.NaN, "just now"],
  ])("%s", (_title, time, expected) => {
    expect(settingsAge(time, now)).toBe(expected);
  });
});
