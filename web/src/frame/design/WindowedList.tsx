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
  const [measured, setMeasured] = useState(0);
  const [view, setView] = useState({ top: 0, height: 0 });
  const [focused, setFocused] = useState<number | null>(null);

  const offsets = useMemo(
    () => rowOffsets(count, (i) => heights.current.get(rowKey(i)) ?? estimateHeight, gap),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- `measured` counts the changes to the heights held in a ref: the offsets are taken again on each
    [count, rowKey, estimateHeight, gap, measured],
  );
  const range = useMemo(() => visibleRange(offsets, view.top, view.height || UNMEASURED_VIEWPORT, margin), [offsets, view, margin]);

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
      const scroller = scrollingAncestor(list);
      const listTop = list.getBoundingClientRect().top;
      const viewTop = scroller ? scroller.getBoundingClientRect().top : 0;
      height = scroller ? scroller.clientHeight : window.innerHeight;
      top = Math.max(0, viewTop - listTop);
    }
    setView((v) => (v.top === top && v.height === height ? v : { top, height }));
  }, [scroll]);

  useLayoutEffect(() => {
    const list = outer.current;
    if (!list) return;
    readView();
    let frame = 0;
    const onScroll = () => {
      if (frame) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        readView();
      });
    };
    const target: HTMLElement | Window = scroll === "self" ? list : (scrollingAncestor(list) ?? window);
    target.addEventListener("scroll", onScroll, { passive: true });
    window.addEventListener("resize", onScroll);
    const resize = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(onScroll);
    resize?.observe(target instanceof Window ? list : target);
    return () => {
      if (frame) cancelAnimationFrame(frame);
      target.removeEventListener("scroll", onScroll);
      window.removeEventListener("resize", onScroll);
      resize?.disconnect();
    };
  }, [readView, scroll]);

  // One observer measures every drawn row; a changed height moves the rows
  // below it. It is made by the first row that mounts: rows mount before
  // any effect runs.
  const observer = useRef<ResizeObserver | null>(null);
  const rowObserver = useCallback(() => {
    if (!observer.current && typeof ResizeObserver !== "undefined") {
      observer.current = new ResizeObserver((entries) => {
        let changed = false;
        for (const entry of entries) {
          const el = entry.target as HTMLElement;
          const key = keyOf.current(Number(el.dataset.rowIndex));
          const h = el.getBoundingClientRect().height;
          if (h > 0 && heights.current.get(key) !== h) {
            heights.current.set(key, h);
            changed = true;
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
        style={{ ...style, position: "relative", height: total }}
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
