import { useEffect, useRef, useState } from "react";

export interface RuntimeSection<T> {
  /** False while inactive, and after a failed read until a later read succeeds. */
  shown: boolean;
  loading: boolean;
  value: T | undefined;
}

/**
 * A read-only section over the local runtime: read whenever `active` turns
 * true; a failed read hides the section until a later read succeeds; an
 * answer that arrives after the page left or `active` changed is dropped.
 */
export function useRuntimeSection<T>(active: boolean, read: () => Promise<T>): RuntimeSection<T> {
  const [state, setState] = useState<{ loading: boolean; value?: T; hidden: boolean }>({ loading: false, hidden: false });
  // `read` is the section's fixed operation; only the switch starts a read.
  const readRef = useRef(read);
  readRef.current = read;
  useEffect(() => {
    if (!active) return;
    let current = true;
    setState((s) => ({ ...s, loading: true }));
    readRef.current().then(
      (value) => current && setState({ loading: false, value, hidden: false }),
      () => current && setState((s) => ({ ...s, loading: false, hidden: true })),
    );
    return () => {
      current = false;
    };
  }, [active]);
  return { shown: active && !state.hidden, loading: state.loading, value: state.value };
}
