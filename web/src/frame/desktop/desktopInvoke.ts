// The one road to the desktop shell: a named command through the shell's IPC,
// and the shell's events. Whether the page is in the shell is asked at the
// moment of each call; outside it every call rejects at once.
import { shellGlobalApi, shellInternals, type InvokeArgs } from "./shellObjects";

export const NOT_IN_DESKTOP = "Not running in the Druvo desktop app";

/** Runs a desktop command; rejects with the command's error text, as the shell gives it. */
export async function desktopInvoke<T = unknown>(command: string, args: InvokeArgs = {}): Promise<T> {
  const internals = shellInternals();
  if (internals) return (await internals.invoke(command, args)) as T;
  const api = shellGlobalApi();
  if (api?.core?.invoke) return (await api.core.invoke(command, args)) as T;
  if (api?.invoke) return (await api.invoke(command, args)) as T;
  throw new Error(NOT_IN_DESKTOP);
}

/** A command of one of the shell's built-in services ("plugin:<service>|<command>"). */
export function serviceInvoke<T = unknown>(service: string, command: string, args: InvokeArgs = {}): Promise<T> {
  return desktopInvoke<T>(`plugin:${service}|${command}`, args);
}

/** Calls `handler` with each payload of the shell's `event`; answers the function that stops it. */
export async function desktopListen<T = unknown>(event: string, handler: (payload: T) => void): Promise<() => void> {
  const events = shellInternals()?.event ?? shellGlobalApi()?.event;
  if (!events) throw new Error(NOT_IN_DESKTOP);
  return events.listen(event, (e) => handler(e.payload as T));
}
