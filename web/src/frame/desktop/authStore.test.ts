import { describe, expect, it, vi } from "vitest";
import { openAuthStore } from "./authStore";

describe("the desktop store of the sign-in tokens", () => {
  it("loads the store file once per page, also after a failure", async () => {
    vi.resetModules();
    const invoke = vi.fn(async () => {
      throw "store refused";
    });
    const shell = window as unknown as { __DRUVO_INTERNALS__?: { invoke: typeof invoke } };
    shell.__DRUVO_INTERNALS__ = { invoke };
    const { loadAuthStore } = await import("./authStore");
    const first = loadAuthStore();
    expect(loadAuthStore()).toBe(first);
    await expect(first).rejects.toBe("store refused");
    expect(loadAuthStore()).toBe(first);
    expect(invoke).toHaveBeenCalledTimes(1);
    delete shell.__DRUVO_INTERNALS__;
  });

  it("speaks the shell's store commands", async () => {
    const seen: Array<[string, unknown]> = [];
    const invoke = async (cmd: string, args?: Record<string, unknown>) => {
      seen.push([cmd, args]);
      if (cmd === "plugin:store|load") return 7;
      if (cmd === "plugin:store|get") return args?.key === "k" ? ["v", true] : [null, false];
      return null;
    };
    const store = await openAuthStore(invoke);
    expect(await store.get("k")).toBe("v");
    expect(await store.get("other")).toBeUndefined();
    await store.set("k", "w");
    await store.delete("k");
    await store.save();
    expect(seen).toEqual([
      ["plugin:store|load", { path: "druvo-auth.json" }],
      ["plugin:store|get", { rid: 7, key: "k" }],
      ["plugin:store|get", { rid: 7, key: "other" }],
      ["plugin:store|set", { rid: 7, key: "k", value: "w" }],
      ["plugin:store|delete", { rid: 7, key: "k" }],
      ["plugin:store|save", { rid: 7 }],
    ]);
  });
});
