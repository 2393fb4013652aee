import { useEffect, useRef, useState } from "react";
import { api, useMutation } from "../../../frame/backend";

/**
 * Once per mount, copies the local coding tools' cost records offered at
 * "/__cli-stats" on the page's own origin into the back end. Anything that
 * goes wrong (no endpoint, not JSON, nothing to send, a failed call) ends it
 * without a word. Answers the message to show, which clears itself.
 */
export function useCliSync(): string | null {
  const sync = useMutation(api.costs.syncFromBrowser);
  const syncRef = useRef(sync);
  syncRef.current = sync;
  const [message, setMessage] = useState<string | null>(null);
  useEffect(() => {
    let alive = true;
    let timer: ReturnType<typeof setTimeout> | undefined;
    void (async () => {
      try {
        const reply = await fetch("/__cli-stats");
        if (!reply.ok) return;
        const body: unknown = await reply.json();
        const entries = (body as { entries?: unknown } | null)?.entries;
        if (!Array.isArray(entries) || entries.length === 0) return;
        const { inserted } = await syncRef.current({ entries });
        if (!alive) return;
        const [text, ms] = inserted > 0 ? [`Synced ${inserted} CLI cost entries`, 5000] : [`CLI stats up to date (${entries.length} entries)`, 3000];
        setMessage(text);
        timer = setTimeout(() => alive && setMessage(null), ms);
      } catch {
        // the helper endpoint is optional
      }
    })();
    return () => {
      alive = false;
      if (timer) clearTimeout(timer);
    };
  }, []);
  return message;
}
