import { describe, expect, it, vi } from "vitest";

const load = vi.hoisted(() => vi.fn(() => new Promise<never>(() => undefined)));
vi.mock("./settingsTabs", async (actual) => {
  const tabs = await actual<typeof import("./settingsTabs")>();
  return { ...tabs, settingsTabs: tabs.settingsTabs.map((t) => (t.key === "channels" ? { ...t, load } : t)) };
});

describe("the settings page's code", () => {
  it("starts loading the panel of the tab the address names as soon as it is loaded", async () => {
    window.history.replaceState(null, "", "/#settings/channels");
    await import("./SettingsView");
    expect(load).toHaveBeenCalledTimes(1);
  });
});
