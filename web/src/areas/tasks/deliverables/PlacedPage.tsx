import { useEffect, useRef, useState, type FocusEvent } from "react";
import { runCall } from "../../../frame/backend";
import { Button, focusableIn } from "../../../frame/design";
import {
  focusIsolatedPage,
  isolatedPagePlaceId,
  onIsolatedPageFocusLeft,
  onIsolatedPageState,
  stopIsolatedPage,
  type IsolatedPageStatus,
} from "../../../frame/desktop";
import { usePlacedFrame } from "./usePlacedFrame";

/** Listens to one of the shell's page events while `url` is shown. */
function usePageEvent<T extends { url: string }>(url: string | null, listen: (handler: (e: T) => void) => Promise<() => void>, handle: (e: T) => void) {
  const handler = useRef(handle);
  handler.current = handle;
  useEffect(() => {
    if (!url) return;
    let stop: (() => void) | null = null;
    let current = true;
    void listen((e) => {
      if (e.url === url) handler.current(e);
    }).then(
      (unlisten) => (current ? (stop = unlisten) : unlisten()),
      () => {},
    );
    return () => {
      current = false;
      stop?.();
    };
  }, [url, listen]);
}

const TAB_GOES_ON_MS = 100;

/** Moves the focus from `from` to the control Tab (Shift+Tab when `back`) reaches next, round inside its dialog. */
function focusPast(from: HTMLElement, back: boolean) {
  const root = from.closest<HTMLElement>('[role="dialog"]') ?? from.ownerDocument.body;
  const items = focusableIn(root);
  const at = items.indexOf(from);
  if (at === -1 || items.length < 2) return;
  items[(at + (back ? -1 : 1) + items.length) % items.length]!.focus();
}

/**
 * The frame of a page the desktop shell shows in a view of its own, in a
 * web process apart from the app's: this element keeps the view's place,
 * and says so when the page stops responding (with a way to stop it) or
 * has ended. For the keyboard it is one stop among the controls around it:
 * Tab onto it goes on into the page, and Tab out of the page comes back
 * to the control after it (Shift+Tab: before it). The shell finds the
 * place by its id to tie the page's document under it for screen readers.
 */
export function PlacedPage({ url, title }: { url: string | null; title: string }) {
  const frame = useRef<HTMLDivElement>(null);
  const [status, setStatus] = useState<IsolatedPageStatus | null>(null);
  usePlacedFrame(frame, url);
  useEffect(() => setStatus(null), [url]);
  usePageEvent(url, onIsolatedPageState, (s) => setStatus(s.state === "running" ? null : s));
  // The Tab that left the page mostly goes on in this window too, from the
  // frame's place, and moves the focus on itself; only when none came is
  // the move made here.
  // A move into the page since then makes it stale.
  const entries = useRef(0);
  usePageEvent(url, onIsolatedPageFocusLeft, ({ back }) => {
    const entry = entries.current;
    setTimeout(() => {
      if (entry === entries.current && frame.current && document.activeElement === frame.current) focusPast(frame.current, back);
    }, TAB_GOES_ON_MS);
  });
  // Only a move from another control enters the page: the window coming
  // back to the front gives the frame its focus again without one.
  const onFocus = (e: FocusEvent<HTMLDivElement>) => {
    if (!url || e.target !== e.currentTarget || !(e.relatedTarget instanceof Node)) return;
    const back = !!(e.currentTarget.compareDocumentPosition(e.relatedTarget) & Node.DOCUMENT_POSITION_FOLLOWING);
    entries.current += 1;
    // Focus handed on is a courtesy: when it fails, the focus stays on the frame.
    void focusIsolatedPage(url, back).catch(() => {});
  };
  return (
    <div
      ref={frame}
      id={url ? isolatedPagePlaceId(url) : undefined}
      role="region"
      aria-label={`Preview of ${title}`}
      tabIndex={0}
      onFocus={onFocus}
      className="dlv-preview-iframe dlv-preview-placed"
      data-testid="isolated-page-frame"
      data-page-url={url ?? ""}
    >
      {status && (
        <div role="alert" className="dlv-preview-stalled" data-state={status.state}>
          <p>{status.message}</p>
          {status.state === "not-responding" && url && (
            <Button onClick={() => void runCall(() => stopIsolatedPage(url), { fallback: "Something went wrong" })}>Stop page</Button>
          )}
        </div>
      )}
    </div>
  );
}
