import { Fragment, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type FocusEvent, type ReactNode } from "react";
import { rowOffsets, visibleRange, type VisibleRange } from "./windowedListModel";

export interface WindowedListProps {
  count: number;
  /** A stable key of the row at an index; measured heights follow it. */
  rowKey: (index: number) => string | number;
  /** Draws a row; the element it answers must take `row`'s props (its place and its measuring). */
  renderRow: (index: number, row: WindowedRowProps) => ReactNode;
  /** The height a row is taken to have until it has been measured. */
  estimateHeight: number;
  /** Space between two rows, in pixels. */
  gap?: number;
  /** Pixels drawn above and below the viewport. */
  margin?: number;
  /**
   * "self": the list is its own scrolling box (give it a height by style or
   * class). "parent": the nearest scrolling ancestor, or the page, scrolls it.
   */
  scroll?: "self" | "parent";
  /**
   * A log, newest last: it opens at its end and, while the reader is at the
   * end, stays there as rows arrive or grow (and as whatever follows the
   * list in the scrolling box grows). Scrolled away from the end, the reader
   * keeps their place.
   */
  followEnd?: boolean;
  /** Rows kept in the document even when scrolled out of view, e.g. the selected one. */
  keep?: readonly number[];
  /** The element that holds the rows; with `scroll="self"` a scrolling box holds it. */
  as?: "div" | "ul" | "ol";
  /** Of the outermost element: the scrolling box, or the list itself. */
  className?: string;
  style?: CSSProperties;
  /** Of the element that holds the rows. */
  role?: string;
  "aria-label"?: string;
  "data-testid"?: string;
}

export interface WindowedRowProps {
  ref: (el: HTMLElement | null) => (() => void) | undefined;
  style: CSSProperties;
  "data-row-key": string;
  "data-row-index": number;
}

// Without layout (a viewport that reports no height) this many pixels are drawn.
const UNMEASURED_VIEWPORT = 1000;
// A reader this close to the end of a log counts as at its end.
const END_SLACK = 24;

function scrollingAncestor(el: HTMLElement): HTMLElement | null {
  for (let p = el.parentElement; p; p = p.parentElement) {
    const { overflowY } = getComputedStyle(p);
    if (overflowY === "auto" || overflowY === "scroll") return p;
  }
  return null;
}

/**
 * A long list of which only the rows in view, and a margin around them, are
 * in the document. Rows are placed at their measured tops inside a box as
 * tall as the whole list, so the scroll bar and scroll position behave as
 * if every row were there. A row that holds the keyboard focus stays drawn
 * while it is scrolled away, so focus is not lost.
 */
