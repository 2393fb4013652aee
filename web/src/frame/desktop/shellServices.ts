// The progress channel some of the shell's built-in services stream to.
import { shellInternals } from "./shellObjects";

export { serviceInvoke } from "./desktopInvoke";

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
