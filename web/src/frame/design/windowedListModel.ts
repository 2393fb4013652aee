// Geometry of a windowed list or a long column of cards: where each row
// starts, and which rows a band (a viewport with a margin above and below
// it) meets. No React here.

/**
 * The top of every row and, last, the list's whole height: `count + 1`
 * numbers. `gap` is the space between two rows (none after the last).
 */
export function rowOffsets(count: number, heightOf: (index: number) => number, gap = 0): Float64Array {
  const offsets = new Float64Array(count + 1);
  for (let i = 0; i < count; i++) offsets[i + 1] = offsets[i]! + heightOf(i) + (i < count - 1 ? gap : 0);
  return offsets;
}

/** Where a row ends and when it meets a band. */
export interface RowEdges {
  /**
   * The space after each row but the last that belongs to no row (the gap
   * the offsets were laid out with). Without it a row reaches down to the
   * next one's top.
   */
  gap?: number;
  /** A row that only touches an edge of the band counts as in it; by default it does not. */
  touching?: boolean;
}

const bottomOf = (offsets: ArrayLike<number>, row: number, gap: number) => offsets[row + 1]! - (row < offsets.length - 2 ? gap : 0);

/** The first row whose bottom lies below `y` (or at it, for touching rows); `count` when none does. */
export function rowAt(offsets: ArrayLike<number>, y: number, { gap = 0, touching = false }: RowEdges = {}): number {
  const count = offsets.length - 1;
  let lo = 0;
  let hi = count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    const bottom = bottomOf(offsets, mid, gap);
    if (touching ? bottom >= y : bottom > y) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

export interface VisibleRange {
  /** The first row drawn. */
  start: number;
  /** One past the last row drawn. */
  end: number;
}

/**
 * The rows that meet the viewport `[top, top + height)` widened by `margin`
 * pixels on both sides. An empty list, or a viewport wholly past the list's
 * end, draws nothing from the end backwards: the range is empty.
 */
export function visibleRange(offsets: ArrayLike<number>, top: number, height: number, margin: number, edges: RowEdges = {}): VisibleRange {
  const count = offsets.length - 1;
  if (count <= 0) return { start: 0, end: 0 };
  const from = Math.max(0, top - margin);
  const to = top + Math.max(0, height) + margin;
  const start = rowAt(offsets, from, edges);
  let end = start;
  while (end < count && (edges.touching ? offsets[end]! <= to : offsets[end]! < to)) end++;
  return { start, end: Math.max(end, start) };
}
