// What the back-end client writes to the console. Its line for a failed call
// carries the service's message, and a service that refuses a value often
// repeats it ("… refused <the typed password> for this login"). The page
// already shows that message, with typed secrets blanked, so the console line
// keeps only which function failed. Every other line is written unchanged.

/** The logger the back-end client accepts (its `logger` option). */
export interface ClientLogger {
  logVerbose(...args: unknown[]): void;
  log(...args: unknown[]): void;
  warn(...args: unknown[]): void;
  error(...args: unknown[]): void;
}

/** "[CONVEX M(settings:updateGitConfig)] <the service's message>", as the client writes a failed call. */
const FAILED_CALL = /^(\[CONVEX [QMA?]\([^)]*\)\]) /;
/** The client's own complaint under the same prefix; it holds nothing from the service. */
const UNPARSED_LOG_LINE = "Could not parse console.log";

/** The arguments an error line of the client is written with. */
export function errorLine(args: readonly unknown[]): unknown[] {
  const first = args[0];
  if (typeof first !== "string") return [...args];
  const call = FAILED_CALL.exec(first);
  if (call === null || first.slice(call[0].length) === UNPARSED_LOG_LINE) return [...args];
  return [`${call[1]} failed; the page shows the service's message`];
}

type Sink = Pick<Console, "log" | "warn" | "error">;

/**
 * The client's logger: the console with failed calls' messages withheld.
 * Verbose lines are dropped, as the client's default logger drops them
 * unless asked for them.
 */
export function clientLogger(sink: Sink = console): ClientLogger {
  return {
    logVerbose: () => {},
    log: (...args) => sink.log(...args),
    warn: (...args) => sink.warn(...args),
    error: (...args) => sink.error(...errorLine(args)),
  };
}
