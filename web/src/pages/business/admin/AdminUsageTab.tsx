// The administration page's Usage tab: 30 days of spend and task completion.
import { useState } from "react";
import { api } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { DailyBars } from "../charts/DailyBars";
import { table, td, th } from "../team/tableStyles";
import { card, muted, Stat } from "../usage/ui";
import { dailySpendBars, tokenCount, usd } from "./adminModel";

const day = 86_400_000;

export function AdminUsageTab() {
  // Fixed when the tab is shown, so the per-agent subscription stays the same while it is open.
  const [since] = useState(() => Date.now() - 30 * day);
  const summary = useQuery(api.costs.getSummary, {});
  const byAgent = useQuery(api.costs.getByAgent, { since });
  const daily = useQuery(api.costs.getDailyBreakdown, { days: 30 });
  const stats = useQuery(api.tasks.getCompletionStats, { days: 30 });
  const chart = dailySpendBars(daily ?? []);

  return (
    <div style={{ display: "grid", gap: 14 }}>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(170px, 1fr))", gap: 12 }}>
        <Stat label="Daily Spend" value={usd(summary?.daily)} line="Last 24 hours" testId="admin-daily" />
        <Stat label="Weekly Spend" value={usd(summary?.weekly)} line="Last 7 days" testId="admin-weekly" />
        <Stat label="Monthly Spend" value={usd(summary?.monthly)} line="Last 30 days" testId="admin-monthly" />
        <Stat label="Task Completion" value={`${stats?.completionRate ?? 0}%`} line={`${stats?.completed ?? 0} of ${stats?.totalCreated ?? 0} tasks`} testId="admin-completion" />
      </div>
      <div style={card}>
        <h3 style={{ margin: "0 0 10px", fontSize: 14 }}>Daily Spend (30 days)</h3>
        {chart.bars.length === 0 ? (
          <div style={muted}>No cost data available</div>
        ) : (
          <DailyBars bars={chart.bars.map((b) => ({ key: b.date, height: b.height, title: b.title }))} ends={chart.ends} label="Daily spend" testId="admin-spend-bar" height={120} />
        )}
      </div>
      <div style={card}>
        <h3 style={{ margin: "0 0 10px", fontSize: 14 }}>Cost by Agent (30 days)</h3>
        {(byAgent ?? []).length === 0 ? (
          <div style={muted}>No agent cost data available</div>
        ) : (
          <table style={table} aria-label="Cost by agent">
            <thead>
              <tr><th style={th}>Agent</th><th style={th}>Cost</th><th style={th}>Tokens</th><th style={th}>Calls</th></tr>
            </thead>
            <tbody>
              {byAgent!.map((a) => (
                <tr key={a.agentId}>
                  <td style={td}>{a.agentId}</td>
                  <td style={td}>{usd(a.total)}</td>
                  <td style={td}>{tokenCount(a.inputTokens, a.outputTokens)}</td>
                  <td style={td}>{a.calls}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </div>
      {stats && (
        <div style={card} data-testid="admin-completion-detail">
          <h3 style={{ margin: "0 0 10px", fontSize: 14 }}>Task Completion (30 days)</h3>
          <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fit, minmax(120px, 1fr))", gap: 10 }}>
            {[
              ["Created", stats.totalCreated],
              ["Completed", stats.completed],
              ["In Progress", stats.inProgress],
              ["Completion Rate", `${stats.completionRate}%`],
              ["Avg Time", `${stats.avgCompletionHours}h`],
            ].map(([label, value]) => (
              <div key={label}>
                <div style={muted}>{label}</div>
                <div style={{ fontSize: 18, fontWeight: 700 }}>{value}</div>
              </div>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}
