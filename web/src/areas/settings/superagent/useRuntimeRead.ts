import { useCallback, useEffect, useRef, useState } from "react";
import { callMessage } from "../../../frame/backend";

export interface RuntimeRead<T> {
  loading: boolean;
  value: T | undefined;
  error: string | null;
  /** Reads again. */
  again(): void;
}

/** One read of the installed runtime, made when the tab mounts (and on `again`); an answer after unmount is dropped. */
export function useRuntimeRead<T>(read: () => Promise<T>): RuntimeRead<T> {
  const [round, setRound] = useState(0);
  const [result, setResult] = useState<{ loading: boolean; value?: T; error: string | null }>({ loading: true, error: null });
  // `read` is a fixed operation of the tab; only a mount or `again` reads.
  const readRef = useRef(read);
  readRef.current = read;
  useEffect(() => {
    let current = true;
    setResult((r) => ({ ...r, loading: true }));
    readRef.current().then(
      (value) => current && setResult({ loading: false, value, error: null }),
      (error: unknown) => current && setResult({ loading: false, error: callMessage(error, "The runtime did not answer") }),
    );
    return () => {
      current = false;
    };
  }, [round]);
  const again = useCallback(() => setRound((n) => n + 1), []);
  return { loading: result.loading, value: result.value, error: result.error, again };
}
