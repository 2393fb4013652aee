import { callMessage } from "../board/setTaskStatus";

/** A failed call's message for its toast, else the action's own fallback. */
export function failureText(error: unknown, fallback: string): string {
  const message = callMessage(error);
  return message === "Something went wrong" ? fallback : message;
}
