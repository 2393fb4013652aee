// @vitest-environment node
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { colorRoles, colorRoleSheet, roleColor } from "../frame/design/colorRoles";
import { themeTokens } from "../frame/design/theme";
import { describeColorProblem, namedAfterValue, sheetColorProblems, sourceColorProblems, svgColorProblems } from "./colorRules";

describe("a custom property's name", () => {
  it.each([
    ["a shade of a scale", "--druvo-zinc-800", true],
    ["an alpha of a palette tone", "--druvo-blue-500-a06", true],
    ["a grey by its value", "--druvo-grey-102", true],
    ["white, in a role", "--druvo-white", true],
    ["a colour word of another scale", "--s-red", true],
    ["an alpha in an area's alias", "--fe-tone-22", true],
    ["a role", "--druvo-panel-ground", false],
    ["a palette accent and its text tone", "--druvo-coral-text", false],
    ["a palette tone by the palette's name", "--druvo-cream-deep", false],
    ["an area's role", "--sq-row-hover", false],
    ["a hue an agent's record names", "--hue-deep-red", false],
  ])("%s: %s", (_title, name, expected) => {
    expect(namedAfterValue(name)).toBe(expected);
  });
});

describe("the colour rules of a sheet", () => {
  it("finds value names among its declarations and every theme selector, not in comments", () => {
    const css = `/* --druvo-grey-1: old */
.a { --druvo-gray-200: #e5e7eb; --a-line: var(--druvo-line); color: var(--druvo-zinc-900); }
.dark .a, .b { color: red }
:root.dark { --a-line: #000 }
.b:not(.dark) { gap: 0 }`;
    expect(sheetColorProblems("x.css", css).map(describeColorProblem)).toEqual([
      "x.css:2 --druvo-gray-200: named after a value",
      "x.css:3 .dark .a: a theme selector",
      "x.css:4 :root.dark: a theme selector",
      "x.css:5 .b:not(.dark): a theme selector",
    ]);
  });
});

describe("the colour attributes of SVG", () => {
  it.each([
    ["a hex fill", `<path fill="#EA4335" d="M0" />`, [`fill="#EA4335"`]],
    ["a stroke in braces", `<path stroke={"rgba(0,0,0,0.5)"} />`, [`stroke={"rgba(0,0,0,0.5)"`]],
    ["a named colour in a template", "<circle fill={`white`} />", ["fill={`white`"]],
    ["a stop colour", `<stop stopColor="hsl(0, 0%, 90%)" />`, [`stopColor="hsl(0, 0%, 90%)"`]],
    [
      "none, the current colour, a variable, a paint server, an expression",
      `<path fill="none" stroke="currentColor" /><rect fill="var(--druvo-coral)" stroke="url(#g)" /><line stroke={c} fill={tone ?? "none"} />`,
      [],
    ],
  ])("%s", (_title, text, expected) => {
    expect(svgColorProblems("x/A.tsx", text).map((p) => p.text)).toEqual(expected);
  });
});

describe("the definition of the colours", () => {
  it("gives the theme tokens their values in each theme, and writes the dark theme's differences under :root.dark alone", () => {
    expect(themeTokens(false).bg).toBe(roleColor("bg", false));
    expect(themeTokens(true).fg).toBe(roleColor("fg", true));
    const sheet = colorRoleSheet();
    const [light, dark] = sheet.split(":root.dark");
    expect(light).toContain("--druvo-bg:#F5F1E8;");
    expect(dark).toContain("--druvo-bg:#141210;");
    expect(light).toContain("--druvo-coral:#FF6B4A;");
    expect(dark).not.toContain("--druvo-coral:");
    expect(sheet.match(/\.dark/g)).toHaveLength(1);
  });
});

describe("the colours under src", () => {
  const src = fileURLToPath(new URL("..", import.meta.url));
  it("are named for their roles, selected on no theme outside the definition, and never literal in an SVG attribute", () => {
    expect(sourceColorProblems(src, Object.keys(colorRoles)).map(describeColorProblem)).toEqual([]);
  });
});
