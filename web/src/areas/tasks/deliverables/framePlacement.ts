// Where the shell lays a page's own view over the frame that keeps its
// place: the frame's box in the window, shown only while all of it is in
// sight and nothing of the window lies over it (the view is drawn above
// the whole window, so anything in between would be hidden by it, and its
// clicks taken): none of the app's layers overlaps the box, and the points
// checked of it hit the frame.
import { boxesOverlap, type LayerBox } from "../../../frame/design";
import type { FramePlace } from "../../../frame/desktop";

/** A box in the window's pixels, as the kit measures its layers. */
export type Box = LayerBox;

const INSET = 2;

/** The points checked for something lying over the frame: just inside its corners, its edges' middles and its centre. */
export function samplePoints({ left, top, width, height }: Box): Array<[number, number]> {
  const xs = [left + INSET, left + width / 2, left + width - INSET];
  const ys = [top + INSET, top + height / 2, top + height - INSET];
  return xs.flatMap((x) => ys.map((y): [number, number] => [x, y]));
}

/**
 * The place to send: the box in whole pixels, visible only when it has a
 * size, every sample point hit the frame and none of `layers` overlaps it.
 */
export function placementOf(box: Box, pointsOnFrame: readonly boolean[], layers: readonly Box[]): FramePlace {
  const left = Math.round(box.left);
  const top = Math.round(box.top);
  const width = Math.round(box.left + box.width) - left;
  const height = Math.round(box.top + box.height) - top;
  const visible = width > 0 && height > 0 && pointsOnFrame.length > 0 && pointsOnFrame.every(Boolean) && !layers.some((layer) => boxesOverlap(layer, box));
  return { x: left, y: top, width, height, visible };
}

export const samePlace = (a: FramePlace | null, b: FramePlace) =>
  !!a && a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height && a.visible === b.visible;
