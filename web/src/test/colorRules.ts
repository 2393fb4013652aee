import { readdirSync, readFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { classesIn, cssFilesUnder, styleRules } from "./cssRules";

// The rules that keep colours in the one definition of both themes
// (frame/design/colorRoles.ts): a custom property is named for its role, not
// after its value; no style sheet selects on the theme (the definition alone
// writes the dark theme's values); and an SVG attribute names no colour of
// its own, it takes one from a class over the roles.

export type ColorRule = "named after a value" | "a theme selector" | "colour literal in an SVG attribute";

export interface ColorProblem {
  file: string;
  line: number;
  text: string;
  rule: ColorRule;
}

// The palette's own names (its accents and tones, `cream`, `ink`, …) are the
// design's words for its colours; the colour words of other scales are not.
const SCALE_WORDS = new Set([
  "white",
  "black",
  "gray",
  "grey",
  "zinc",
  "slate",
  "stone",
  "neutral",
  "red",
  "orange",
  "lime",
  "teal",
  "cyan",
  "indigo",
  "purple",
  "fuchsia",
  "hsl",
  "rgb",
]);

// The hues an agent's record may name (data-hue="red"), mapped to the
// palette by agents.css: their names are the data's, not a colour's.
const DATA_HUE_PREFIX = "--hue-";

/** Whether a custom property's name ("--druvo-grey-102") says a value rather than a role: a number in it (a shade, an alpha), or a colour word of another scale. */
export function namedAfterValue(name: string): boolean {
  if (name.startsWith(DATA_HUE_PREFIX)) return false;
  const words = name.replace(/^--/, "").split("-");
  return /\d/.test(name) || words.some((w) => SCALE_WORDS.has(w));
}

const lineOf = (text: string, offset: number): number => text.slice(0, offset).split("\n").length;

/** The custom properties a sheet declares that are named after a value, and its theme selectors. */
export function sheetColorProblems(file: string, css: string): ColorProblem[] {
  const found: ColorProblem[] = [];
  const text = css.replace(/\/\*[\s\S]*?\*\//g, (c) => c.replace(/[^\n]/g, " "));
  for (const m of text.matchAll(/(?<![\w-])(--[\w-]+)\s*:/g)) {
    if (namedAfterValue(m[1]!)) found.push({ file, line: lineOf(text, m.index), text: m[1]!, rule: "named after a value" });
  }
  for (const { line, selector } of styleRules(css)) {
    if (classesIn(selector, line).some((c) => c.name === "dark")) found.push({ file, line, text: selector, rule: "a theme selector" });
  }
  return found;
}

/** The definition's roles named after a value. */
export function roleNameProblems(file: string, roles: readonly string[]): ColorProblem[] {
  return roles.filter((r) => namedAfterValue(`--druvo-${r}`)).map((r) => ({ file, line: 0, text: `--druvo-${r}`, rule: "named after a value" }));
}

const COLOR_WORDS = "white|black|red|green|blue|yellow|orange|purple|pink|gray|grey|brown|navy|teal|gold|silver";
const SVG_COLOR_ATTRIBUTE = new RegExp(
  String.raw`\b(?:stroke|fill|stopColor|floodColor|lightingColor|color)\s*=\s*\{?\s*(["'\`])\s*(#[0-9a-fA-F]{3,8}|(?:rgba?|hsla?)\(|(?:${COLOR_WORDS})\b)[^"'\`]*\1`,
  "g",
);

/** The SVG colour attributes of a component's text that hold a colour literal (`fill="#fff"`, `stroke={"rgb(0,0,0)"}`). */
export function svgColorProblems(file: string, text: string): ColorProblem[] {
  return [...text.matchAll(SVG_COLOR_ATTRIBUTE)].map((m) => ({ file, line: lineOf(text, m.index), text: m[0], rule: "colour literal in an SVG attribute" }));
}

/** The components under `srcDir`, frame/design's too, tests left out; paths relative, with "/". */
function componentFiles(srcDir: string): string[] {
  return readdirSync(srcDir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && e.name.endsWith(".tsx") && !e.name.endsWith(".test.tsx"))
    .map((e) => relative(srcDir, join(e.parentPath, e.name)).split(sep).join("/"))
    .sort();
}

/** Every broken colour rule under `srcDir`: its sheets, its components, and the definition's roles. */
export function sourceColorProblems(srcDir: string, roles: readonly string[]): ColorProblem[] {
  return [
    ...roleNameProblems("frame/design/colorRoles.ts", roles),
    ...cssFilesUnder(srcDir).flatMap((f) => sheetColorProblems(f, readFileSync(join(srcDir, f), "utf8"))),
    ...componentFiles(srcDir).flatMap((f) => svgColorProblems(f, readFileSync(join(srcDir, f), "utf8"))),
  ];
}

/** A finding as one line: "frame/chrome/chrome.css:12 --druvo-zinc-800: named after a value". */
export function describeColorProblem(p: ColorProblem): string {
  return `${p.line > 0 ? `${p.file}:${p.line}` : p.file} ${p.text}: ${p.rule}`;
}
