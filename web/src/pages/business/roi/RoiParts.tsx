import type { CSSProperties, ReactNode } from "react";
import type { AgentPerformance, RoiTrendPoint } from "../../../frame/backend/api";
import { palette, safeColor, themeVar } from "../../../frame/design";
import { completionBars, formatRoiUsd, medal, shortDate, statusLook, successTone } from "./roiModel";
import { DailyBars } from "../charts/DailyBars";
import { toneColor } from "./tones";

export const panel: CSSProperties = { border: `1px solid ${themeVar("line")}`, borderRadius: 12, padding: 16, background: themeVar("bgSoft") };

export function RoiStatCard({ label, value, line }: { label: string; value: ReactNode; line: ReactNode }) {
  return (
    <div style={panel} data-testid="roi-card">
      <div style={{ fontSize: 12, color: themeVar("fgMuted") }}>{label}</div>
      <div style={{ fontSize: 26, fontWeight: 800 }}>{value}</div>
      <div style={{ fontSize: 12, color: themeVar("fgSoft") }}>{line}</div>
    </div>
  );
}

export function CompletionsChart({ points }: { points: readonly RoiTrendPoint[] }) {
  if (points.length === 0) return <div style={{ color: themeVar("fgMuted"), padding: 24 }}>No data for this period</div>;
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

export function Leaderboard({ agents }: { agents: readonly AgentPerformance[] }) {
  if (agents.length === 0) return <div style={{ color: themeVar("fgMuted"), padding: 24 }}>No agent activity recorded for this period</div>;
  const cell: CSSProperties = { padding: "8px 10px", borderTop: `1px solid ${themeVar("lineSoft")}`, textAlign: "left" };
  return (
    <table style={{ width: "100%", borderCollapse: "collapse", fontSize: 13 }}>
      <thead>
        <tr>
          {["Agent", "Completed", "Success %", "Avg Cost", "Total Cost", "Status"].map((h) => (
            <th key={h} style={{ ...cell, color: themeVar("fgMuted"), fontWeight: 600 }}>{h}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {agents.map((a, i) => {
          const status = statusLook(a.status);
          return (
            <tr key={a.agentId} data-testid="leaderboard-row">
              <td style={cell}>
                <span style={{ display: "inline-flex", alignItems: "center", gap: 8 }}>
                  <span style={{ width: 20 }}>{medal(i)}</span>
                  <span
                    data-testid="agent-badge"
                    style={{ width: 26, height: 26, borderRadius: 13, display: "inline-flex", alignItems: "center", justifyContent: "center", background: safeColor(a.color, palette.blue), color: palette.cream, fontWeight: 700 }}
                  >
                    {a.avatar || (a.name[0] ?? "?").toUpperCase()}
                  </span>
                  <span>
                    <div style={{ fontWeight: 600 }}>{a.name}</div>
                    <div style={{ fontSize: 11, color: themeVar("fgMuted") }}>{a.agentId}</div>
                  </span>
                </span>
              </td>
              <td style={cell}>{a.tasksCompleted} / {a.tasksTotal}</td>
              <td style={cell}>
                <span style={{ padding: "2px 8px", borderRadius: 10, border: `1px solid ${toneColor(successTone(a.successRate))}`, color: toneColor(successTone(a.successRate)) }}>{a.successRate}%</span>
              </td>
              <td style={cell}>{money(a.avgCostPerTask)}</td>
              <td style={cell}>{money(a.totalCostUsd)}</td>
              <td style={cell}>
                <span style={{ display: "inline-block", width: 8, height: 8, borderRadius: 4, background: toneColor(status.tone), marginRight: 6 }} />
                {status.label}
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
