import { useSyncExternalStore } from "react";

export const PANE_MIN_WIDTH = 1024;

function subscribe(onChange: () => void): () => void {
  window.addEventListener("resize", onChange);
  return () => window.removeEventListener("resize", onChange);
}

/** Whether the window is wide enough for the artifact pane (1024 px and more). */
export function useWideWindow(): boolean {
  return useSyncExternalStore(
    subscribe,
    () => window.innerWidth >= PANE_MIN_WIDTH,
    () => true,
  );
}
