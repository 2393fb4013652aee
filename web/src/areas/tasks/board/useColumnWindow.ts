import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { rowOffsets, visibleRange } from "../../../frame/design";

/** Space between two cards, in pixels. */
export const CARD_GAP = 8;
const UNMEASURED_CARD = 80;
/** The longest the margin waits for a moment to spare. */
const MARGIN_AT_MOST_MS = 1000;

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
 * The cards of a column that are drawn: those in its scrolled view and,
 * once it is scrolled or the page is idle, one view's height above and
 * below it, each at its place in the whole column,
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
  // The view's height comes from the observer and its top from the scroll
  // events; neither is asked of the element while the page is being laid out.
  const [view, setView] = useState({ top: 0, height: 0 });
  const scrollTop = useRef(0);
  // The margin above and below the view is drawn once the column is first
  // scrolled or the page has a moment to spare, not in its first draws.
  const [withMargin, setWithMargin] = useState(false);
  useEffect(() => {
    if (withMargin) return;
    if (typeof requestIdleCallback === "function") {
      const idle = requestIdleCallback(() => setWithMargin(true), { timeout: MARGIN_AT_MOST_MS });
      return () => cancelIdleCallback(idle);
    }
    const later = setTimeout(() => setWithMargin(true), MARGIN_AT_MOST_MS);
    return () => clearTimeout(later);
  }, [withMargin]);
  const tops = useRef(new Map<string, number>());
  const shift = useRef(0);

  const onScroll = useCallback(() => {
    const node = viewport.current;
    if (!node) return;
    const top = node.scrollTop;
    scrollTop.current = top;
    setWithMargin(true);
    setView((v) => (v.top === top ? v : { ...v, top }));
  }, []);

  const observer = useMemo(() => {
    if (typeof ResizeObserver === "undefined") return null;
    return new ResizeObserver((entries) => {
      let changed = false;
      for (const entry of entries) {
        const node = entry.target as HTMLElement;
        const h = entry.borderBoxSize?.[0]?.blockSize ?? entry.contentRect.height;
        if (node === viewport.current) {
          setView((v) => (v.height === h ? v : { ...v, height: h }));
          continue;
        }
        const id = node.dataset.cardId;
        if (id === undefined || h === 0) continue;
        const was = heights.current.get(id) ?? UNMEASURED_CARD;
        if (heights.current.has(id) && Math.abs(was - h) < 0.5) continue;
        const top = tops.current.get(id);
        if (top !== undefined && top + was <= scrollTop.current) shift.current += h - was;
        heights.current.set(id, h);
        changed = true;
      }
      if (changed) setMeasured((n) => n + 1);
    });
  }, []);
  useEffect(() => () => observer?.disconnect(), [observer]);

  const viewportRef = useCallback(
    (node: HTMLElement | null) => {
      if (viewport.current && viewport.current !== node) observer?.unobserve(viewport.current);
      viewport.current = node;
      if (node) observer?.observe(node);
    },
    [observer],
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
    const { start, end } = visibleRange(at, view.top, viewHeight, withMargin ? viewHeight : 0, { gap: CARD_GAP, touching: true });
    const drawn = new Set<number>();
    for (let i = start; i < end; i++) drawn.add(i);
    for (const id of keep) {
      const at = id === null ? -1 : cards.findIndex((c) => c._id === id);
      if (at >= 0) drawn.add(at);
    }
    const out = [...drawn].sort((a, b) => a - b).map((i) => ({ card: cards[i]!, top: at[i]! }));
    return { placed: out, height: at[sizes.length]! };
  }, [cards, keep, measured, view, withMargin]);

  // The places just drawn, for the next measurements; and the view moved by what changed above it.
  useLayoutEffect(() => {
    tops.current = new Map(placed.map((p) => [p.card._id, p.top]));
    if (shift.current !== 0 && viewport.current) {
      viewport.current.scrollTop += shift.current;
      scrollTop.current = viewport.current.scrollTop;
    }
    shift.current = 0;
  }, [placed]);

  return { viewportRef, measureRef, onScroll, placed, height };
}
