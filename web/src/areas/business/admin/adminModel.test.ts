import { describe, expect, it } from "vitest";
import { addDomain, auditLabel, auditTime, dailySpendBars, headerFigures, settingsUpdate } from "./adminModel";

const now = Date.UTC(2026, 2, 20, 12, 0, 0);
const s = 1000;
const min = 60 * s;
const hour = 60 * min;
const day = 24 * hour;

describe("administration model", () => {
  it.each([
    ["not loaded", undefined, { active: 0, invited: 0, seats: 0 }],
    ["none", [], { active: 0, invited: 0, seats: 0 }],
    [
      "mixed",
      [{ status: "active" as const }, { status: "invited" as const }, { status: "suspended" as const }, { status: "active" as const }],
      { active: 2, invited: 1, seats: 4 },
    ],
  ])("header figures: %s", (_title, members, figures) => {
    expect(headerFigures(members)).toEqual(figures);
  });

  it.each([
    ["50 s", 50 * s, "Just now"],
    ["59 min", 59 * min, "59m ago"],
    ["23 h 59 min", 23 * hour + 59 * min, "23h ago"],
    ["6 d 23 h", 6 * day + 23 * hour, "6d ago"],
    ["7 d", 7 * day, new Date(now - 7 * day).toLocaleDateString("en-US")],
  ])("audit time of %s", (_title, age, shown) => {
    expect(auditTime(now - age, now, "en-US")).toBe(shown);
  });

  it.each([
    ["a known kind", "member_role_changed", "Role Changed"],
    ["an unknown kind", "api_key_rotated", "api_key_rotated"],
  ])("audit label of %s", (_title, action, label) => {
    expect(auditLabel(action)).toBe(label);
  });

  it.each([
    ["trimmed and lower-cased", ["a.test"], " Example.COM ", ["a.test", "example.com"]],
    ["already listed", ["example.com"], "EXAMPLE.com", ["example.com"]],
    ["blanks only", ["a.test"], "   ", ["a.test"]],
  ])("adding a domain: %s", (_title, domains, typed, result) => {
    expect(addDomain(domains, typed)).toEqual(result);
  });

  it.each([
    ["a name", "  Northwind  ", { name: "Northwind" }],
    ["an empty name", "", {}],
    ["a blank name", "   ", {}],
  ])("the update with %s", (_title, name, extra) => {
    expect(settingsUpdate({ name, allowedDomains: ["a.test"], defaultMemberRole: "viewer" })).toEqual({
      ...extra,
      allowedDomains: ["a.test"],
      defaultMemberRole: "viewer",
    });
  });

  it.each([
    [
      "a zero day among spend",
      [
        { date: "2026-03-01", totalCost: 4, calls: 2 },
        { date: "2026-03-02", totalCost: 0, calls: 0 },
        { date: "2026-03-03", totalCost: 2, calls: 1 },
      ],
      [100, null, 50],
    ],
    [
      "all days at 0",
      [
        { date: "2026-03-01", totalCost: 0, calls: 0 },
        { date: "2026-03-02", totalCost: 0, calls: 3 },
      ],
      [null, null],
    ],
    ["below the 0.01 scale", [{ date: "2026-03-01", totalCost: 0.005, calls: 1 }], [50]],
  ])("daily bars: %s", (_title, rows, heights) => {
    const { bars, ends } = dailySpendBars(rows);
    expect(bars.map((b) => b.height)).toEqual(heights);
    expect(ends).toEqual([rows[0]!.date, rows.at(-1)!.date]);
  });

  it("a bar's hover text and no ends without rows", () => {
    expect(dailySpendBars([{ date: "2026-03-01", totalCost: 1.234, calls: 7 }]).bars[0]!.title).toBe("2026-03-01: $1.23 (7 calls)");
    expect(dailySpendBars([])).toEqual({ bars: [], ends: null });
  });
});
