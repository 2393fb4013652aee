// What pages use of the desktop layer, in one place.
export { inDesktop, isDesktop } from "./detect";
export * from "./helpers";
export { publicAppUrl } from "./publicAppUrl";
export {
  createIsolatedPage,
  onIsolatedPageState,
  openIsolatedPageWindow,
  placeIsolatedPage,
  releaseIsolatedPage,
  stopIsolatedPage,
  type FramePlace,
  type IsolatedPage,
  type IsolatedPageStatus,
} from "./isolatedPages";
