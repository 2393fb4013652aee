import { useEffect, useRef, useState, type ReactNode } from "react";
import { useConvexConnectionState } from "convex/react";
import { OutageScreen } from "./screens";

type Props = { children: ReactNode; timeoutMs?: number };

// Replaces the window by the outage screen when the back end was not reached
// within the time-out. Once connected, later losses never bring it back: the
// client reconnects by itself.
export function ConnectionGate({ children, timeoutMs = 12000 }: Props) {
  const state = useConvexConnectionState();
  const connected = state.hasEverConnected || state.isWebSocketConnected;
  const [outage, setOutage] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    if (connected) {
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = null;
      setOutage(false);
      return;
    }
    if (timer.current === null) {
      timer.current = setTimeout(() => {
        timer.current = null;
        setOutage(true);
      }, timeoutMs);
    }
  }, [connected, timeoutMs]);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = null;
    },
    [],
  );

  if (!connected && outage) return <OutageScreen />;
  return <>{children}</>;
}
