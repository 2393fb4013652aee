// Where the arrow keys, Home and End move the focus in a row or column of
// controls (tabs, menu items): the index of the next one, or null for a key
// that does not move it.

export type RovingAxis = "horizontal" | "vertical";

const STEP: Record<RovingAxis, Record<string, 1 | -1>> = {
  horizontal: { ArrowRight: 1, ArrowLeft: -1 },
  vertical: { ArrowDown: 1, ArrowUp: -1 },
};

/** The index `key` moves to from `current` among `count` controls, wrapping round at both ends. */
export function rovingIndex(key: string, current: number, count: number, axis: RovingAxis): number | null {
  if (count === 0) return null;
  if (key === "Home") return 0;
  if (key === "End") return count - 1;
  const step = STEP[axis][key];
  if (step === undefined) return null;
  if (current < 0) return step === 1 ? 0 : count - 1;
  return (current + step + count) % count;
}
