import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { ProgressBar, Sticker, FootnoteMark, clampProgress } from "./atoms";
import { palette, hardShadow } from "./palette";
import { patternFor } from "./patternAvatarModel";
import { PatternAvatar } from "./PatternAvatar";
import { sparklinePaths } from "./sparklinePath";
import { themeTokens, useThemeTokens } from "./theme";
import { renderHook } from "@testing-library/react";

describe("Sparkline points", () => {
  it.each([
    { data: [0, 10], w: 80, h: 18, line: "M0.0 17.0 L80.0 1.0" },
    // constant series: range taken as 1, a flat line one unit above the bottom
    { data: [5, 5, 5], w: 80, h: 18, line: "M0.0 17.0 L40.0 17.0 L80.0 17.0" },
    { data: [3, 1, 2], w: 10, h: 12, line: "M0.0 1.0 L5.0 11.0 L10.0 6.0" },
    { data: [-1, 0.5], w: 7, h: 4, line: "M0.0 3.0 L7.0 1.0" },
  ])("$data in $w × $h", ({ data, w, h, line }) => {
    const paths = sparklinePaths(data, w, h);
    expect(paths?.line).toBe(line);
    expect(paths?.area).toBe(`${line} L${w.toFixed(1)} ${h.toFixed(1)} L0.0 ${h.toFixed(1)} Z`);
  });

  it("draws nothing for fewer than two values", () => {
    expect(sparklinePaths([], 80, 18)).toBeNull();
    expect(sparklinePaths([4], 80, 18)).toBeNull();
  });
});

describe("PatternAvatar hash", () => {
  it.each([
    { id: "x", hash: 337, kind: 1, accent: palette.yellow },
    // 7·31⁶ + … for "vudezu" is 9701897602, reduced to 32 bits
    { id: "vudezu", hash: 1111963010, kind: 2, accent: palette.lilac },
    { id: "", hash: 7, kind: 1, accent: palette.yellow },
  ])("$id gives h = $hash", ({ id, hash, kind, accent }) => {
    expect(patternFor(id)).toEqual({ hash, kind, accent });
  });

  it("stays an unsigned 32-bit number for long ids and uses the first unit of astral characters", () => {
    const { hash } = patternFor("a-very-long-agent-identifier-that-overflows-32-bits".repeat(4));
    expect(hash).toBeGreaterThanOrEqual(0);
    expect(hash).toBeLessThan(2 ** 32);
    // "😀" is one code point; only its first UTF-16 unit (0xD83D) counts.
    expect(patternFor("😀").hash).toBe((7 * 31 + 0xd83d) >>> 0);
  });

  it("renders the default avatar as stripes with the letter", () => {
    const { container } = render(<PatternAvatar letter="V" />);
    const svg = container.querySelector("svg")!;
    expect(svg.getAttribute("data-pattern")).toBe("1");
    expect(svg.querySelectorAll("rect")).toHaveLength(8);
    expect(svg.querySelector("text")?.textContent).toBe("V");
  });
});

describe("ProgressBar", () => {
  it.each([
    [1.7, 1],
    [-0.2, 0],
    [0.25, 0.25],
    [Number.NaN, 0],
  ])("value %s fills %s", (value, share) => {
    expect(clampProgress(value)).toBe(share);
  });

  it("draws the clamped width and is read by its name and percentage", () => {
    render(<ProgressBar label="Score" value={1.7} />);
    expect(screen.getByTestId("progress-fill").style.getPropertyValue("--druvo-atom-share")).toBe("100%");
    expect(screen.getByRole("progressbar", { name: "Score" }).getAttribute("aria-valuenow")).toBe("100");
  });
});

describe("atoms", () => {
  it("Sticker padding follows its size", () => {
    const { rerender, getByText } = render(<Sticker size={10}>NEW</Sticker>);
    expect(getComputedStyle(getByText("NEW")).padding).toBe("3px 8px");
    rerender(<Sticker size={11}>NEW</Sticker>);
    expect(getComputedStyle(getByText("NEW")).padding).toBe("4px 10px");
  });

  it("FootnoteMark shows the number only above one", () => {
    const { container, rerender } = render(<FootnoteMark n={1} />);
    expect(container.textContent).toBe("*");
    rerender(<FootnoteMark n={3} />);
    expect(container.textContent).toBe("*3");
  });

  it("hardShadow has no blur", () => {
    expect(hardShadow()).toBe(`4px 4px 0 ${palette.ink}`);
    expect(hardShadow(palette.coral, 3, 3)).toBe("3px 3px 0 #FF6B4A");
  });
});

describe("useThemeTokens", () => {
  it("keeps the same record until the flag changes", () => {
    const { result, rerender } = renderHook(({ dark }) => useThemeTokens(dark), { initialProps: { dark: true } });
    const first = result.current;
    rerender({ dark: true });
    expect(result.current).toBe(first);
    rerender({ dark: false });
    expect(result.current).not.toBe(first);
    expect(result.current).toBe(themeTokens(false));
    expect(themeTokens(false).bg).toBe(palette.cream);
    expect(themeTokens(true).bg).toBe(palette.inkBg);
  });
});
