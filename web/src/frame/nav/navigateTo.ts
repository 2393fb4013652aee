import type { TabId } from "./pageTable";

// The one way code outside the shell moves the window to a tab: it writes the
// tab's address, which the shell follows. A page inside the shell may use
// `usePageNav().navigate`; code that must reach a tab's own section
// ("#settings/channels") or that runs outside a page comes here.

/** The address of a tab: "#projects", a section below it "#settings/channels", or a query "#settings?section=cloud-sandbox". */
export function tabAddress(tab: TabId, below = ""): string {
  if (below === "") return `#${tab}`;
  return below.startsWith("?") ? `#${tab}${below}` : `#${tab}/${below}`;
}

/** Moves `win` (the window by default) to a tab, or to a section or query below it. */
export function navigateTo(tab: TabId, below = "", win: Window = window): void {
  win.location.hash = tabAddress(tab, below);
}
