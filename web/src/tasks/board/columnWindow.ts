// Which cards of a long column are drawn: the cards' places from their
// heights, and the slice that meets the column's view with a margin. No React.

/** The place of every card top to bottom with `gap` between them, and the height of them all. */
export function stackTops(heights: readonly number[], gap: number): { tops: number[]; total: number } {
  const tops: number[] = new Array(heights.length);
  let at = 0;
  for (let i = 0; i < heights.length; i++) {
    tops[i] = at;
    at += heights[i]! + (i < heights.length - 1 ? gap : 0);
  }
  return { tops, total: at };
}

/**
 * The cards that meet the band from `from` to `to` (column coordinates):
 * the index of the first and one past the last. A card touching an edge of
 * the band counts as in it.
 */
export function cardsInBand(tops: readonly number[], heights: readonly number[], from: number, to: number): { first: number; end: number } {
  // The first card whose bottom reaches the band; the cards stand in order.
  let lo = 0;
  let hi = tops.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (tops[mid]! + heights[mid]! < from) lo = mid + 1;
    else hi = mid;
  }
  let end = lo;
  while (end < tops.length && tops[end]! <= to) end++;
  return { first: lo, end };
}

