import { describe, expect, it } from "vitest";
import { initialSettingsTab, settingsAddressToWrite, type SettingsAddress } from "./tabAddress";

const at = (hash: string, pathname = "/", search = ""): SettingsAddress => ({ hash, pathname, search });
const stored = (value: string | null) => () => value;
const throwing = () => {
  throw new Error("storage is off");
};

describe("initialSettingsTab", () => {
  it.each([
    ["the fragment's key", at("#settings/ai"), stored("channels"), "ai"],
    ["the path's key, once the shell shows the route as a path", at("", "/settings/ai"), stored(null), "ai"],
    ["a key with capitals is ignored for the stored tab", at("#settings/AI"), stored("channels"), "channels"],
    ["a further segment is ignored", at("#settings/ai/x"), stored("channels"), "channels"],
    ["a further path segment is ignored", at("", "/settings/ai/x"), stored(null), "setup"],
    ["an unknown key is ignored", at("#settings/billing"), stored(null), "setup"],
    ["an empty key is ignored", at("#settings/"), stored("workspace"), "workspace"],
    ["no fragment: the stored tab", at(""), stored("channels"), "channels"],
    ["a stored value that is no tab", at(""), stored("bogus"), "setup"],
    ["throwing storage counts as nothing stored", at(""), throwing, "setup"],
  ])("%s", (_title, address, read, expected) => {
    expect(initialSettingsTab(address, read)).toBe(expected);
  });

  it("is setup where there is no window", () => {
    expect(initialSettingsTab(null, stored("ai"))).toBe("setup");
  });
});

describe("settingsAddressToWrite", () => {
  it.each([
    ["a settings path is rewritten for the new tab, query kept", at("", "/settings/ai", "?x=1"), "execution", "/settings/execution?x=1"],
    ["a settings fragment is written as the path", at("#settings/ai"), "execution", "/settings/execution"],
    ["an address that already names the tab stays", at("", "/settings/execution"), "execution", null],
    ["a bare /settings, the shell's entry, stays", at("", "/settings"), "execution", null],
    ["an address outside settings stays", at(""), "ai", null],
  ] as const)("%s", (_title, address, key, expected) => {
    expect(settingsAddressToWrite(address, key)).toBe(expected);
  });
});
