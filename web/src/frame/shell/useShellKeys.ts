import { useEffect, useRef } from "react";

export interface ShellKeyActions {
  togglePalette: () => void;
  newThread: () => void;
  /** The element holding the shell's regions (sidebar, top bar, page), each marked `data-shell-region`. */
  regionsIn?: () => HTMLElement | null;
}

/** Meta or Control with "k" (palette), "n" (new thread), "[" and "]" (history); F6 and Shift+F6 (the next or previous region). */
export function shellKeyAction(
  e: Pick<KeyboardEvent, "key" | "metaKey" | "ctrlKey" | "shiftKey" | "altKey">,
): "palette" | "newThread" | "back" | "forward" | "nextRegion" | "previousRegion" | null {
  if (e.key === "F6" && !e.metaKey && !e.ctrlKey && !e.altKey) return e.shiftKey ? "previousRegion" : "nextRegion";
  if (!e.metaKey && !e.ctrlKey) return null;
  if (e.key === "k") return "palette";
  if ((e.key === "n" || e.key === "N") && !e.shiftKey && !e.altKey) return "newThread";
  if (e.key === "[") return "back";
  if (e.key === "]") return "forward";
  return null;
}

/**
 * The region F6 moves to among `count` in order, from the one at `current`
 * (-1: the focus is in none of them): the next, or the previous when
 * `back`, wrapping at both ends.
 */
export function regionStep(count: number, current: number, back: boolean): number | null {
  if (count === 0) return null;
  if (current === -1) return back ? count - 1 : 0;
  return (current + (back ? count - 1 : 1)) % count;
}

function moveRegion(root: HTMLElement | null, back: boolean): void {
  if (!root) return;
  const regions = [...root.querySelectorAll<HTMLElement>("[data-shell-region]")];
  const at = regions.findIndex((r) => r.contains(document.activeElement));
  const next = regionStep(regions.length, at, back);
  if (next !== null) regions[next]!.focus();
}

export function useShellKeys(actions: ShellKeyActions): void {
  const latest = useRef(actions);
  latest.current = actions;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const action = shellKeyAction(e);
      if (!action) return;
      // A modal dialog keeps the focus: F6 does not leave it.
      if ((action === "nextRegion" || action === "previousRegion") && document.activeElement?.closest('[aria-modal="true"]')) return;
      e.preventDefault();
      if (action === "palette") latest.current.togglePalette();
      else if (action === "newThread") latest.current.newThread();
      else if (action === "back") window.history.back();
      else if (action === "forward") window.history.forward();
      else moveRegion(latest.current.regionsIn?.() ?? null, action === "previousRegion");
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, []);
}
