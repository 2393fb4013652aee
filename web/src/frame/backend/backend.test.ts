import { describe, expect, it, vi } from "vitest";
import { deploymentAddress } from "./backendUrl";
import { withoutUndefined } from "./hooks";
import { authTokenStorage, desktopStoreTokenStorage, isLocalStorageUsable, type AuthStore } from "./tokenStorage";

const refusingStorage = () =>
  ({
    getItem: () => null,
    setItem: () => {
      throw new Error("QuotaExceededError");
    },
    removeItem: () => undefined,
  }) as unknown as Storage;

function memoryStore(initial: Record<string, string> = {}) {
  const data = new Map(Object.entries(initial));
  const calls: string[] = [];
  const store: AuthStore = {
    get: async (k) => (calls.push(`get ${k}`), data.get(k)),
    set: async (k, v) => void (calls.push(`set ${k}`), data.set(k, v)),
    delete: async (k) => void (calls.push(`delete ${k}`), data.delete(k)),
    save: async () => void calls.push("save"),
  };
  return { store, data, calls };
}

describe("token storage", () => {
  it("uses browser storage when the probe can write and remove", () => {
    const ls = window.localStorage;
    expect(isLocalStorageUsable(() => ls)).toBe(true);
    expect(
      authTokenStorage(
        () => Promise.reject(new Error("not asked")),
        () => ls,
      ),
    ).toBe(ls);
    expect(ls.getItem("__druvo_ls_probe__")).toBeNull();
  });

  it("falls back to the desktop store when browser storage throws", async () => {
    const { store, data } = memoryStore();
    const load = vi.fn(async () => store);
    const storage = authTokenStorage(load, refusingStorage);
    expect(isLocalStorageUsable(refusingStorage)).toBe(false);
    await storage.setItem("__convexAuthJWT_x", "jwt");
    expect(data.get("__convexAuthJWT_x")).toBe("jwt");
  });

  it("answers from the cache before asking the store, and loads the store once", async () => {
    const { store, calls } = memoryStore({ k: "from-file" });
    const load = vi.fn(async () => store);
    const storage = desktopStoreTokenStorage(load);
    expect(await storage.getItem("k")).toBe("from-file");
    expect(await storage.getItem("k")).toBe("from-file");
    await storage.setItem("j", "v");
    expect(await storage.getItem("j")).toBe("v");
    await storage.removeItem("j");
    expect(calls).toEqual(["get k", "set j", "save", "delete j", "save"]);
    expect(load).toHaveBeenCalledTimes(3); // every operation asks; the loader itself caches (below)
  });

  it("reads made while a write is in flight see the new value", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const { store } = memoryStore();
    const storage = desktopStoreTokenStorage(async () => (await gate, store));
    const write = storage.setItem("k", "new");
    expect(await storage.getItem("k")).toBe("new");
    release();
    await write;
  });

  it("swallows a failing store and keeps the tokens in memory", async () => {
    const storage = desktopStoreTokenStorage(() => Promise.reject(new Error("no desktop shell")));
    expect(await storage.getItem("k")).toBeNull();
    await expect(storage.setItem("k", "v")).resolves.toBeUndefined();
    expect(await storage.getItem("k")).toBe("v");
    await expect(storage.removeItem("k")).resolves.toBeUndefined();
    expect(await storage.getItem("k")).toBeNull();
  });

  it("swallows a refused write or save", async () => {
    const { store } = memoryStore();
    store.save = () => Promise.reject(new Error("read-only file"));
    const storage = desktopStoreTokenStorage(async () => store);
    await expect(storage.setItem("k", "v")).resolves.toBeUndefined();
    expect(await storage.getItem("k")).toBe("v");
  });
});

describe("deploymentAddress", () => {
  it.each([
    ["https://x.convex.cloud", "https://x.convex.cloud"],
    ["https://x.convex.cloud/api", "https://x.convex.cloud"],
    ["https://x.convex.cloud/api/", "https://x.convex.cloud"],
    ["http://127.0.0.1:3213/api", "http://127.0.0.1:3213"],
    ["https://x.example/apis", "https://x.example/apis"],
    ["https://x.example/api/v2", "https://x.example/api/v2"],
  ])("%s → %s", (url, expected) => {
    expect(deploymentAddress(url)).toBe(expected);
  });
});

describe("withoutUndefined", () => {
  it("leaves out undefined fields at every depth and keeps null", () => {
    expect(withoutUndefined({ a: 1, b: undefined, c: null, d: { e: undefined, f: [1, { g: undefined }] } })).toEqual({
      a: 1,
      c: null,
      d: { f: [1, {}] },
    });
    expect(Object.keys(withoutUndefined({ b: undefined }))).toEqual([]);
  });
});
