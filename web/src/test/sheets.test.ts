// @vitest-environment node
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { areaSheetProblems, describeProblem, parsePrefixTable, prefixFromFolder, sheetProblems, tableProblems, tabNameProblems } from "./sheetRules";

const table = parsePrefixTable(`
# a folder, the folder above it, a sibling, one sharing the frame's prefix
areas/x/a xa
areas/x   x
areas/y   ya
areas/z   fe
`);
const frame = new Set(["druvo-btn", "druvo-field", "dark", "token", "fe-bar"]);
const found = (css: string, file = "areas/x/a/a.css") => sheetProblems(file, css, frame, table).map((p) => `${p.name}: ${p.rule}`);

describe("the area sheet rules", () => {
  it.each([
    ["the folder's classes, the bare prefix, a class of the folder above", `.xa-card .xa, .x-shared > .xa-row { gap: 0 }`, []],
    ["a sibling folder's class and a class without a prefix", `.ya-row .card { gap: 0 }`, ["ya-row: no prefix of its folder", "card: no prefix of its folder"]],
    ["a prefix runs to a dash", `.xab { gap: 0 }`, ["xab: no prefix of its folder"]],
    [
      "kit classes restyled in the area's place",
      `.xa-row .druvo-btn, .druvo-btn.xa-solid, .druvo-field:not(.xa-wide) { gap: 0 }`,
      ["druvo-btn: a frame class restyled", "druvo-field: a frame class restyled"],
    ],
    ["a frame class restyled inside the area's own", `.xa-code .token { color: inherit }`, ["token: a frame class restyled"]],
    [
      "an area class under the kit's prefix",
      `.druvo-card-title { gap: 0 } .xa-a:not(.druvo-hint) { gap: 0 }`,
      ["druvo-card-title: the kit's prefix", "druvo-hint: the kit's prefix"],
    ],
    [
      "theme selectors, in a list one by one",
      `.dark .xa-log { gap: 0 } :root:not(.dark) .xa-chip { gap: 0 } .dark .xa-a, .druvo-btn { gap: 0 }`,
      ["dark: a theme selector", "dark: a theme selector", "dark: a theme selector", "druvo-btn: a frame class restyled"],
    ],
    ["a theme selector beside a kit class", `.dark .druvo-btn.xa-solid { gap: 0 }`, ["dark: a theme selector", "druvo-btn: a frame class restyled"]],
    [
      "comments, strings, attribute values, declarations and at-rules name no class",
      `/* .druvo-old */ @keyframes druvo-pop { from { opacity: 0 } 50.5% { opacity: 0.5 } }
       .xa-a[data-k=".druvo-x"]::after { content: ".druvo-y"; animation: druvo-pop 1s; background: url("a.druvo-b.png") }
       @media (max-width: 10.5em) { .xa-b { gap: 0 } }`,
      [],
    ],
    ["a nested rule after declarations", `.xa-a { gap: 0; &.druvo-on { gap: 1px } }`, ["druvo-on: the kit's prefix"]],
  ])("%s", (_title, css, expected) => {
    expect(found(css)).toEqual(expected);
  });

  it("refuses an own class the frame defines, and a sheet in a folder the table does not know", () => {
    expect(found(`.fe-bar, .fe-card { gap: 0 }`, "areas/z/z.css")).toEqual(["fe-bar: also a frame class"]);
    expect(found(`.xa-a { gap: 0 }`, "areas/w/w.css")).toEqual(["areas/w: a folder not in the table"]);
  });

  it("names each class once, at its first line, and each theme selector where it is", () => {
    const css = ".druvo-q { gap: 0 }\n.druvo-q .druvo-q,\n.ya { gap: 0 }\n.dark .xa { gap: 0 }\n.dark\n  .xa-b { gap: 0 }";
    expect(sheetProblems("areas/x/a/a.css", css, frame, table).map(describeProblem)).toEqual([
      "areas/x/a/a.css:1 .druvo-q: the kit's prefix",
      "areas/x/a/a.css:3 .ya: no prefix of its folder",
      "areas/x/a/a.css:4 .dark: a theme selector",
      "areas/x/a/a.css:5 .dark: a theme selector",
    ]);
  });
});

