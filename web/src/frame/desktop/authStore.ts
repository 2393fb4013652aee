// The desktop shell's key-value store file that holds the sign-in tokens
// when browser storage is unusable. Opened at most once per page.
import type { AuthStore } from "../backend";
import type { ServiceCommandName } from "./nativeContract";
import { shellInternals } from "./shellObjects";

export const AUTH_STORE_FILE = "druvo-auth.json";

type Invoke = (cmd: ServiceCommandName, args?: Record<string, unknown>) => Promise<unknown>;

/** A store handle over the shell's store service, given its resource id. */
export function storeHandle(invoke: Invoke, rid: number): AuthStore {
  return {
    async get(key) {
      const answer = await invoke("plugin:store|get", { rid, key });
      if (Array.isArray(answer)) return answer[1] ? answer[0] : undefined;
      return answer ?? undefined;
    },
    async set(key, value) {
      await invoke("plugin:store|set", { rid, key, value });
    },
    async delete(key) {
      await invoke("plugin:store|delete", { rid, key });
    },
    async save() {
      await invoke("plugin:store|save", { rid });
    },
  };
}

export async function openAuthStore(invoke: Invoke): Promise<AuthStore> {
  const rid = await invoke("plugin:store|load", { path: AUTH_STORE_FILE });
  if (typeof rid !== "number") throw new Error("the store service answered no resource id");
  return storeHandle(invoke, rid);
}

let pending: Promise<AuthStore> | undefined;

/** The first call opens the store; every later call gets the same promise, failed or not. */
export function loadAuthStore(): Promise<AuthStore> {
  if (pending === undefined) {
    pending = (async () => {
      const internals = shellInternals();
      if (!internals || typeof internals.invoke !== "function") {
        throw new Error("the desktop store is only available inside the desktop shell");
      }
      return openAuthStore(internals.invoke.bind(internals));
    })();
  }
  return pending;
}
