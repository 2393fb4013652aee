import { useEffect, useRef } from "react";

export interface ShellKeyActions {
  togglePalette: () => void;
  newThread: () => void;
}

/** Meta or Control with "k" (palette), "n" (new thread), "[" and "]" (history). */
export function shellKeyAction(e: Pick<KeyboardEvent, "key" | "metaKey" | "ctrlKey" | "shiftKey" | "altKey">):
  | "palette"
  | "newThread"
  | "back"
  | "forward"
  | null {
  if (!e.metaKey && !e.ctrlKey) return null;
  if (e.key === "k") return "palette";
  if ((e.key === "n" || e.key === "N") && !e.shiftKey && !e.altKey) return "newThread";
  if (e.key === "[") return "back";
  if (e.key === "]") return "forward";
  return null;
}

export function useShellKeys(actions: ShellKeyActions): void {
  const latest = useRef(actions);
  latest.current = actions;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const action = shellKeyAction(e);
      if (!action) return;
      e.preventDefault();
      if (action === "palette") latest.current.togglePalette();
      else if (action === "newThread") latest.current.newThread();
      else if (action === "back") window.history.back();
      else window.history.forward();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, []);
}
