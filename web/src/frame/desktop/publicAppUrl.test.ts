import { afterEach, describe, expect, it, vi } from "vitest";
import { appUrlFor, publicAppUrl } from "./publicAppUrl";

describe("appUrlFor", () => {
  const browser = { desktop: false, publicBase: "https://app.druvo.ai", origin: "http://localhost:5173" };
  const desktop = { desktop: true, origin: "druvo://localhost" };
  it.each([
    ["a browser uses its own origin", "/#frame/tok", browser, "http://localhost:5173/#frame/tok"],
    ["a fragment alone", "#brief/x", browser, "http://localhost:5173/#brief/x"],
    ["the desktop uses the hosted address", "/#frame/tok", { ...desktop, publicBase: "https://app.druvo.ai" }, "https://app.druvo.ai/#frame/tok"],
    ["a hosted address under a folder, with a trailing slash", "/?tab=x", { ...desktop, publicBase: "https://h.example/web/" }, "https://h.example/web/?tab=x"],
    ["the desktop without the setting", "/#frame/tok", { ...desktop, publicBase: undefined }, null],
    ["the desktop with an empty setting", "/", { ...desktop, publicBase: "" }, null],
    ["a setting that names the private origin", "/", { ...desktop, publicBase: "druvo://localhost" }, null],
    ["a setting that is no address", "/", { ...desktop, publicBase: "app.druvo.ai" }, null],
  ])("%s", (_title, path, setting, expected) => {
    expect(appUrlFor(path, setting)).toBe(expected);
  });
});

describe("publicAppUrl", () => {
  afterEach(() => vi.unstubAllEnvs());

  it("in a browser builds on the page's own origin, whatever the setting", () => {
    vi.stubEnv("VITE_DRUVO_PUBLIC_APP_URL", "https://app.druvo.ai");
    expect(publicAppUrl("/#frame/tok")).toBe(`${window.location.origin}/#frame/tok`);
  });
});
