import { useState, type CSSProperties } from "react";
import { api, type RoiPeriod } from "../../frame/backend/api";
import { useQuery } from "../../frame/backend/hooks";
import { palette, themeVar } from "../../frame/design";
import { chartLabel, formatRoiUsd, periodWord, roiTone, trendDays } from "./roi/roiModel";
import { CompletionsChart, Leaderboard, RoiStatCard, panel } from "./roi/RoiParts";
import { toneColor } from "./roi/tones";

const periods: ReadonlyArray<[RoiPeriod, string]> = [["week", "This Week"], ["month", "This Month"], ["all", "All Time"]];

const button = (active: boolean): CSSProperties => ({
  padding: "6px 12px", borderRadius: 8, cursor: "pointer", font: "inherit", fontSize: 13,
  border: `1px solid ${active ? palette.blue : themeVar("line")}`,
  background: active ? palette.blue : "transparent", color: active ? palette.cream : themeVar("fg"),
});

function Placeholder() {
  const block = (h: number): CSSProperties => ({ ...panel, height: h, opacity: 0.5 });
  return (
    <div data-testid="roi-placeholder" aria-busy="true" style={{ display: "grid", gap: 16 }}>
      <div style={block(40)} />
      <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 12 }}>{[0, 1, 2, 3].map((i) => <div key={i} style={block(96)} />)}</div>
      <div style={block(200)} />
      <div style={block(200)} />
    </div>
  );
}

export default function ROIDashboard() {
  const [period, setPeriod] = useState<RoiPeriod>("month");
  const metrics = useQuery(api.roi.getMetrics, { period });
  const agents = useQuery(api.roi.getAgentPerformance, { period });
  const trends = useQuery(api.roi.getTrends, { days: trendDays(period) });

  const header = (
    <div style={{ display: "flex", justifyContent: "space-between", alignItems: "flex-end", marginBottom: 16 }}>
      <div>
        <h1 style={{ margin: 0, fontSize: 24 }}>Impact &amp; ROI</h1>
        <div style={{ color: themeVar("fgSoft"), fontSize: 13 }}>Value delivered by your AI agents</div>
      </div>
      <div style={{ display: "flex", gap: 6 }}>
        {periods.map(([p, label]) => (
          <button key={p} type="button" aria-pressed={period === p} style={button(period === p)} onClick={() => setPeriod(p)}>{label}</button>
        ))}
      </div>
    </div>
  );
  if (metrics === undefined || agents === undefined || trends === undefined) {
    return <div data-testid="page-roi" style={{ padding: 24, color: themeVar("fg") }}>{header}<Placeholder /></div>;
  }
  const m = metrics;
  return (
    <div data-testid="page-roi" style={{ padding: 24, color: themeVar("fg"), display: "grid", gap: 16 }}>
      {header}
      <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 12 }}>
        <RoiStatCard label="Hours Saved" value={`${m.estimatedHoursSaved}h`} line={`≈ ${formatRoiUsd(m.estimatedValueUsd)} of human time`} />
        <RoiStatCard label="Tasks Completed" value={m.tasksCompleted} line={`of ${m.tasksTotal} total this ${periodWord(period)}`} />
        <RoiStatCard label="Success Rate" value={`${m.successRate}%`} line={`${m.tasksFailed} tasks failed`} />
        <RoiStatCard label="Cost per Task" value={formatRoiUsd(m.avgCostPerTask)} line={`${formatRoiUsd(m.totalCostUsd)} total spend`} />
      </div>
      {m.roiMultiple > 0 && (
        <section style={{ ...panel, display: "flex", gap: 24, alignItems: "center" }} data-testid="roi-block">
          <div style={{ textAlign: "center" }}>
            <div data-testid="roi-multiple" style={{ fontSize: 36, fontWeight: 800, color: toneColor(roiTone(m.roiMultiple)) }}>{m.roiMultiple}x</div>
            <div style={{ fontSize: 12, color: themeVar("fgMuted") }}>ROI</div>
          </div>
          <div style={{ flex: 1 }}>
            <div>
              Your agents delivered an estimated <strong>{formatRoiUsd(m.estimatedValueUsd)}</strong> in human-equivalent time, for just{" "}
              <strong>{formatRoiUsd(m.totalCostUsd)}</strong> in API costs.
            </div>
            <div style={{ fontSize: 12, color: themeVar("fgMuted"), marginTop: 4 }}>
              Calculated at $75/hr human baseline · {m.estimatedHoursSaved}h saved at 30 min per completed task
            </div>
          </div>
          <div>
            <div style={{ fontSize: 12, color: themeVar("fgMuted") }}>Agent utilization</div>
            <div style={{ fontSize: 22, fontWeight: 700 }}>{m.agentUtilization}%</div>
            <div style={{ fontSize: 11, color: themeVar("fgMuted") }}>tasks with agent assigned</div>
          </div>
        </section>
      )}
      <section style={panel}>
        <div style={{ display: "flex", justifyContent: "space-between", marginBottom: 8 }}>
          <div>
            <h2 style={{ margin: 0, fontSize: 16 }}>Daily Task Completions</h2>
            <div style={{ fontSize: 12, color: themeVar("fgMuted") }}>{chartLabel(period)}</div>
          </div>
          <div style={{ fontSize: 12 }}>
            <span style={{ display: "inline-block", width: 10, height: 10, background: palette.blue, marginRight: 4 }} />Completed
          </div>
        </div>
        <CompletionsChart points={trends} />
      </section>
      <section style={panel}>
        <h2 style={{ margin: 0, fontSize: 16 }}>Agent Leaderboard</h2>
        <div style={{ fontSize: 12, color: themeVar("fgMuted"), marginBottom: 8 }}>Sorted by tasks completed</div>
        <Leaderboard agents={agents} />
      </section>
    </div>
  );
}
