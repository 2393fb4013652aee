// Geometry of a sparkline: a polyline through a series scaled into w × h.

export interface SparklinePaths {
  line: string;
  area: string;
}

function fmt(n: number): string {
  return n.toFixed(1);
}

/** Returns null for fewer than two values: a line needs two points. */
export function sparklinePaths(data: readonly number[], w: number, h: number): SparklinePaths | null {
  const n = data.length;
  if (n < 2) return null;
  const min = Math.min(...data);
  const max = Math.max(...data);
  const range = max - min || 1;
  const points = data.map((value, i) => {
    const x = (i / (n - 1)) * w;
    const y = h - ((value - min) / range) * (h - 2) - 1;
    return `${fmt(x)} ${fmt(y)}`;
  });
  const line = points.map((p, i) => `${i === 0 ? "M" : "L"}${p}`).join(" ");
  const area = `${line} L${fmt(w)} ${fmt(h)} L${fmt(0)} ${fmt(h)} Z`;
  return { line, area };
}
