// What a failed call says: its error's message (an Error or any object with
// a message, or a plain text as desktop commands reject with), else the
// call's own fallback.
export function failureMessage(error: unknown, fallback: string): string {
  const message = typeof error === "object" && error !== null ? (error as { message?: unknown }).message : error;
  return typeof message === "string" && message !== "" ? message : fallback;
}
