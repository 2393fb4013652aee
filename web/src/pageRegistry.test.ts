import { describe, expect, it } from "vitest";
import { pages } from "./frame/nav";
import { shellModules } from "./pageRegistry";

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
