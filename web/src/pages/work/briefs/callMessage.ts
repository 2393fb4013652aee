// The text of a failed call, for a toast or an entry: the service's own
// words when the client wrapped them ("[CONVEX M(x)] Uncaught Error: Boom
// Called by client" gives "Boom"); undefined when the failure has none.
export function callMessage(error: unknown): string | undefined {
  const raw =
    typeof error === "string"
      ? error
      : typeof error === "object" && error !== null && typeof (error as { message?: unknown }).message === "string"
        ? (error as { message: string }).message
        : "";
  const uncaught = /Uncaught Error: ([^\n]*)/.exec(raw);
  const text = (uncaught ? uncaught[1]! : raw).replace(/\s*Called by client\s*$/, "").trim();
  return text === "" ? undefined : text;
}
