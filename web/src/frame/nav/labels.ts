// The names a tab goes by in the top bar and in the desktop title bar.
import { pages } from "./pageTable";

export const screenLabels: Readonly<Record<string, string>> = Object.fromEntries(pages.map((p) => [p.id, p.screenLabel]));

/** The top bar's label of a tab; "Screen" for anything else. */
export function screenLabel(tab: string): string {
  return Object.prototype.hasOwnProperty.call(screenLabels, tab) ? screenLabels[tab] : "Screen";
}

export const titleBarLabels: Readonly<Record<string, string>> = Object.fromEntries(pages.flatMap((p) => (p.titleBarLabel ? [[p.id, p.titleBarLabel]] : [])));

/** The desktop title bar's label of a tab; the tab id itself when it has none. */
export function titleBarLabel(tab: string): string {
  return Object.prototype.hasOwnProperty.call(titleBarLabels, tab) ? titleBarLabels[tab] : tab;
}
