import { useState } from "react";
import { api, type RoiPeriod, useQuery } from "../../../frame/backend";
import { Button } from "../../../frame/design";
import { chartLabel, formatRoiUsd, periodWord, roiTone, trendDays } from "./roiModel";
import { CompletionsChart, Leaderboard, RoiStatCard } from "./RoiParts";
import "./roi.css";

const periods: ReadonlyArray<[RoiPeriod, string]> = [
  ["week", "This Week"],
  ["month", "This Month"],
  ["all", "All Time"],
];

function Placeholder() {
  const block = (height: number, key?: number) => <div key={key} className="roi-panel roi-block" style={{ height }} />;
  return (
    <div data-testid="roi-placeholder" aria-busy="true" className="roi-placeholder">
      {block(40)}
      <div className="roi-cards">{[0, 1, 2, 3].map((i) => block(96, i))}</div>
      {block(200)}
      {block(200)}
    </div>
  );
}

export default function ROIDashboard() {
  const [period, setPeriod] = useState<RoiPeriod>("month");
  const metrics = useQuery(api.roi.getMetrics, { period });
  const agents = useQuery(api.roi.getAgentPerformance, { period });
  const trends = useQuery(api.roi.getTrends, { days: trendDays(period) });

  const header = (
    <div className="roi-head">
      <div>
        <h1>Impact &amp; ROI</h1>
        <div className="roi-sub">Value delivered by your AI agents</div>
      </div>
      <div className="roi-periods">
        {periods.map(([p, label]) => (
          <Button key={p} className="roi-period" aria-pressed={period === p} onClick={() => setPeriod(p)}>
            {label}
          </Button>
        ))}
      </div>
    </div>
  );
  if (metrics === undefined || agents === undefined || trends === undefined) {
    return (
      <div data-testid="page-roi" className="roi-page">
        {header}
        <Placeholder />
      </div>
    );
  }
  const m = metrics;
  return (
    <div data-testid="page-roi" className="roi-page roi-grid">
      {header}
      <div className="roi-cards">
        <RoiStatCard label="Hours Saved" value={`${m.estimatedHoursSaved}h`} line={`≈ ${formatRoiUsd(m.estimatedValueUsd)} of human time`} />
        <RoiStatCard label="Tasks Completed" value={m.tasksCompleted} line={`of ${m.tasksTotal} total this ${periodWord(period)}`} />
        <RoiStatCard label="Success Rate" value={`${m.successRate}%`} line={`${m.tasksFailed} tasks failed`} />
        <RoiStatCard label="Cost per Task" value={formatRoiUsd(m.avgCostPerTask)} line={`${formatRoiUsd(m.totalCostUsd)} total spend`} />
      </div>
      {m.roiMultiple > 0 && (
        <section className="roi-panel roi-summary" data-testid="roi-block">
          <div className="roi-centre">
            <div data-testid="roi-multiple" className="roi-multiple" data-tone={roiTone(m.roiMultiple)}>
              {m.roiMultiple}x
            </div>
            <div className="roi-muted">ROI</div>
          </div>
          <div className="roi-summary-text">
            <div>
              Your agents delivered an estimated <strong>{formatRoiUsd(m.estimatedValueUsd)}</strong> in human-equivalent time, for just{" "}
              <strong>{formatRoiUsd(m.totalCostUsd)}</strong> in API costs.
            </div>
            <div className="roi-muted roi-note">Calculated at $75/hr human baseline · {m.estimatedHoursSaved}h saved at 30 min per completed task</div>
          </div>
          <div>
            <div className="roi-muted">Agent utilization</div>
            <div className="roi-utilization">{m.agentUtilization}%</div>
            <div className="roi-small">tasks with agent assigned</div>
          </div>
        </section>
      )}
      <section className="roi-panel">
        <div className="roi-chart-head">
          <div>
            <h2>Daily Task Completions</h2>
            <div className="roi-muted">{chartLabel(period)}</div>
          </div>
          <div className="roi-legend">
            <span className="roi-key" />
            Completed
          </div>
        </div>
        <CompletionsChart points={trends} />
      </section>
      <section className="roi-panel">
        <h2>Agent Leaderboard</h2>
        <div className="roi-muted roi-board-sub">Sorted by tasks completed</div>
        <Leaderboard agents={agents} />
      </section>
    </div>
  );
}
