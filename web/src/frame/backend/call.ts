import { toast } from "sonner";
import { callMessage } from "./callMessage";

// A call a page makes on the user's behalf (a mutation, an action, a native
// command): on failure the user sees a toast with the service's own words,
// else the page's fallback; on success the page's optional success toast.

export interface CallOptions<T> {
  /** The toast's text when the failure carries none of its own. */
  fallback: string;
  /** A success toast: a fixed text or one made from the result. */
  success?: string | ((result: T) => string);
  /** Rewrites the failure's text before it is shown (a form blanks the secrets typed into it). */
  shown?: (message: string) => string;
  /** The failure's text goes to the caller alone: no toast (a form writes it to its status line). */
  quiet?: boolean;
}

export type CallResult<T> = { ok: true; value: T } | { ok: false; message: string };

export async function runCall<T>(call: () => Promise<T>, options: CallOptions<T>): Promise<CallResult<T>> {
  let value: T;
  try {
    value = await call();
  } catch (error) {
    const raw = callMessage(error, options.fallback);
    const message = options.shown ? options.shown(raw) : raw;
    if (!options.quiet) toast.error(message);
    return { ok: false, message };
  }
  const success = typeof options.success === "function" ? options.success(value) : options.success;
  if (success) toast.success(success);
  return { ok: true, value };
}
