import type { CallOptions } from "../../../frame/backend";

/** A failed action of the devices page toasts "Failed: " and the service's words. */
export function failedCall<T>(success?: CallOptions<T>["success"]): CallOptions<T> {
  return { fallback: "Something went wrong", shown: (message) => `Failed: ${message}`, success };
}
