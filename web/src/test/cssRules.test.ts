// @vitest-environment node
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { describe, expect, it } from "vitest";
import { classesIn, cssFilesUnder, styleRules } from "./cssRules";

describe("the rules of a sheet", () => {
  it("reads the selectors of rules, inside at-rules, not of keyframes or comments", () => {
    expect(styleRules("@media (x) {\n  a.b, .c > d { x: 1; }\n}\n@keyframes k { 0% { x: 1; } }\n/* .e {} */ .f:has(.g, .h) { y: 2; }")).toEqual([
      { line: 2, selector: "a.b" },
      { line: 2, selector: ".c > d" },
      { line: 5, selector: ".f:has(.g, .h)" },
    ]);
  });

  it("gives each selector of a list its own line, and reads the rules nested in a rule's block", () => {
    const css = [
      ".a,",
      "  .b[data-x='{'],",
      "  .c { content: '}'; gap: 0;",
      "  &:hover, .d & { gap: 1px }",
      "  @media (width > 1px) { .e { gap: 2px } }",
      "}",
      "@-webkit-keyframes k { from { x: 1 } 50.5% { x: 2 } }",
      "@scope (.s) to (.t) { .f { gap: 0 } }",
    ].join("\n");
    expect(styleRules(css)).toEqual([
      { line: 1, selector: ".a" },
      { line: 2, selector: ".b[data-x='{']" },
      { line: 3, selector: ".c" },
      { line: 4, selector: "&:hover" },
      { line: 4, selector: ".d &" },
      { line: 5, selector: ".e" },
      { line: 8, selector: ".f" },
    ]);
  });
});

describe("the classes a selector names", () => {
  it.each([
    ["every class, at the selector's line", ".a .b:not(.c) > .d-e", 4, [".a 4", ".b 4", ".c 4", ".d-e 4"]],
    ["each on its own line", ".dark\n  .a,\n.b", 2, [".dark 2", ".a 3", ".b 4"]],
    ["none in strings or attribute values", `.a[href$=".pdf"]:is([data-k='.x'],\n  .b)`, 1, [".a 1", ".b 2"]],
  ])("%s", (_title, selector, line, expected) => {
    expect(classesIn(selector, line).map((c) => `.${c.name} ${c.line}`)).toEqual(expected);
  });
});

describe("the sheets under a folder", () => {
  it("lists the .css files below it, relative to src with '/', in order", () => {
    const src = mkdtempSync(join(tmpdir(), "css-files-"));
    try {
      for (const file of ["frame/b.css", "frame/design/a.css", "areas/x/y/z.css", "areas/x/x.ts", "areas/x/x.css.map"]) {
        mkdirSync(dirname(join(src, file)), { recursive: true });
        writeFileSync(join(src, file), "");
      }
      expect(cssFilesUnder(src, "frame")).toEqual(["frame/b.css", "frame/design/a.css"]);
      expect(cssFilesUnder(src)).toEqual(["areas/x/y/z.css", "frame/b.css", "frame/design/a.css"]);
    } finally {
      rmSync(src, { recursive: true, force: true });
    }
  });
});
