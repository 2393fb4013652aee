import { afterEach, describe, expect, it } from "vitest";
import { isRouteWord } from "./routeWords";
import { installUrlPrettifier } from "./urlPrettifier";
import { storedThemeIsLight } from "./theme";
import { isReloadKey } from "./desktopOnly";

describe("isRouteWord", () => {
  it.each([
    ["settings", true],
    ["#settings", true],
    ["#/settings/agents", true],
    ["//tasks?x=1", true],
    ["logout", true],
    ["#dashboard?code=1", true],
    ["workrooms", false],
    ["campaigns", false],
    ["ask", false],
    ["usage", false],
    ["frame/abc", false],
    ["Settings", false],
    ["", false],
    ["#", false],
    ["settingsx", false],
  ])("%j → %s", (text, expected) => {
    expect(isRouteWord(text)).toBe(expected);
  });
});

// Lets the prettifier's microtasks and the "hashchange" task run.
const settle = () => new Promise((r) => setTimeout(r, 0));

describe("installUrlPrettifier", () => {
  afterEach(() => {
    window.__druvoUrlPrettifierInstalled = false;
  });

  it.each([
    ["/#settings/agents", "/settings/agents"],
    ["/#/settings/agents", "/settings/agents"],
    ["/?invite=true&email=a%40b.c#dashboard", "/dashboard?invite=true&email=a%40b.c"],
    ["/tasks", "/tasks"],
    ["/settings/agents", "/settings/agents"],
    ["/#workrooms", "/#workrooms"],
    ["/#frame/tok123", "/#frame/tok123"],
    ["/workrooms", "/workrooms"],
    ["/", "/"],
  ])("start at %s ends at %s", async (start, expected) => {
    window.history.replaceState(null, "", start);
    installUrlPrettifier();
    await settle();
    await settle();
    const { pathname, search, hash } = window.location;
    expect(pathname + search + hash).toBe(expected);
  });

  it("runs once per page", async () => {
    window.history.replaceState(null, "", "/#chat");
    installUrlPrettifier();
    window.history.replaceState(null, "", "/#approvals");
    window.__druvoUrlPrettifierInstalled = true;
    installUrlPrettifier();
    await settle();
    // The first run's rewrite stands; the second call did not read the new hash.
    expect(window.location.pathname).toBe("/chat");
  });

  it("turns history hash URLs that name a route into paths, leaves others", async () => {
    window.history.replaceState(null, "", "/");
    installUrlPrettifier();
    await settle();
    window.history.pushState(null, "", "#chat");
    expect(window.location.pathname + window.location.hash).toBe("/chat");
    window.history.pushState(null, "", "#workrooms");
    expect(window.location.pathname + window.location.hash).toBe("/chat#workrooms");
    window.history.replaceState(null, "", "/devices?x=1");
    expect(window.location.pathname + window.location.search).toBe("/devices?x=1");
  });

  it("rewrites later hash changes to the path form", async () => {
    window.history.replaceState(null, "", "/");
    installUrlPrettifier();
    await settle();
    window.location.hash = "#briefs";
    await settle();
    expect(window.location.pathname + window.location.hash).toBe("/briefs");
    window.location.hash = "#workrooms";
    await settle();
    expect(window.location.hash).toBe("#workrooms");
  });
});

describe("stored theme", () => {
  const storageWith = (value: string | null) => () => ({ getItem: () => value }) as unknown as Storage;
  it.each([
    ["light", true],
    ["Light", false],
    ["light ", false],
    ["dark", false],
    [null, false],
  ])("qv-theme %j → light %s", (value, light) => {
    expect(storedThemeIsLight(storageWith(value))).toBe(light);
  });
  it("unreadable storage gives the dark theme", () => {
    expect(
      storedThemeIsLight(() => {
        throw new Error("denied");
      }),
    ).toBe(false);
  });
});

describe("reload key", () => {
  it.each([
    [{ metaKey: true, key: "r" }, true],
    [{ metaKey: true, key: "R" }, false],
    [{ metaKey: false, key: "r" }, false],
  ])("%j → %s", (e, expected) => {
    expect(isReloadKey(e)).toBe(expected);
  });
});
