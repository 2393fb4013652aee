// Render counts for the benchmarks: recorded only when the page has set up
// `window.__druvoRenderCounts` before the interface loads; otherwise nothing
// is kept.

type Counts = Record<string, number>;

export function countRender(name: string): void {
  const counts = (globalThis as { __druvoRenderCounts?: Counts }).__druvoRenderCounts;
  if (counts) counts[name] = (counts[name] ?? 0) + 1;
}