export function WindowedList({
  count,
  rowKey,
  renderRow,
  estimateHeight,
  gap = 0,
  margin = 400,
  scroll = "self",
  followEnd = false,
  keep = [],
  as: List = "div",
  className,
  style,
  role,
  "aria-label": ariaLabel,
  "data-testid": testId,
}: WindowedListProps) {
  const outer = useRef<HTMLElement | null>(null);
  const heights = useRef(new Map<string | number, number>());
  const keyOf = useRef(rowKey);
  keyOf.current = rowKey;
  const gapOf = useRef(gap);
  gapOf.current = gap;
  const [measured, setMeasured] = useState(0);
  // A log draws its last rows until the viewport has been read (`top` infinite).
  const [view, setView] = useState({ top: followEnd ? Infinity : 0, height: 0 });
  const [focused, setFocused] = useState<number | null>(null);
  // Kept as of the last draw, for the measuring and the scrolling.
  const drawnOffsets = useRef<Float64Array>(new Float64Array(1));
  const viewTop = useRef(0);
  // What scrolls the list: its own box, the nearest scrolling ancestor or the page.
  const scroller = useRef<HTMLElement | null>(null);
  const atEnd = useRef(followEnd);
  // Where the list last put the scroll position itself: the scroll event of
  // that move comes a frame later, when rows measured since may have made
  // the list longer, and says nothing of where the reader went.
  const placedAt = useRef<number | null>(null);
  // Pixels the rows above the viewport grew by since the last draw.
  const shift = useRef(0);

  const offsets = useMemo(
    () => rowOffsets(count, (i) => heights.current.get(rowKey(i)) ?? estimateHeight, gap),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `measured` counts the changes to the heights held in a ref: the offsets are taken again on each
    [count, rowKey, estimateHeight, gap, measured],
  );
  const range = useMemo(() => {
    const height = view.height || UNMEASURED_VIEWPORT;
    const top = Number.isFinite(view.top) ? view.top : Math.max(0, offsets[count]! - height);
    return visibleRange(offsets, top, height, margin);
  }, [offsets, view, margin, count]);
  drawnOffsets.current = offsets;

  // The viewport, in the list's own coordinates.
  const readView = useCallback(() => {
    const list = outer.current;
    if (!list) return;
    let top: number;
    let height: number;
    if (scroll === "self") {
      top = list.scrollTop;
      height = list.clientHeight;
    } else {
      const box = scrollingAncestor(list);
      const listTop = list.getBoundingClientRect().top;
      const boxTop = box ? box.getBoundingClientRect().top : 0;
      height = box ? box.clientHeight : window.innerHeight;
      top = Math.max(0, boxTop - listTop);
    }
    viewTop.current = top;
    setView((v) => (v.top === top && v.height === height ? v : { top, height }));
  }, [scroll]);

  const scrollingBox = useCallback((): HTMLElement | null => {
    const list = outer.current;
    if (!list) return null;
    scroller.current ??= scroll === "self" ? list : (scrollingAncestor(list) ?? (document.scrollingElement as HTMLElement | null));
    return scroller.current;
  }, [scroll]);

  // After every draw: a log the reader is at the end of goes to its new end;
  // otherwise rows above the viewport that grew or shrank move the scroll
  // position by as much, so what the reader sees stays where it was.
  useLayoutEffect(() => {
    const box = scrollingBox();
    if (!box) return;
    const by = shift.current;
    shift.current = 0;
    const before = box.scrollTop;
    if (followEnd && atEnd.current) box.scrollTop = Math.max(before, box.scrollHeight - box.clientHeight);
    else if (by !== 0) box.scrollTop = before + by;
    // The viewport is read again at once: the scroll event comes a frame later.
    if (box.scrollTop !== before) {
      placedAt.current = box.scrollTop;
      readView();
    }
  });

  useLayoutEffect(() => {
    const list = outer.current;
    if (!list) return;
    readView();
    let frame = 0;
    const box = scrollingBox();
    const onChange = () => {
      if (frame) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        readView();
      });
    };
    // Only scrolling moves the reader to or from the end; a box that changes size does not.
    const onScroll = () => {
      const placed = placedAt.current;
      placedAt.current = null;
      if (followEnd && box && box.scrollTop !== placed) atEnd.current = box.scrollHeight - box.scrollTop - box.clientHeight <= END_SLACK;
      onChange();
    };
    const target: HTMLElement | Window = scroll === "self" ? list : (scrollingAncestor(list) ?? window);
    // In a log, Home and End go to the start and the end at once: a smooth
    // scroll there would stop where a row measured on the way moved the place.
    const onKey = (e: KeyboardEvent) => {
      if (!followEnd || !box || (e.key !== "Home" && e.key !== "End") || e.defaultPrevented || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
      const from = e.target as HTMLElement;
      if (from.isContentEditable || from.closest("input, textarea, select")) return;
      e.preventDefault();
      atEnd.current = e.key === "End";
      box.scrollTop = e.key === "End" ? box.scrollHeight : 0;
    };
    target.addEventListener("scroll", onScroll, { passive: true });
    target.addEventListener("keydown", onKey as EventListener);
    window.addEventListener("resize", onChange);
    const resize = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(onChange);
    resize?.observe(target instanceof Window ? list : target);
    return () => {
      if (frame) cancelAnimationFrame(frame);
      target.removeEventListener("scroll", onScroll);
      target.removeEventListener("keydown", onKey as EventListener);
      window.removeEventListener("resize", onChange);
      resize?.disconnect();
    };
  }, [readView, scroll, scrollingBox, followEnd]);

  // One observer measures every drawn row; a changed height moves the rows
  // below it. It is made by the first row that mounts: rows mount before
  // any effect runs.
  const observer = useRef<ResizeObserver | null>(null);
  const rowObserver = useCallback(() => {
    if (!observer.current && typeof ResizeObserver !== "undefined") {
      observer.current = new ResizeObserver((entries) => {
        let changed = false;
        const offsetsNow = drawnOffsets.current;
        for (const entry of entries) {
          const el = entry.target as HTMLElement;
          const index = Number(el.dataset.rowIndex);
          const key = keyOf.current(index);
          const h = el.getBoundingClientRect().height;
          const was = heights.current.get(key);
          if (h > 0 && was !== h) {
            heights.current.set(key, h);
            changed = true;
            const top = offsetsNow[index];
            const bottom = offsetsNow[index + 1];
            // A row wholly above the viewport moves what is in view.
            if (top !== undefined && bottom !== undefined && bottom <= viewTop.current) {
              const rowGap = index < offsetsNow.length - 2 ? gapOf.current : 0;
              shift.current += h - (bottom - top - rowGap);
            }
          }
        }
        if (changed) setMeasured((m) => m + 1);
      });
    }
    return observer.current;
  }, []);
  useEffect(
    () => () => {
      observer.current?.disconnect();
      observer.current = null;
    },
    [],
  );

  const measure = useCallback(
    (el: HTMLElement | null) => {
      if (!el) return;
      const ro = rowObserver();
      ro?.observe(el);
      return () => ro?.unobserve(el);
    },
    [rowObserver],
  );

  const drawn = useMemo(() => rowsToDraw(range, count, focused === null ? keep : [...keep, focused]), [range, count, keep, focused]);

  const onFocus = (e: FocusEvent) => {
    const row = (e.target as HTMLElement).closest<HTMLElement>("[data-row-index]");
    if (row && outer.current?.contains(row)) setFocused(Number(row.dataset.rowIndex));
  };
  const onBlur = (e: FocusEvent) => {
    if (!e.relatedTarget || !outer.current?.contains(e.relatedTarget as Node)) setFocused(null);
  };

  const total = offsets[count]!;
  const rows = drawn.map((i) => {
    const k = String(rowKey(i));
    return (
      <Fragment key={k}>
        {renderRow(i, { ref: measure, "data-row-key": k, "data-row-index": i, style: { position: "absolute", top: offsets[i], left: 0, right: 0 } })}
      </Fragment>
    );
  });
  const events = { onFocus, onBlur, "data-rows": count };
  if (scroll === "parent") {
    return (
      <List
        ref={outer as never}
        className={className}
        // A column of flex items does not shrink it: its rows, placed absolutely, give it no content of its own.
        style={{ ...style, position: "relative", height: total, minHeight: total }}
        role={role}
        aria-label={ariaLabel}
        data-testid={testId}
        {...events}
      >
        {rows}
      </List>
    );
  }
  return (
    <div ref={outer as never} className={className} style={{ overflow: "auto", ...style }} data-testid={testId} {...events}>
      <List role={role} aria-label={ariaLabel} style={{ position: "relative", height: total, minWidth: "100%", margin: 0, padding: 0, listStyle: "none" }}>
        {rows}
      </List>
    </div>
  );
}
/** The drawn range plus the kept rows in it, in order, each once. */
function rowsToDraw(range: VisibleRange, count: number, keep: readonly number[]): number[] {
  const rows: number[] = [];
  for (let i = range.start; i < range.end; i++) rows.push(i);
  const extra = keep.filter((i) => i >= 0 && i < count && (i < range.start || i >= range.end));
  if (extra.length === 0) return rows;
  return [...new Set([...rows, ...extra])].sort((a, b) => a - b);
}
