import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { safeColor } from "./colors";
import { isBrowserOpenable, safeHref } from "./links";
import { relativeAge, type CompactAge } from "./relativeAge";

describe("safeHref", () => {
  it.each([
    ["javascript:", "javascript:alert(1)", {}, undefined],
    ["upper-case javascript: after a space", " JAVASCRIPT:alert(document.cookie)", {}, undefined],
    ["javascript: split by a tab", "java\tscript:alert(1)", {}, undefined],
    ["data:", "data:text/html,<script>alert(1)</script>", {}, undefined],
    ["scheme-relative", "//evil.example", {}, undefined],
    ["relative path", "/settings", {}, undefined],
    ["file:", "file:///etc/passwd", {}, undefined],
    ["the private desktop origin", "druvo://localhost/#tasks", {}, undefined],
    ["mailto:", "mailto:a@b.c", {}, "mailto:a@b.c"],
    ["https with a query", "https://x.y/p?q", {}, "https://x.y/p?q"],
    ["http, as the browser parses it", " http://X.Y", {}, "http://x.y/"],
    ["obsidian: without the option", "obsidian://open?vault=v", {}, undefined],
    ["obsidian: with the option", "obsidian://open?vault=v", { allowObsidian: true }, "obsidian://open?vault=v"],
    ["javascript: with the option", "javascript:alert(1)", { allowObsidian: true }, undefined],
  ])("%s", (_title, url, options, expected) => {
    expect(safeHref(url, options)).toBe(expected);
  });

  it.each([[null], [undefined], [42], [{ href: "https://x.y" }]])("gives no link for the non-text %j", (value) => {
    expect(safeHref(value)).toBeUndefined();
  });

  it("shares its schemes with the outside-link opener", () => {
    expect(["https://a.b", "mailto:a@b.c", "obsidian://open", "javascript:x"].map(isBrowserOpenable)).toEqual([true, true, false, false]);
  });
});

describe("safeColor", () => {
  it.each([
    ["short hex, widened", "#abc", "#aabbcc"],
    ["six digits, mixed case", "#A1B2C3", "#A1B2C3"],
    ["a colour name", "red", "#6366f1"],
    ["five digits", "#12345", "#6366f1"],
    ["eight digits (already has alpha)", "#11223344", "#6366f1"],
    ["a url()", "url(x)", "#6366f1"],
    ["a declaration smuggled after a colour", "#abc; background: url(x)", "#6366f1"],
    ["surrounding space", " #abcdef", "#6366f1"],
    ["not a text", 0x123456, "#6366f1"],
  ])("%s", (_title, value, expected) => {
    expect(safeColor(value, "#6366f1")).toBe(expected);
  });
});

describe("relativeAge", () => {
  const now = new Date("2025-03-10T12:00:00Z").getTime();
  const hour = 60 * 60 * 1000;
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(now);
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ["an hour ago", now - hour, true, "about 1 hour ago"],
    ["three days ahead", now + 3 * 24 * hour, true, "in 3 days"],
    ["now", now, true, "less than a minute ago"],
    ["a Date, without the suffix", new Date(now - 5 * 60 * 1000), false, "5 minutes"],
    ["an invalid time", Number.NaN, true, ""],
    ["an invalid Date", new Date("not a date"), true, ""],
  ])("%s", (_title, time, addSuffix, expected) => {
    expect(relativeAge(time, { addSuffix })).toBe(expected);
  });

  const min = 60 * 1000;
  const day = 24 * hour;
  it.each<[string, number | undefined, Omit<CompactAge, "now">, string]>([
    ["minutes by default, rounded down, with ' ago'", now - 119 * 1000, {}, "1m ago"],
    ["0m for a fresh time without a recent text", now - 10 * 1000, {}, "0m ago"],
    ["seconds as the smallest unit", now - 42 * 1000, { smallest: "s" }, "42s ago"],
    ["hours, then days", now - 49 * hour, {}, "2d ago"],
    ["no suffix", now - 3 * hour, { suffix: "" }, "3h"],
    ["the recent text below its bound", now - 30 * 1000, { recent: { under: min, text: "just now" } }, "just now"],
    ["a number from the bound on", now - min, { recent: { under: min, text: "just now" } }, "1m ago"],
    ["a time ahead as the recent text", now + hour, { recent: { under: min, text: "just now" } }, "just now"],
    ["a time ahead as its own text", now + hour, { ahead: "soon", smallest: "s" }, "soon"],
    ["a time ahead without either counts as no age", now + hour, { smallest: "s" }, "0s ago"],
    ["a missing time", undefined, { missing: "—" }, "—"],
    ["0 as a missing time", 0, { missing: "—", zeroIsMissing: true }, "—"],
    ["a missing time shows the recent text when there is no missing text", Number.NaN, { recent: { under: min, text: "just now" } }, "just now"],
    ["months from their day on", now - 95 * day, { monthsFromDays: 60 }, "3mo ago"],
    ["days below the months' day", now - 59 * day, { monthsFromDays: 60 }, "59d ago"],
    ["the date from its day on", now - 8 * day, { dateFromDays: 7, locale: "en-US" }, new Date(now - 8 * day).toLocaleDateString("en-US")],
  ])("compact: %s", (_title, time, options, expected) => {
    expect(relativeAge(time, { compact: { now, ...options } })).toBe(expected);
  });
});
