// Geometry of a windowed list: where each row starts, and which rows a
// viewport with a margin above and below it touches. No React here.

/**
 * The top of every row and, last, the list's whole height: `count + 1`
 * numbers. `gap` is the space between two rows (none after the last).
 */
export function rowOffsets(count: number, heightOf: (index: number) => number, gap = 0): Float64Array {
  const offsets = new Float64Array(count + 1);
  for (let i = 0; i < count; i++) offsets[i + 1] = offsets[i]! + heightOf(i) + (i < count - 1 ? gap : 0);
  return offsets;
}

/** The first row whose bottom lies below `y`; `count` when none does. */
export function rowAt(offsets: ArrayLike<number>, y: number): number {
  const count = offsets.length - 1;
  let lo = 0;
  let hi = count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (offsets[mid + 1]! > y) hi = mid;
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
 * The rows that overlap the viewport `[top, top + height)` widened by
 * `margin` pixels on both sides. An empty list, or a viewport wholly past
 * the list's end, draws nothing from the end backwards: the range is empty.
 */
export function visibleRange(offsets: ArrayLike<number>, top: number, height: number, margin: number): VisibleRange {
  const count = offsets.length - 1;
  if (count <= 0) return { start: 0, end: 0 };
  const from = Math.max(0, top - margin);
  const to = top + Math.max(0, height) + margin;
  const start = rowAt(offsets, from);
  let end = start;
  while (end < count && offsets[end]! < to) end++;
  return { start, end: Math.max(end, start) };
}
