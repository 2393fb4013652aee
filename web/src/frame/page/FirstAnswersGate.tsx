import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { FirstAnswers } from "../backend";
import { PagePlaceholder } from "./PageLoader";

/** The longest a page is held for its first answers; a query that never answers does not hide the page for good. */
export const FIRST_ANSWERS_WAIT_MS = 5000;

/**
 * Draws `children` at once but shows them only when the live queries of
 * their first draw have all answered (or after FIRST_ANSWERS_WAIT_MS), the
 * page placeholder standing in their place meanwhile: the held page
 * subscribes, mounts and takes its focus as usual, transparent and out of
 * reach of the pointer, so nothing of it moves on screen as the answers
 * come. Once shown its wrapper has no box of its own; queries asked for
 * later do not hold it again.
 */
export function FirstAnswersGate({ children }: { children: ReactNode }) {
  const [shown, setShown] = useState(false);
  const waiting = useRef(0);
  const check = useRef<ReturnType<typeof setTimeout> | null>(null);
  // One answer often makes a part appear that asks for more: decide a tick
  // after the count reached zero, once that part has counted itself.
  const showWhenNoneWait = useCallback(() => {
    if (check.current !== null) clearTimeout(check.current);
    check.current = setTimeout(() => {
      check.current = null;
      if (waiting.current === 0) setShown(true);
    }, 0);
  }, []);
  const wait = useCallback(() => {
    waiting.current += 1;
    let counted = true;
    return () => {
      if (!counted) return;
      counted = false;
      waiting.current -= 1;
      if (waiting.current === 0) showWhenNoneWait();
    };
  }, [showWhenNoneWait]);
  useEffect(() => {
    if (shown) return;
    showWhenNoneWait();
    const bound = setTimeout(() => setShown(true), FIRST_ANSWERS_WAIT_MS);
    return () => {
      clearTimeout(bound);
      if (check.current !== null) clearTimeout(check.current);
    };
  }, [shown, showWhenNoneWait]);

  // The page's element stays the second child either way, so showing it does not mount it again.
  return (
    <>
      {!shown && <PagePlaceholder />}
      <div className={shown ? "druvo-first-answers" : "druvo-first-answers druvo-first-answers-held"} aria-busy={shown ? undefined : true}>
        <FirstAnswers.Provider value={shown ? null : wait}>{children}</FirstAnswers.Provider>
      </div>
    </>
  );
}
