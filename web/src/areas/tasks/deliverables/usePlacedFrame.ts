import { useEffect, type RefObject } from "react";
import { appLayerBoxes } from "../../../frame/design";
import { placeIsolatedPage, type FramePlace } from "../../../frame/desktop";
import { placementOf, samePlace, samplePoints } from "./framePlacement";

/**
 * Keeps the shell's view of the page `url` laid over the element: checked
 * on every frame the window draws (the drawer slides, the page scrolls, the
 * window is resized, a tab, a menu, a panel or a toast comes on top, moves
 * or goes) and sent only when the place or its sight changed. Hidden when
 * the caller goes.
 */
export function usePlacedFrame(frame: RefObject<HTMLElement | null>, url: string | null): void {
  useEffect(() => {
    if (!url) return;
    let sent: FramePlace | null = null;
    let request = 0;
    const send = (place: FramePlace) => {
      if (samePlace(sent, place)) return;
      sent = place;
      // A placement that fails is overtaken by the next one; a page that stops answering shows in its state line.
      void placeIsolatedPage(url, place).catch(() => {});
    };
    const check = () => {
      request = requestAnimationFrame(check);
      const element = frame.current;
      if (!element) return;
      const r = element.getBoundingClientRect();
      const box = { left: r.left, top: r.top, width: r.width, height: r.height };
      // A frame of no size (a hidden tab) is out of sight without asking.
      const sized = box.width > 0 && box.height > 0;
      const onFrame = sized
        ? samplePoints(box).map(([x, y]) => {
            const hit = document.elementFromPoint(x, y);
            return !!hit && element.contains(hit);
          })
        : [];
      send(placementOf(box, onFrame, sized ? appLayerBoxes(element) : []));
    };
    check();
    return () => {
      cancelAnimationFrame(request);
      if (sent) send({ ...sent, visible: false });
    };
  }, [frame, url]);
}
