// Keeping the keyboard focus inside an open dialog.

const FOCUSABLE = [
  "a[href]",
  "button:not([disabled])",
  "input:not([disabled]):not([type='hidden'])",
  "select:not([disabled])",
  "textarea:not([disabled])",
  "[tabindex]:not([tabindex='-1'])",
  "[contenteditable='true']",
].join(",");

/** The elements Tab reaches inside `root`, in document order. */
export function focusableIn(root: HTMLElement): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((el) => !el.closest("[inert],[hidden]"));
}

/**
 * Where Tab (or Shift+Tab when `back`) must move the focus so that it stays
 * among `count` elements, from the element at `current` (-1: none of them);
 * null where the browser's own move stays inside.
 */
export function wrappedFocusIndex(count: number, current: number, back: boolean): number | null {
  if (count === 0) return null;
  if (current === -1) return back ? count - 1 : 0;
  if (back && current === 0) return count - 1;
  if (!back && current === count - 1) return 0;
  return null;
}
