// @vitest-environment node
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { definedClasses, kitClasses, kitClassProblems, sourceKitClassProblems } from "./kitStyleRules";

const KIT = `
@layer druvo-kit {
  .kit-btn { padding: 7px; }
  .kit-btn[data-kind="primary"]:hover { color: red; }
  .dark .kit-code, :is(.dark .kit-hl:not(.kit-light), .kit-hl[data-scheme="dark"]) { color: blue; }
  .kit-switch span { left: 2px; }
  :where(.kit-check) { display: flex; }
}
@keyframes kit-pulse { from { opacity: 1; } to { opacity: 0; } }
/* .kit-commented { } */
`;

describe("the kit class rule", () => {
  it.each([
    ["a plain class", ".kit-btn", ["kit-btn"]],
    ["a state of it", '.kit-btn[data-kind="primary"]:hover', ["kit-btn"]],
    ["the subject, not its context", ".dark .kit-code", ["kit-code"]],
    ["a child's element", ".kit-switch span", []],
    ["the subjects inside :is and :where", ':is(.dark .kit-hl:not(.kit-light), .kit-hl[data-scheme="dark"])', ["kit-hl", "kit-hl"]],
    ["a condition inside :has or :not", ".kit-card:has(.kit-open):not(.kit-off)", ["kit-card"]],
    ["a dot inside an attribute's value", '.kit-link[href$=".pdf"]', ["kit-link"]],
  ])("defines, for %s, its subject's classes", (_title, selector, classes) => {
    expect(definedClasses(selector)).toEqual(classes);
  });

  const kit = kitClasses([KIT]);

  it("collects the kit's classes from its sheets", () => {
    expect([...kit].sort()).toEqual(["kit-btn", "kit-check", "kit-code", "kit-hl"]);
  });

  it("does not count the theme's flag as the kit's where a kit sheet sets the theme's variables on it", () => {
    expect([...kitClasses([KIT, ":root { --a: 1; }\n.dark { --a: 2; }"])].sort()).toEqual(["kit-btn", "kit-check", "kit-code", "kit-hl"]);
  });

  it.each([
    ["an area class on the control", ".tb-start { padding: 2px; }", []],
    ["a compound with the kit's class", ".kit-btn.tb-start { padding: 2px; }", [".kit-btn.tb-start"]],
    ["a context above the kit's class", ".x .kit-btn { padding: 2px; }", [".x .kit-btn"]],
    ["the kit's class inside :has", ".x:has(> .kit-check) { gap: 2px; }", [".x:has(> .kit-check)"]],
    ["one of a list", ".a, .b .kit-code { color: red; }", [".b .kit-code"]],
    ["inside a media query", "@media (max-width: 600px) { .y .kit-hl { margin: 0; } }", [".y .kit-hl"]],
    ["a rule nested in the area's own", ".y { gap: 0; &:hover .kit-btn { margin: 0; } }", ["&:hover .kit-btn"]],
    ["the theme's flag and a class the kit only reads above its subjects", ".dark .x, .kit-light { color: red; }", []],
    ["a name that only starts like the kit's", ".kit-btn-row, .kit-codes { gap: 4px; }", []],
  ])("in an area sheet, %s", (_title, css, selectors) => {
    expect(kitClassProblems("areas/x/x.css", css, kit).map((p) => p.selector)).toEqual(selectors);
  });

  it("names the file, line and classes", () => {
    expect(kitClassProblems("areas/x/x.css", ".a {}\n.kit-btn.kit-code {}", kit)).toEqual([
      { file: "areas/x/x.css", line: 2, selector: ".kit-btn.kit-code", classes: ["kit-btn", "kit-code"] },
    ]);
    expect(kitClassProblems("areas/x/x.css", ".a,\n.b,\n.c .kit-hl {}", kit).map((p) => p.line)).toEqual([3]);
  });
});

describe("the style sheets under src, outside the kit", () => {
  it("name none of the kit's classes", () => {
    const src = fileURLToPath(new URL("..", import.meta.url));
    expect(sourceKitClassProblems(src).map((p) => `${p.file}:${p.line} ${p.selector}`)).toEqual([]);
  });
});
