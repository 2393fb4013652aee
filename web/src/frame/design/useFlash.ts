import { useCallback, useEffect, useRef, useState } from "react";

/**
 * A value shown for a moment ("Copied!" on a button): `flash(v)` shows `v`
 * and puts it back to null after `ms` (`flash(null)` at once); a new flash
 * restarts the clock, and a component that goes takes its timer with it.
 */
export function useFlash<T>(ms: number): [shown: T | null, flash: (value: T | null) => void] {
  const [shown, setShown] = useState<T | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const flash = useCallback(
    (value: T | null) => {
      setShown(value);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setShown(null), ms);
    },
    [ms],
  );
  return [shown, flash];
}
