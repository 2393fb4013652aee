// A page that takes the focus as it arrives (its one field) takes it only
// while the focus is still where the move to the page left it: a page
// loaded on first use arrives a moment later, and by then a keyboard user
// may have gone on.

let leftAt: Element | null = null;

/** Notes where the focus is as the user moves to another page. */
export function noteNavigationFocus(): void {
  leftAt = document.activeElement;
}

/** Focuses `element` unless the focus has moved since the move to its page (nowhere counts as not moved). */
export function focusOnArrival(element: HTMLElement | null): void {
  if (!element) return;
  const now = document.activeElement;
  if (now === null || now === document.body || now === leftAt) element.focus();
}
