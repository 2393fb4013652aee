// Calls of the shell's built-in services ("plugin:<service>|<command>") and
// the progress channel some of them stream to.
import { shellGlobalApi, shellInternals, type InvokeArgs } from "./shellObjects";

export function serviceInvoke<T = unknown>(service: string, command: string, args: InvokeArgs = {}): Promise<T> {
  const internals = shellInternals();
  const invoke = internals?.invoke ?? shellGlobalApi()?.core?.invoke ?? shellGlobalApi()?.invoke;
  if (!invoke) return Promise.reject(new Error("The desktop shell's invoke interface is not available"));
  return invoke(`plugin:${service}|${command}`, args) as Promise<T>;
}

/** A channel the shell sends messages to; pass `descriptor` as the command's channel argument. */
export interface Channel<M> {
  descriptor: string;
  close(): void;
  onmessage: (message: M) => void;
}

export function createChannel<M>(onmessage: (message: M) => void): Channel<M> {
  const internals = shellInternals();
  if (!internals?.transformCallback) throw new Error("The desktop shell's channel interface is not available");
  const channel: Channel<M> = { descriptor: "", close: () => {}, onmessage };
  const id = internals.transformCallback((message) => channel.onmessage(message as M));
  channel.descriptor = `__CHANNEL__:${id}`;
  channel.close = () => internals.unregisterCallback?.(id);
  return channel;
}
