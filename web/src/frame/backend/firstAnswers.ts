import { createContext, useContext, useLayoutEffect } from "react";

// A page is shown once the live queries of its first draw have answered, so
// that it does not grow and move under the pointer as each answer comes.
// Whoever holds the page provides `FirstAnswers`; every live query asked for
// below it counts as waiting until its first answer.

/** Counts one query as waiting; answers the call that stops counting it. */
export type WaitForAnswer = () => () => void;

export const FirstAnswers = createContext<WaitForAnswer | null>(null);

/** Called by the live-query hook: while `waiting`, the page around it is held. */
export function useCountWhileWaiting(waiting: boolean): void {
  const wait = useContext(FirstAnswers);
  useLayoutEffect(() => (wait && waiting ? wait() : undefined), [wait, waiting]);
}
