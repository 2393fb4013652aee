import { useEffect, useRef, useState } from "react";
import { sameValue } from "../../../frame/page";

/**
 * Reads at once and then every `periodMs` while `key` is not null; a new key
 * starts over from undefined. An answer that arrives after the key changed
 * or the component unmounted is dropped. A failed read keeps the last
 * result; a read that should give something else on failure uses `orElse`.
 * An answer equal to the last one keeps the last one, so the page does not
 * draw again while nothing changed.
 */
export function usePoll<T>(key: string | null, periodMs: number, read: (key: string) => Promise<T>): T | undefined {
  const [result, setResult] = useState<{ key: string; value: T } | undefined>(undefined);
  const last = useRef(result);
  last.current = result;
  const reader = useRef(read);
  reader.current = read;
  useEffect(() => {
    if (key === null) return;
    let live = true;
    const poll = () => {
      reader.current(key).then(
        (value) => {
          const shown = last.current;
          if (live && !(shown?.key === key && sameValue(shown.value, value))) setResult({ key, value });
        },
        () => {},
      );
    };
    poll();
    const timer = setInterval(poll, periodMs);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [key, periodMs]);
  return result !== undefined && result.key === key ? result.value : undefined;
}

/** A read whose failure gives `fallback`. */
export function orElse<T>(read: Promise<T>, fallback: T): Promise<T> {
  return read.then(
    (v) => v ?? fallback,
    () => fallback,
  );
}
