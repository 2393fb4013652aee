// Keeping the keyboard focus inside an open dialog, drawer or popover panel.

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

/** Moves the focus into `root`: to the element marked `data-autofocus`, else the first Tab reaches (less those `passOver` names), else `root` itself. */
export function focusInto(root: HTMLElement, passOver: (el: HTMLElement) => boolean = () => false): void {
  const autofocus = root.querySelector<HTMLElement>("[data-autofocus]");
  const first = focusableIn(root).find((el) => !passOver(el));
  (autofocus ?? first ?? root).focus();
}

/** Keeps a Tab or Shift+Tab press inside `root`: round from either end, and nowhere when nothing inside takes the focus. */
export function keepTabInside(e: Pick<KeyboardEvent, "key" | "shiftKey" | "preventDefault">, root: HTMLElement): void {
  if (e.key !== "Tab") return;
  const items = focusableIn(root);
  const next = wrappedFocusIndex(items.length, items.indexOf(document.activeElement as HTMLElement), e.shiftKey);
  if (items.length === 0) e.preventDefault();
  else if (next !== null) {
    e.preventDefault();
    items[next]!.focus();
  }
}
