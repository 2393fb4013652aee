// What pages use of the desktop layer, in one place.
export { inDesktop, isDesktop } from "./detect";
export * from "./helpers";
export { publicAppUrl } from "./publicAppUrl";
export { createIsolatedPage, openIsolatedPageWindow, releaseIsolatedPage, type IsolatedPage } from "./isolatedPages";
