import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import ts from "typescript";
import { describe, expect, it } from "vitest";
import { pages } from "./frame/nav";
import { shellModules } from "./pageRegistry";
import { parsePrefixTable, tabNameProblems } from "./test/sheetRules";

describe("the page registry", () => {
  it("integrations stacks the connected integrations under its caption, the only tab with a second module", () => {
    const stacked = Object.entries(shellModules.pages).flatMap(([tab, m]) => (m.below ? [[tab, m.below.caption]] : []));
    expect(stacked).toEqual([["integrations", "Connected integrations · Sync rules"]]);
  });

  it("every tab's module and every shell slot's module has a component as its default export", async () => {
    const loads = [
      ...pages.flatMap((p) => {
        const { load, below } = shellModules.pages[p.id];
        return [[p.id, load] as const, ...(below ? [[`${p.id} below`, below.load] as const] : [])];
      }),
      ...Object.entries(shellModules.slots),
    ];
    const modules = await Promise.all(loads.map(async ([name, load]) => [name, typeof (await load()).default]));
    expect(modules).toEqual(loads.map(([name]) => [name, "function"]));
    // Transforming every page module takes longer than the default limit once pages are built.
  }, 180_000);
});

// Where each tab's page stands, read from the registry's own source: every
// tab has a folder named after it inside one of the areas, and its page file
// (the component's name) stands in that folder.
describe("the tab folders", () => {
  const src = dirname(fileURLToPath(import.meta.url));
  const registry = ts.createSourceFile("pageRegistry.ts", readFileSync(join(src, "pageRegistry.ts"), "utf8"), ts.ScriptTarget.Latest, true);
  const loadsOfTab = new Map<string, string[]>();
  const visit = (node: ts.Node, tab?: string) => {
    if (
      ts.isPropertyAssignment(node) &&
      ts.isObjectLiteralExpression(node.parent) &&
      ts.isPropertyAssignment(node.parent.parent) &&
      node.parent.parent.name.getText(registry) === "pages"
    ) {
      tab = node.name.getText(registry).replace(/^"|"$/g, "");
      loadsOfTab.set(tab, []);
    }
    if (tab && ts.isCallExpression(node) && node.expression.kind === ts.SyntaxKind.ImportKeyword && ts.isStringLiteral(node.arguments[0])) {
      loadsOfTab.get(tab)!.push(node.arguments[0].text);
    }
    ts.forEachChild(node, (child) => visit(child, tab));
  };
  visit(registry);
  const areas = readdirSync(join(src, "areas"), { withFileTypes: true })
    .filter((e) => e.isDirectory())
    .map((e) => e.name)
    .sort();
  const places = [...loadsOfTab].flatMap(([tab, specifiers]) =>
    specifiers.map((specifier) => {
      const [, area, folder, file] = /^\.\/areas\/([^/]+)\/([^/]+)\/([^/]+)$/.exec(specifier) ?? [];
      return { tab, specifier, area, folder, file };
    }),
  );

  it("has every tab of the page table, and only those", () => {
    expect([...loadsOfTab.keys()].sort()).toEqual(pages.map((p) => p.id).sort());
  });

  it("finds each tab's page in areas/<area>/<tab>/<Page>.tsx, a file whose default export carries its name", () => {
    const wrong = places.flatMap(({ tab, specifier, area, folder, file }) => {
      if (!area) return [`${tab}: "${specifier}" is not areas/<area>/<tab>/<Page>`];
      if (!areas.includes(area)) return [`${tab}: "${area}" is no area`];
      if (folder !== tab) return [`${tab}: its page stands in the folder "${folder}"`];
      const path = join(src, "areas", area, folder, `${file}.tsx`);
      if (!existsSync(path)) return [`${tab}: ${specifier}.tsx does not exist`];
      if (!new RegExp(`export default function ${file}\\b`).test(readFileSync(path, "utf8"))) return [`${tab}: ${file}.tsx exports no component named ${file}`];
      return [];
    });
    expect(wrong).toEqual([]);
    expect([...new Set(places.map((p) => p.area))].sort()).toEqual(areas);
  });

  it("gives each tab one folder: no other area has a folder of that tab's name", () => {
    const home = new Map(places.map((p) => [p.tab, p.area]));
    const strays = areas.flatMap((area) =>
      readdirSync(join(src, "areas", area), { withFileTypes: true })
        .filter((e) => e.isDirectory() && home.has(e.name) && home.get(e.name) !== area)
        .map((e) => `areas/${area}/${e.name} (the tab lives in areas/${home.get(e.name)})`),
    );
    expect(strays).toEqual([]);
  });

  it("names each tab's sheet and class prefix after its folder (test/area-prefixes.txt)", () => {
    const table = parsePrefixTable(readFileSync(join(src, "test", "area-prefixes.txt"), "utf8"));
    const tabs = [...new Map(places.filter((p) => p.area).map((p) => [p.tab, p])).values()].map(({ tab, area, folder }) => {
      const dir = join(src, "areas", area!, folder!);
      return { tab, folder: `areas/${area}/${folder}`, sheets: readdirSync(dir).filter((f) => f.endsWith(".css")) };
    });
    expect(tabNameProblems(tabs, table)).toEqual([]);
  });

  it("is listed, tab by tab, in the README of src", () => {
    const readme = readFileSync(join(src, "README.md"), "utf8");
    const missing = places
      .filter((p) => !readme.includes(`areas/${p.area}/${p.folder}/`) || !readme.includes(`${p.file}`))
      .map((p) => `${p.tab}: areas/${p.area}/${p.folder}/${p.file}`);
    expect(missing).toEqual([]);
  });
});
