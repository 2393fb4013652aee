// The one reader of a failed call's text. A back-end failure arrives as an
// Error whose message the client library wraps in the call's name and its
// trailer; an application error carries its text as data; a desktop command
// rejects with a plain text.

function dataText(error: unknown): string {
  const data = (error as { data?: unknown } | null)?.data;
  if (typeof data === "string") return data.trim();
  const inner = (data as { message?: unknown } | null)?.message;
  return typeof inner === "string" ? inner.trim() : "";
}

function messageText(error: unknown): string {
  const message = typeof error === "object" && error !== null ? (error as { message?: unknown }).message : error;
  return typeof message === "string" ? message : "";
}

/**
 * All a failure says, wrapping included: its message, else its data's text,
 * else the failure itself when it is a text. For a page that tells kinds of
 * failure apart by their wording (the sign-in page tells a server fault by
 * the wrapping); what a user reads comes from `callMessage`.
 */
export function wholeFailureText(error: unknown): string {
  return messageText(error) || dataText(error);
}

/**
 * The message of a failed call as a toast or an inline error shows it: an
 * application error's text data when it carries one, else the service's own
 * words without the client's wrapping ("[CONVEX M(tasks:create)] …
 * Uncaught Error: Quota reached  Called by client" gives "Quota reached").
 * A plain text, as desktop commands reject with, is its own message. When
 * the failure says nothing, the caller's fallback.
 */
export function callMessage(error: unknown, fallback = "Something went wrong"): string {
  const data = dataText(error);
  if (data !== "") return data;
  const raw = messageText(error);
  const uncaught = /Uncaught Error:\s*([^\n]*)/.exec(raw);
  const text = (uncaught ? uncaught[1]! : raw)
    .replace(/^\[CONVEX [QMA]\([^)]*\)\]\s*/, "")
    .replace(/^\[Request ID: [^\]]*\]\s*/, "")
    .replace(/^Server Error\s*/, "")
    .replace(/\s*Called by client\s*$/, "")
    .trim();
  return text || fallback;
}
