import { palette } from "./palette";
import { sparklinePaths } from "./sparklinePath";

export interface SparklineProps {
  data: readonly number[];
  w?: number;
  h?: number;
  c?: string;
  fill?: boolean;
}

export function Sparkline({ data, w = 80, h = 18, c = palette.ink, fill = false }: SparklineProps) {
  const paths = sparklinePaths(data, w, h);
  return (
    <svg width={w} height={h} viewBox={`0 0 ${w} ${h}`} aria-hidden="true" data-testid="sparkline">
      {paths && fill && <path d={paths.area} fill={c} fillOpacity={0.12} stroke="none" />}
      {paths && <path d={paths.line} fill="none" stroke={c} strokeWidth={1.25} strokeLinecap="round" strokeLinejoin="round" />}
    </svg>
  );
}
