import { inDesktop } from "./detect";
import { shellInternals, type InvokeArgs } from "./shellObjects";

/**
 * Invokes a desktop command through the shell's IPC. Rejects at once outside
 * the desktop shell; inside, rejects with the command's error text.
 */
export async function desktopInvoke<T = unknown>(command: string, args: InvokeArgs = {}): Promise<T> {
  if (!inDesktop) throw new Error("Not running in the Druvo desktop app");
  const internals = shellInternals();
  if (!internals) throw new Error("Not running in the Druvo desktop app");
  return (await internals.invoke(command, args)) as T;
}
