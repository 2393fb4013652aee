/**
 * The message of a failed call as a toast or an inline error shows it: an
 * application error's text data when it carries one, else the service's own
 * words without the client's wrapping ("[CONVEX M(tasks:create)] …
 * Uncaught Error: Quota reached  Called by client" gives "Quota reached").
 * A plain text, as desktop commands reject with, is its own message. When
 * the failure says nothing, the caller's fallback.
 */
export function callMessage(error: unknown, fallback = "Something went wrong"): string {
  const data = (error as { data?: unknown } | null)?.data;
  if (typeof data === "string" && data.trim() !== "") return data;
  const message = typeof error === "object" && error !== null ? (error as { message?: unknown }).message : error;
  const raw = typeof message === "string" ? message : "";
  const uncaught = /Uncaught Error:\s*([^\n]*)/.exec(raw);
  const text = (uncaught ? uncaught[1]! : raw)
    .replace(/^\[CONVEX [QMA]\([^)]*\)\]\s*/, "")
    .replace(/^\[Request ID: [^\]]*\]\s*/, "")
    .replace(/^Server Error\s*/, "")
    .replace(/\s*Called by client\s*$/, "")
    .trim();
  return text || fallback;
}
