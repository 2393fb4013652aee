import type { CSSProperties, ReactNode } from "react";
import { accentVar, asTextColor, themeVar } from "../../../frame/design";
import { onEnterOrSpace } from "../keys";
import type { ChartBar } from "./model";
import "./overview.css";

/** The card's accent as the --tone its class reads. */
const tone = (accent: string) => ({ "--tone": accent, "--tone-text": asTextColor(accent) }) as CSSProperties;

export interface ActivityChartCardProps {
  accent: string;
  eyebrow: string;
  headline: string;
  bars: readonly ChartBar[];
}

export function ActivityChartCard({ accent, eyebrow, headline, bars }: ActivityChartCardProps) {
  const today = bars.at(-1)?.count ?? 0;
  return (
    <div className="overview-figure" style={tone(accent)}>
      <span className="overview-eyebrow">{eyebrow}</span>
      <strong data-testid="chart-headline" className="overview-chart-headline">
        {headline}
      </strong>
      <div data-testid="chart-bars" className="overview-bars">
        {bars.map((bar, i) => (
          <span
            key={i}
            data-count={bar.count}
            style={
              {
                height: bar.height,
                minHeight: bar.count ? 3 : undefined,
                "--bar": bar.colour === "soft" ? themeVar("line") : accentVar(bar.colour),
              } as CSSProperties
            }
          />
        ))}
      </div>
      <div className="overview-chart-foot">
        <span>30D AGO</span>
        <span>{`TODAY · ${today}`}</span>
      </div>
    </div>
  );
}

export interface MetricCardProps {
  accent: string;
  eyebrow: string;
  value: string;
  unit?: string;
  sub: ReactNode;
}

export function MetricCard({ accent, eyebrow, value, unit, sub }: MetricCardProps) {
  return (
    <div className="overview-figure overview-metric" style={tone(accent)}>
      <section aria-label={eyebrow} className="overview-contents">
        <span className="overview-eyebrow">{eyebrow}</span>
        <span className="overview-metric-line">
          <span data-testid="metric-value" className="overview-metric-value">
            {value}
          </span>
          {unit && (
            <span data-testid="metric-unit" className="overview-metric-unit">
              {unit}
            </span>
          )}
        </span>
        <span data-testid="metric-sub" className="overview-metric-sub">
          {sub}
        </span>
      </section>
    </div>
  );
}

export interface ArtifactCardProps {
  kind: string;
  title: string;
  meta: string;
  accent: string;
  stripeAngle: number;
  onClick: () => void;
}

export function ArtifactCard({ kind, title, meta, accent, stripeAngle, onClick }: ArtifactCardProps) {
  return (
    <div role="button" tabIndex={0} onClick={onClick} onKeyDown={onEnterOrSpace(onClick)} className="overview-artifact">
      <div
        data-testid="artifact-band"
        data-angle={stripeAngle}
        className="overview-artifact-band"
        style={{ ...tone(accent), "--angle": `${stripeAngle}deg` } as CSSProperties}
      >
        <span className="overview-artifact-kind">{kind}</span>
      </div>
      <div className="overview-artifact-text">
        <div className="overview-artifact-title">{title}</div>
        <div data-testid="artifact-meta" className="overview-artifact-meta">
          {meta}
        </div>
      </div>
    </div>
  );
}
