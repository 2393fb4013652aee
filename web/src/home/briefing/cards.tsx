import type { ReactNode } from "react";
import { palette } from "../../frame/design/palette";
import { Card } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import { onEnterOrSpace } from "../keys";
import type { ChartBar } from "./model";

const eyebrowStyle = { fontFamily: palette.mono, fontSize: 10, fontWeight: 600, letterSpacing: 1.2 } as const;

export interface ActivityChartCardProps {
  t: ThemeTokens;
  accent: string;
  eyebrow: string;
  headline: string;
  bars: readonly ChartBar[];
}

export function ActivityChartCard({ t, accent, eyebrow, headline, bars }: ActivityChartCardProps) {
  const colourOf = (c: ChartBar["colour"]) => (c === "soft" ? t.line : palette[c]);
  const today = bars.at(-1)?.count ?? 0;
  return (
    <Card t={t} accent={accent} style={{ display: "flex", flexDirection: "column", gap: 8 }}>
      <span style={{ ...eyebrowStyle, color: accent }}>{eyebrow}</span>
      <strong data-testid="chart-headline" style={{ fontSize: 18, letterSpacing: -0.4 }}>{headline}</strong>
      <div data-testid="chart-bars" style={{ display: "flex", alignItems: "flex-end", gap: 2, height: 44 }}>
        {bars.map((bar, i) => (
          <span key={i} data-count={bar.count} style={{ flex: 1, height: bar.height, minHeight: bar.count ? 3 : undefined, background: colourOf(bar.colour), borderRadius: 1 }} />
        ))}
      </div>
      <div style={{ ...eyebrowStyle, display: "flex", justifyContent: "space-between", color: t.fgMuted, fontSize: 9 }}>
        <span>30D AGO</span>
        <span>{`TODAY · ${today}`}</span>
      </div>
    </Card>
  );
}

export interface MetricCardProps {
  t: ThemeTokens;
  accent: string;
  eyebrow: string;
  value: string;
  unit?: string;
  sub: ReactNode;
}

export function MetricCard({ t, accent, eyebrow, value, unit, sub }: MetricCardProps) {
  return (
    <Card t={t} accent={accent} style={{ display: "flex", flexDirection: "column", gap: 6 }}>
      <section aria-label={eyebrow} style={{ display: "contents" }}>
        <span style={{ ...eyebrowStyle, color: accent }}>{eyebrow}</span>
        <span style={{ display: "flex", alignItems: "baseline", gap: 4 }}>
          <span data-testid="metric-value" style={{ fontSize: 32, fontWeight: 800, letterSpacing: -1.2, color: t.fg }}>{value}</span>
          {unit && <span data-testid="metric-unit" style={{ fontSize: 14, fontWeight: 700, color: t.fgSoft }}>{unit}</span>}
        </span>
        <span data-testid="metric-sub" style={{ fontSize: 12, color: t.fgSoft, lineHeight: 1.4 }}>{sub}</span>
      </section>
    </Card>
  );
}

export interface ArtifactCardProps {
  t: ThemeTokens;
  kind: string;
  title: string;
  meta: string;
  accent: string;
  stripeAngle: number;
  onClick: () => void;
}

export function ArtifactCard({ t, kind, title, meta, accent, stripeAngle, onClick }: ArtifactCardProps) {
  return (
    <article
      role="button"
      tabIndex={0}
      aria-label={title}
      onClick={onClick}
      onKeyDown={onEnterOrSpace(onClick)}
      style={{ border: `1px solid ${t.border}`, borderRadius: 12, overflow: "hidden", cursor: "pointer", background: t.bg }}
    >
      <div
        data-testid="artifact-band"
        data-angle={stripeAngle}
        style={{
          height: 100,
          position: "relative",
          background: `repeating-linear-gradient(${stripeAngle}deg, ${accent} 0 6px, transparent 6px 14px)`,
          borderBottom: `1px solid ${t.line}`,
        }}
      >
        <span style={{ position: "absolute", left: 10, top: 10, ...eyebrowStyle, background: t.bg, color: t.fg, border: `1px solid ${t.border}`, borderRadius: 6, padding: "2px 7px" }}>{kind}</span>
      </div>
      <div style={{ padding: "10px 12px" }}>
        <div style={{ fontWeight: 700, fontSize: 14, color: t.fg }}>{title}</div>
        <div data-testid="artifact-meta" style={{ fontFamily: palette.mono, fontSize: 10.5, color: t.fgMuted, marginTop: 4 }}>{meta}</div>
      </div>
    </article>
  );
}
