// The app's own layers that can lie over a part of its page: dialogs and
// drawers, menus, popovers and panels, toasts and tooltips. Something drawn
// above the whole window in a process of its own (the desktop shell's view
// of an agent page) is shown only while none of them lies over its place.

/** Marks the root of a layer the kit does not know by its role: a panel, a banner, a backdrop. */
export const APP_LAYER = "data-app-layer";

const LAYER_ROOTS = [
  `[${APP_LAYER}]`,
  ".druvo-overlay",
  '[role="dialog"]',
  '[role="alertdialog"]',
  '[role="menu"]',
  '[role="listbox"]',
  '[role="tooltip"]',
  "[data-sonner-toast]",
].join(",");

export interface LayerBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Whether two boxes share any area; one of no size shares none. */
export function boxesOverlap(a: LayerBox, b: LayerBox): boolean {
  if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

/**
 * The boxes, in the window's pixels, of the app's layers open now that could
 * lie over `element`: every one but those that hold it (its own dialog or
 * drawer) and those it holds (its own messages). Read anew at each call, so
 * a layer that opened, moved or closed since counts as it is now.
 */
export function appLayerBoxes(element: Element): LayerBox[] {
  const boxes: LayerBox[] = [];
  for (const layer of element.ownerDocument.querySelectorAll(LAYER_ROOTS)) {
    if (layer.contains(element) || element.contains(layer)) continue;
    const { left, top, width, height } = layer.getBoundingClientRect();
    if (width > 0 && height > 0) boxes.push({ left, top, width, height });
  }
  return boxes;
}