describe("the table of prefixes", () => {
  it.each([
    ["distinct prefixes, one folder with several", "a/p tb\na/q tc td\na/r ap approval", []],
    ["one prefix for two folders", "a/p tb\na/q tb", ["tb (a/p), tb (a/q): a prefix of two folders"]],
    ["a prefix inside another folder's", "a/p ai\na/q ai-browse\na/r fe", ["ai (a/p), ai-browse (a/q): a prefix of two folders"]],
    ["the kit's prefix", "a/p druvo-tasks", ["druvo-tasks: the kit's prefix registered"]],
  ])("%s", (_title, text, expected) => {
    expect(tableProblems(parsePrefixTable(text)).map((p) => `${p.name}: ${p.rule}`)).toEqual(expected);
  });
});

describe("the names of a tab's sheet and prefix", () => {
  it.each([
    ["the folder's name", "swarm", "swarm", true],
    ["the name of a two-word folder, with a dash", "ai-browse", "aiBrowse", true],
    ["an abbreviation, letters in order from the first", "ap", "approvals", true],
    ["a longer abbreviation", "pj", "projects", true],
    ["the page component's word", "fleet", "swarm", false],
    ["letters out of order", "pa", "approvals", false],
    ["another first letter", "td", "dashboard", false],
    ["one letter", "a", "approvals", false],
    ["a part of a two-word folder's name", "ai", "aiBrowse", true],
  ])("%s: %s for %s", (_title, prefix, folder, ok) => {
    expect(prefixFromFolder(prefix, folder)).toBe(ok);
  });

  it("names the tab folders whose sheet or first prefix carries another name", () => {
    const prefixes = parsePrefixTable("areas/home/swarm fleet\nareas/work/approvals ap diff\nareas/settings settings\nareas/work/devices dv");
    expect(
      tabNameProblems(
        [
          { tab: "swarm", folder: "areas/home/swarm", sheets: ["fleet.css"] },
          { tab: "approvals", folder: "areas/work/approvals", sheets: ["approvals.css", "diffView.css"] },
          { tab: "settings", folder: "areas/settings/settings", sheets: [] },
          { tab: "admin", folder: "areas/business/admin", sheets: [] },
          { tab: "roi", folder: "areas/business/roi", sheets: ["roi.css"] },
        ],
        prefixes,
      ),
    ).toEqual([
      "areas/home/swarm: its sheet is not named swarm.css (fleet.css)",
      'areas/home/swarm: its class prefix "fleet" is not made from "swarm"',
      "areas/business/roi: no class prefix in the table",
    ]);
  });
});

describe("a tree of sheets", () => {
  it("reads the frame's classes from its sheets, refuses them in an area, keeps the known clashes out and names a known one that is gone", () => {
    const src = mkdtempSync(join(tmpdir(), "sheets-"));
    const write = (file: string, css: string) => {
      mkdirSync(dirname(join(src, file)), { recursive: true });
      writeFileSync(join(src, file), css);
    };
    try {
      write("frame/design/kit.css", ".druvo-btn { gap: 0 } .fe-bar { gap: 0 }");
      write("areas/x/a/a.css", ".xa-row .druvo-btn { gap: 0 } .druvo-tab { gap: 0 }");
      write("areas/z/z.css", ".fe-bar { gap: 0 }");
      write("areas/y/y.css", ".ya-a { gap: 0 }");
      expect(areaSheetProblems(src, table, ["areas/z/z.css fe-bar", "areas/y/y.css ya-gone"]).map(describeProblem)).toEqual([
        "areas/x/a/a.css:1 .druvo-btn: a frame class restyled",
        "areas/x/a/a.css:1 .druvo-tab: the kit's prefix",
        "areas/y/y.css .ya-gone: a known clash no longer there",
      ]);
    } finally {
      rmSync(src, { recursive: true, force: true });
    }
  });
});

describe("the area sheets under src", () => {
  const src = fileURLToPath(new URL("..", import.meta.url));
  const prefixes = parsePrefixTable(readFileSync(new URL("./area-prefixes.txt", import.meta.url), "utf8"));
  // The brief editor's paper draws the frame's brief blocks (frame/page/frameBlocks.css), whose fe- names it shares.
  const knownClashes = ["areas/work/briefs/editor/editor.css fe-heading-bar"];

  it("name their own classes under their folders' prefixes, none under the kit's or the frame's, and select on no theme", () => {
    expect(areaSheetProblems(src, prefixes, knownClashes).map(describeProblem)).toEqual([]);
  });
});
