import { useEffect, useRef, useState } from "react";
import { Button } from "../../../frame/design";
import { onIsolatedPageState, stopIsolatedPage, type IsolatedPageStatus } from "../../../frame/desktop";
import { usePlacedFrame } from "./usePlacedFrame";

/**
 * The frame of a page the desktop shell shows in a view of its own, in a
 * web process apart from the app's: this element keeps the view's place,
 * and says so when the page stops responding (with a way to stop it) or
 * has ended.
 */
export function PlacedPage({ url }: { url: string | null }) {
  const frame = useRef<HTMLDivElement>(null);
  const [status, setStatus] = useState<IsolatedPageStatus | null>(null);
  usePlacedFrame(frame, url);
  useEffect(() => {
    setStatus(null);
    if (!url) return;
    let stop: (() => void) | null = null;
    let current = true;
    void onIsolatedPageState((s) => {
      if (s.url === url) setStatus(s.state === "running" ? null : s);
    }).then(
      (unlisten) => (current ? (stop = unlisten) : unlisten()),
      () => {},
    );
    return () => {
      current = false;
      stop?.();
    };
  }, [url]);
  return (
    <div ref={frame} className="dlv-preview-iframe dlv-preview-placed" data-testid="isolated-page-frame" data-page-url={url ?? ""}>
      {status && (
        <div role="alert" className="dlv-preview-stalled" data-state={status.state}>
          <p>{status.message}</p>
          {status.state === "not-responding" && url && <Button onClick={() => void stopIsolatedPage(url).catch(() => {})}>Stop page</Button>}
        </div>
      )}
    </div>
  );
}
