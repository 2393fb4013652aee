// The desktop shell's key-value store file that holds the sign-in tokens
// when browser storage is unusable. Opened at most once per page.
import type { AuthStore } from "../backend";
import type { ServiceResult } from "./desktopInvoke";
import type { ServiceCommand, ServiceCommandArgs, ServiceCommandName } from "./nativeContract";
import { shellInternals, type InvokeArgs } from "./shellObjects";

export const AUTH_STORE_FILE = "druvo-auth.json";

/** The shell's invoke, as the store is reached through it. */
type Invoke = (cmd: ServiceCommandName, args?: InvokeArgs) => Promise<unknown>;
type StoreCommand = ServiceCommand<"store">;

/** A store command with the arguments and the answer the native contract gives it. */
function storeCall<C extends StoreCommand>(invoke: Invoke, command: C, args: ServiceCommandArgs[`store|${C}`]): Promise<ServiceResult<`store|${C}`>> {
  return invoke(`plugin:store|${command}`, args) as Promise<ServiceResult<`store|${C}`>>;
}

/** A store handle over the shell's store service, given its resource id. */
export function storeHandle(invoke: Invoke, rid: number): AuthStore {
  return {
    async get(key) {
      const answer: unknown = await storeCall(invoke, "get", { rid, key });
      if (Array.isArray(answer)) return answer[1] ? answer[0] : undefined;
      return answer ?? undefined;
    },
    async set(key, value) {
      await storeCall(invoke, "set", { rid, key, value });
    },
    async delete(key) {
      await storeCall(invoke, "delete", { rid, key });
    },
    async save() {
      await storeCall(invoke, "save", { rid });
    },
  };
}

export async function openAuthStore(invoke: Invoke): Promise<AuthStore> {
  const rid: unknown = await storeCall(invoke, "load", { path: AUTH_STORE_FILE });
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
