/**
 * What a failed call says: the error's message, or the caller's fallback
 * when it has none. A desktop command fails with a plain text, not an error
 * with a message, and so shows the fallback.
 */
export function errorText(error: unknown, fallback: string): string {
  const message = error !== null && typeof error === "object" ? (error as { message?: unknown }).message : undefined;
  return typeof message === "string" && message !== "" ? message : fallback;
}
