// Summaries of repeated timings, printed one line per measurement.

export interface Figure {
  name: string;
  samples: number[];
}

function quantile(sorted: number[], q: number): number {
  const at = Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1));
  return sorted[at]!;
}

/** "name  median 12.3 ms  p90 15.0 ms  min 11.1 ms  max 16.2 ms  (n=10)" */
export function describeFigure({ name, samples }: Figure): string {
  if (samples.length === 0) return `${name.padEnd(44)} no samples`;
  const sorted = [...samples].sort((a, b) => a - b);
  const ms = (v: number) => `${v.toFixed(1)} ms`.padStart(10);
  return `${name.padEnd(44)} median ${ms(quantile(sorted, 0.5))}  p90 ${ms(quantile(sorted, 0.9))}  min ${ms(sorted[0]!)}  max ${ms(sorted[sorted.length - 1]!)}  (n=${samples.length})`;
}
