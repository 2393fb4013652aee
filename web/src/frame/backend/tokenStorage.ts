import type { TokenStorage } from "@convex-dev/auth/react";

/**
 * The desktop shell's store file as the token storage needs it; the desktop
 * layer provides it (`frame/desktop/authStore`), loaded only when browser
 * storage is unusable.
 */
export interface AuthStore {
  get(key: string): Promise<unknown>;
  set(key: string, value: string): Promise<void>;
  delete(key: string): Promise<void>;
  save(): Promise<void>;
}

const PROBE_KEY = "__druvo_ls_probe__";

/** Browser storage counts as usable when a probe value can be written and removed. */
export function isLocalStorageUsable(storage: () => Storage = () => window.localStorage): boolean {
  try {
    const s = storage();
    s.setItem(PROBE_KEY, "1");
    s.removeItem(PROBE_KEY);
    return true;
  } catch {
    return false;
  }
}

/**
 * The sign-in tokens' storage: an in-memory cache in front of the desktop
 * shell's store file. Every store failure is swallowed, so the cache then
 * carries the tokens for the life of the page.
 */
export function desktopStoreTokenStorage(load: () => Promise<AuthStore>): TokenStorage {
  const cache = new Map<string, string>();
  return {
    async getItem(key) {
      const cached = cache.get(key);
      if (cached !== undefined) return cached;
      try {
        const store = await load();
        const value = await store.get(key);
        if (typeof value === "string") {
          cache.set(key, value);
          return value;
        }
        return cache.get(key) ?? null;
      } catch {
        return cache.get(key) ?? null;
      }
    },
    async setItem(key, value) {
      cache.set(key, value);
      try {
        const store = await load();
        await store.set(key, value);
        await store.save();
      } catch {
        // the cache keeps the value
      }
    },
    async removeItem(key) {
      cache.delete(key);
      try {
        const store = await load();
        await store.delete(key);
        await store.save();
      } catch {
        // nothing more to remove
      }
    },
  };
}

export function authTokenStorage(load: () => Promise<AuthStore>, storage: () => Storage = () => window.localStorage): TokenStorage {
  return isLocalStorageUsable(storage) ? storage() : desktopStoreTokenStorage(load);
}
