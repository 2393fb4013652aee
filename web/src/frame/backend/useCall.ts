import { useCallback, useEffect, useRef, useState } from "react";
import { runCall, type CallOptions, type CallResult } from "./call";

export interface Caller {
  /** Whether a call run through `run` has not yet settled. */
  busy: boolean;
  run<T>(call: () => Promise<T>, options: CallOptions<T>): Promise<CallResult<T>>;
}

/** Runs a page's calls through `runCall` and keeps whether one is still under way. */
export function useCall(): Caller {
  const [running, setRunning] = useState(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const run = useCallback(async <T>(call: () => Promise<T>, options: CallOptions<T>) => {
    setRunning((n) => n + 1);
    try {
      return await runCall(call, options);
    } finally {
      if (mounted.current) setRunning((n) => n - 1);
    }
  }, []);
  return { busy: running > 0, run };
}
