// The settings pages' road to the native side: named commands and shell events.
import { shellGlobalApi, shellInternals, type InvokeArgs } from "./shellObjects";

export { isDesktop } from "./detect";

export async function bridgeInvoke<T = unknown>(command: string, args: InvokeArgs = {}): Promise<T> {
  const internals = shellInternals();
  const api = shellGlobalApi();
  const invoke = internals?.invoke ?? api?.core?.invoke ?? api?.invoke;
  if (!invoke) throw new Error("The desktop shell's invoke interface is not available");
  return (await invoke(command, args)) as T;
}

export async function bridgeListen<T = unknown>(event: string, handler: (payload: T) => void): Promise<() => void> {
  const events = shellInternals()?.event ?? shellGlobalApi()?.event;
  if (!events) throw new Error("The desktop shell's event interface is not available");
  return events.listen(event, (e) => handler(e.payload as T));
}
