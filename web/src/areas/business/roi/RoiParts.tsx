import type { CSSProperties, ReactNode } from "react";
import type { AgentPerformance, RoiTrendPoint } from "../../../frame/backend";
import { accentVar, safeColor, Table, type TableColumn } from "../../../frame/design";
import { completionBars, formatRoiUsd, medal, shortDate, statusLook, successTone } from "./roiModel";
import { DailyBars } from "../charts/DailyBars";

export function RoiStatCard({ label, value, line }: { label: string; value: ReactNode; line: ReactNode }) {
  return (
    <div className="roi-panel" data-testid="roi-card">
      <div className="roi-muted">{label}</div>
      <div className="roi-value">{value}</div>
      <div className="roi-soft">{line}</div>
    </div>
  );
}

export function CompletionsChart({ points }: { points: readonly RoiTrendPoint[] }) {
  if (points.length === 0) return <div className="roi-none">No data for this period</div>;
  const { bars, ends } = completionBars(points);
  const days = bars.map((b) => ({
    key: b.point.date,
    height: b.height,
    muted: b.empty,
    title: [shortDate(b.point.date), `${b.point.completed} completed`, ...(b.point.costUsd > 0 ? [`$${b.point.costUsd.toFixed(3)} cost`] : [])].join(" · "),
  }));
  return <DailyBars bars={days} ends={ends} label="Daily completions" testId="completion-bar" />;
}

const money = (v: number) => (v > 0 ? formatRoiUsd(v) : "—");

function AgentCell({ agent: a, place }: { agent: AgentPerformance; place: number }) {
  return (
    <span className="roi-agent">
      <span className="roi-medal">{medal(place)}</span>
      <span data-testid="agent-badge" className="roi-badge" style={{ "--tone": safeColor(a.color, accentVar("blue")) } as CSSProperties}>
        {a.avatar || (a.name[0] ?? "?").toUpperCase()}
      </span>
      <span>
        <div className="roi-name">{a.name}</div>
        <div className="roi-id">{a.agentId}</div>
      </span>
    </span>
  );
}

export function Leaderboard({ agents }: { agents: readonly AgentPerformance[] }) {
  if (agents.length === 0) return <div className="roi-none">No agent activity recorded for this period</div>;
  const place = new Map(agents.map((a, i) => [a, i]));
  const columns: TableColumn<AgentPerformance>[] = [
    { key: "agent", header: "Agent", cell: (a) => <AgentCell agent={a} place={place.get(a)!} /> },
    { key: "completed", header: "Completed", cell: (a) => `${a.tasksCompleted} / ${a.tasksTotal}` },
    {
      key: "success",
      header: "Success %",
      cell: (a) => (
        <span className="roi-rate" data-tone={successTone(a.successRate)}>
          {a.successRate}%
        </span>
      ),
    },
    { key: "avg", header: "Avg Cost", cell: (a) => money(a.avgCostPerTask) },
    { key: "total", header: "Total Cost", cell: (a) => money(a.totalCostUsd) },
    {
      key: "status",
      header: "Status",
      cell: (a) => {
        const status = statusLook(a.status);
        return (
          <>
            <span className="roi-status" data-tone={status.tone} />
            {status.label}
          </>
        );
      },
    },
  ];
  return <Table className="roi-board" columns={columns} rows={agents} rowKey={(a) => a.agentId} rowAttributes={() => ({ "data-testid": "leaderboard-row" })} />;
}
