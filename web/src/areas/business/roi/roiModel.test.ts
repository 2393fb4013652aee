import { describe, expect, it } from "vitest";
import { chartLabel, completionBars, formatRoiUsd, roiTone, shortDate, successTone, trendDays } from "./roiModel";

const point = (date: string, completed: number) => ({ date, completed, costUsd: 0 });

describe("ROI figures", () => {
  it.each([
    [0, "$0.00"],
    [0.0042, "$0.0042"],
    [0.123, "$0.123"],
    [12.5, "$12.50"],
  ])("formatRoiUsd(%d)", (v, text) => expect(formatRoiUsd(v)).toBe(text));
  it.each([
    [3, "blue"],
    [9.9, "blue"],
    [10, "emerald"],
    [2.9, "grey"],
  ])("ROI %d is %s", (m, tone) => expect(roiTone(m)).toBe(tone));
  it.each([
    [80, "emerald"],
    [60, "amber"],
    [59, "red"],
  ])("success %d is %s", (r, tone) => expect(successTone(r)).toBe(tone));
  it("asks 30 days for All Time and labels it so", () => {
    expect([trendDays("all"), chartLabel("all"), trendDays("week"), chartLabel("week")]).toEqual([30, "Last 30 days", 7, "Last 7 days"]);
  });
});

describe("completion bars", () => {
  it("draws 0 as a 2 % grey bar and 1 against a busiest 100 as 8 %", () => {
    const { bars } = completionBars([point("2026-03-01", 0), point("2026-03-02", 1), point("2026-03-03", 100)]);
    expect(bars.map((b) => [b.height, b.empty])).toEqual([
      [2, true],
      [8, false],
      [100, false],
    ]);
  });

  it("draws the last 30 of 45 points with their own end dates and scale", () => {
    const points = Array.from({ length: 45 }, (_, i) => point(`2026-01-${String((i % 31) + 1).padStart(2, "0")}`, i === 0 ? 500 : 10));
    points.forEach((p, i) => (p.date = new Date(Date.UTC(2026, 0, 1 + i)).toISOString().slice(0, 10)));
    const { bars, ends } = completionBars(points);
    expect(bars).toHaveLength(30);
    expect(bars[0]!.point.date).toBe("2026-01-16");
    expect(bars[0]!.height).toBe(100); // the hidden busy first day does not shrink the bars
    expect(ends).toEqual(["Jan 16", "Feb 14"]);
  });

  it("reads a calendar date as local midnight", () => {
    expect(shortDate("2026-03-01")).toBe("Mar 1");
  });
});
