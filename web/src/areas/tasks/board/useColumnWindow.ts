import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { rowOffsets, visibleRange } from "../../../frame/design";

/** Space between two cards, in pixels. */
export const CARD_GAP = 8;
const UNMEASURED_CARD = 80;

export interface PlacedCard<T> {
  card: T;
  top: number;
}

export interface ColumnWindow<T> {
  /** Goes on the column's scrolling element. */
  viewportRef: (node: HTMLElement | null) => void;
  /** Goes on each drawn card's holder, which carries `data-card-id`. */
  measureRef: (node: HTMLElement | null) => void;
  onScroll: () => void;
  placed: PlacedCard<T>[];
  height: number;
}

/**
 * The cards of a column that are drawn: those in its scrolled view and one
 * view's height above and below it, each at its place in the whole column,
 * plus the cards named in `keep` (the dragged, the selected and a card just
 * moved from the keyboard) wherever
 * they stand. Heights are measured as cards are drawn, the others are
 * taken as a typical card's. When a card above the view turns out taller or
 * shorter, the view is moved by the difference, so what it shows stays put.
 * Columns that share `heights` know a card's height when it moves between
 * them, so a moved card does not shift its new column's cards once measured.
 */
export function useColumnWindow<T extends { _id: string }>(
  cards: readonly T[],
  keep: readonly (string | null)[],
  sharedHeights?: Map<string, number>,
): ColumnWindow<T> {
  const ownHeights = useRef(new Map<string, number>());
  const heights = useRef(sharedHeights ?? ownHeights.current);
  heights.current = sharedHeights ?? ownHeights.current;
  const viewport = useRef<HTMLElement | null>(null);
  const [measured, setMeasured] = useState(0);
  const [view, setView] = useState({ top: 0, height: 0 });
  const tops = useRef(new Map<string, number>());
  const shift = useRef(0);

  // Read now, while the layout is fresh: read inside the state update, the
  // place would be asked for during the next render, after the document
  // changed, and the browser would lay the page out for it there and then.
  const readView = useCallback(() => {
    const node = viewport.current;
    if (!node) return;
    const top = node.scrollTop;
    const height = node.clientHeight;
    setView((v) => (v.top === top && v.height === height ? v : { top, height }));
  }, []);

  const observer = useMemo(() => {
    if (typeof ResizeObserver === "undefined") return null;
    return new ResizeObserver((entries) => {
      let changed = false;
      for (const entry of entries) {
        const node = entry.target as HTMLElement;
        if (node === viewport.current) continue;
        const id = node.dataset.cardId;
        const h = entry.borderBoxSize?.[0]?.blockSize ?? node.getBoundingClientRect().height;
        if (id === undefined || h === 0) continue;
        const was = heights.current.get(id) ?? UNMEASURED_CARD;
        if (heights.current.has(id) && Math.abs(was - h) < 0.5) continue;
        const top = tops.current.get(id);
        if (top !== undefined && viewport.current && top + was <= viewport.current.scrollTop) shift.current += h - was;
        heights.current.set(id, h);
        changed = true;
      }
      if (changed) setMeasured((n) => n + 1);
      readView();
    });
  }, [readView]);
  useEffect(() => () => observer?.disconnect(), [observer]);

  const viewportRef = useCallback(
    (node: HTMLElement | null) => {
      viewport.current = node;
      if (!node) return;
      observer?.observe(node);
      readView();
    },
    [observer, readView],
  );
  const measureRef = useCallback(
    (node: HTMLElement | null) => {
      if (!node || !observer) return;
      observer.observe(node);
      return () => observer.unobserve(node);
    },
    [observer],
  );

  const { placed, height } = useMemo(() => {
    void measured;
    const known = heights.current;
    const sizes = cards.map((c) => known.get(c._id) ?? UNMEASURED_CARD);
    const at = rowOffsets(sizes.length, (i) => sizes[i]!, CARD_GAP);
    // Before the view has a size (first render, or no layout at all) the window's height stands in.
    const viewHeight = view.height > 0 ? view.height : typeof window === "undefined" ? 800 : window.innerHeight;
    // A card touching the band's edge is drawn; the gaps belong to no card.
    const { start, end } = visibleRange(at, view.top, viewHeight, viewHeight, { gap: CARD_GAP, touching: true });
    const drawn = new Set<number>();
    for (let i = start; i < end; i++) drawn.add(i);
    for (const id of keep) {
      const at = id === null ? -1 : cards.findIndex((c) => c._id === id);
      if (at >= 0) drawn.add(at);
    }
    const out = [...drawn].sort((a, b) => a - b).map((i) => ({ card: cards[i]!, top: at[i]! }));
    return { placed: out, height: at[sizes.length]! };
  }, [cards, keep, measured, view]);

  // The places just drawn, for the next measurements; and the view moved by what changed above it.
  useLayoutEffect(() => {
    tops.current = new Map(placed.map((p) => [p.card._id, p.top]));
    if (shift.current !== 0 && viewport.current) viewport.current.scrollTop += shift.current;
    shift.current = 0;
  }, [placed]);

  return { viewportRef, measureRef, onScroll: readView, placed, height };
}
