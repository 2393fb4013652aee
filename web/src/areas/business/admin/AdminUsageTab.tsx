// The administration page's Usage tab: 30 days of spend and task completion.
import { useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Table } from "../../../frame/design";
import { DailyBars } from "../charts/DailyBars";
import "../team/team.css";
import { Stat } from "../costs/ui";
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
    <div className="tm-stack">
      <div className="tm-stats">
        <Stat label="Daily Spend" value={usd(summary?.daily)} line="Last 24 hours" testId="admin-daily" />
        <Stat label="Weekly Spend" value={usd(summary?.weekly)} line="Last 7 days" testId="admin-weekly" />
        <Stat label="Monthly Spend" value={usd(summary?.monthly)} line="Last 30 days" testId="admin-monthly" />
        <Stat
          label="Task Completion"
          value={`${stats?.completionRate ?? 0}%`}
          line={`${stats?.completed ?? 0} of ${stats?.totalCreated ?? 0} tasks`}
          testId="admin-completion"
        />
      </div>
      <div className="tm-card">
        <h3>Daily Spend (30 days)</h3>
        {chart.bars.length === 0 ? (
          <div className="tm-muted">No cost data available</div>
        ) : (
          <DailyBars
            bars={chart.bars.map((b) => ({ key: b.date, height: b.height, title: b.title }))}
            ends={chart.ends}
            label="Daily spend"
            testId="admin-spend-bar"
            height={120}
          />
        )}
      </div>
      <div className="tm-card tm-agent-costs">
        <h3>Cost by Agent (30 days)</h3>
        {(byAgent ?? []).length === 0 ? (
          <div className="tm-muted">No agent cost data available</div>
        ) : (
          <Table
            className="tm-table"
            label="Cost by agent"
            columns={[
              { key: "agent", header: "Agent", cell: (a) => a.agentId },
              { key: "cost", header: "Cost", cell: (a) => usd(a.total) },
              { key: "tokens", header: "Tokens", cell: (a) => tokenCount(a.inputTokens, a.outputTokens) },
              { key: "calls", header: "Calls", cell: (a) => a.calls },
            ]}
            rows={byAgent!}
            rowKey={(a) => a.agentId}
          />
        )}
      </div>
      {stats && (
        <div className="tm-card" data-testid="admin-completion-detail">
          <h3>Task Completion (30 days)</h3>
          <div className="tm-figures">
            {[
              ["Created", stats.totalCreated],
              ["Completed", stats.completed],
              ["In Progress", stats.inProgress],
              ["Completion Rate", `${stats.completionRate}%`],
              ["Avg Time", `${stats.avgCompletionHours}h`],
            ].map(([label, value]) => (
              <div key={label}>
                <div className="tm-muted">{label}</div>
                <div className="tm-figure">{value}</div>
              </div>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}
