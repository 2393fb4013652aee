import { useState, type CSSProperties } from "react";
import { api, type CostPeriod } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { palette, relativeAge, themeVar } from "../../../frame/design";
import { BudgetManager } from "./BudgetManager";
import { costPeriods, costSources, hostedBars, modelBadge, modelName, tableModelName, todayLine, windowStart } from "./costModel";
import { compactCount, formatUsd } from "./usageFormat";
import { useCliSync } from "./useCliSync";
import { Rows, Stat, card, muted, toggle } from "./ui";

const n = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);
const badge: CSSProperties = { minWidth: 28, height: 24, borderRadius: 6, display: "inline-flex", alignItems: "center", justifyContent: "center", fontSize: 11, fontWeight: 700, background: themeVar("bgDeep") };
const row: CSSProperties = { display: "flex", gap: 10, alignItems: "center", padding: "6px 0", borderTop: `1px solid ${themeVar("lineSoft")}` };
const cell: CSSProperties = { padding: "6px 8px", textAlign: "left", borderTop: `1px solid ${themeVar("lineSoft")}` };

/** The detailed view of model spend, with the organisation's budgets. Amounts are always dollars. */
export function CostDashboard() {
  const [period, setPeriodState] = useState<CostPeriod>("weekly");
  // Fixed between period changes, so the breakdown subscriptions hold.
  const [since, setSince] = useState(() => windowStart("weekly", Date.now()));
  const setPeriod = (p: CostPeriod) => {
    setPeriodState(p);
    setSince(windowStart(p, Date.now()));
  };
  const message = useCliSync();
  const summary = useQuery(api.costs.getSummary, {});
  const allTime = useQuery(api.costs.getAllTimeTotal, {});
  const byPeriod = useQuery(api.costs.getByPeriod, { period });
  const byAgent = useQuery(api.costs.getByAgent, { since });
  const byModel = useQuery(api.costs.getByModel, { since });
  const bySource = useQuery(api.costs.getBySource, { since });
  const hosted = useQuery(api.usage.getOrgPeriodSummary, {});
  const { name, short } = costPeriods[period];

  if (summary === undefined) {
    return (
      <div style={{ display: "grid", gap: 12 }}>
        <div style={{ ...card, height: 40, opacity: 0.5 }} />
        <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 12 }}>{[0, 1, 2, 3].map((i) => <Rows key={i} count={1} height={80} />)}</div>
      </div>
    );
  }
  const s = summary ?? {};
  const inference = n(hosted?.inferenceCostUSD);
  const sandbox = n(hosted?.sandboxCostUSD);
  const showHosted = hosted != null && (n(hosted.sandboxMinutes) > 0 || inference > 0 || sandbox > 0);
  const bars = byPeriod ? hostedBars(byPeriod.total, inference, sandbox) : null;
  const calls = byPeriod?.costs ?? [];

  return (
    <div style={{ display: "grid", gap: 14 }}>
      <div style={{ display: "flex", justifyContent: "space-between", alignItems: "flex-end" }}>
        <div>
          <h2 style={{ margin: 0, fontSize: 18 }}>Cost Dashboard</h2>
          <div style={muted}>
            Monitor API, Claude Code &amp; Codex usage
            {message && <span role="status" style={{ marginLeft: 8, color: palette.emerald }}>{message}</span>}
          </div>
        </div>
        <div style={{ display: "flex", gap: 6 }}>
          {(Object.keys(costPeriods) as CostPeriod[]).map((p) => (
            <button key={p} type="button" aria-pressed={p === period} style={toggle(p === period)} onClick={() => setPeriod(p)}>{costPeriods[p].name}</button>
          ))}
        </div>
      </div>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 12 }}>
        <Stat testId="cost-today" label="Today" value={formatUsd(n(s.daily))} line={todayLine(s.bySource)} highlight={period === "daily"} />
        <Stat testId="cost-week" label="This Week" value={formatUsd(n(s.weekly))} highlight={period === "weekly"} />
        <Stat testId="cost-month" label="This Month" value={formatUsd(n(s.monthly))} highlight={period === "monthly"} />
        <Stat testId="cost-all" label="All Time" value={formatUsd(allTime ? allTime.allTime : n(s.monthly))} line={`${byPeriod?.entryCount ?? 0} API calls ${name}`} />
      </div>
      {showHosted && (
        <div style={{ display: "grid", gap: 8 }}>
          <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 12 }}>
            <Stat
              label={`Druvo-hosted inference${hosted.period ? ` (${hosted.period})` : ""}`}
              value={formatUsd(inference)}
              line={`Sandbox minutes: ${n(hosted.sandboxMinutes).toLocaleString()}`}
            />
            <Stat label="Cloud Sandbox total" value={formatUsd(n(hosted.totalCostUSD))} line={`${n(hosted.taskCount)} tasks · inference + sandbox`} />
          </div>
          {bars && byPeriod && (
            <div style={{ ...card, display: "grid", gap: 6 }} data-testid="hosted-bars">
              {[
                { label: "BYO", parts: [{ w: bars.byo, c: palette.blue }], amount: byPeriod.total },
                { label: "Druvo", parts: [{ w: bars.inference, c: palette.violet }, { w: bars.sandbox, c: palette.sky }], amount: inference + sandbox },
              ].map((b) => (
                <div key={b.label} style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 12 }}>
                  <span style={{ width: 48 }}>{b.label}</span>
                  <div style={{ flex: 1, display: "flex", height: 10, background: themeVar("line"), borderRadius: 5, overflow: "hidden" }}>
                    {b.parts.map((p, i) => <div key={i} style={{ width: `${p.w * 100}%`, background: p.c }} />)}
                  </div>
                  <span style={{ width: 70, textAlign: "right" }}>{formatUsd(b.amount)}</span>
                </div>
              ))}
            </div>
          )}
        </div>
      )}
      {byPeriod && (
        <div style={card}>
          <h3 style={{ margin: "0 0 8px", fontSize: 14 }}>{name} Breakdown</h3>
          <div style={{ display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 8 }}>
            <div><div style={muted}>Total Spend</div><strong>{formatUsd(byPeriod.total)}</strong></div>
            <div><div style={muted}>Input Tokens</div><strong>{compactCount(byPeriod.totalInputTokens)}</strong></div>
            <div><div style={muted}>Output Tokens</div><strong>{compactCount(byPeriod.totalOutputTokens)}</strong></div>
          </div>
        </div>
      )}
      {bySource && bySource.length > 0 && (
        <div style={card}>
          <h3 style={{ margin: "0 0 4px", fontSize: 14 }}>Cost by Source ({short})</h3>
          {bySource.map((r) => {
            const src = costSources(r.source);
            return (
              <div key={r.source} style={row}>
                <span style={badge}>{src.badge}</span>
                <span style={{ flex: 1 }}>{src.card}</span>
                <span style={muted}>{compactCount(r.inputTokens)} input / {compactCount(r.outputTokens)} output</span>
                <span style={muted}>{r.entries} {r.entries === 1 ? "entry" : "entries"}</span>
                <strong>{formatUsd(r.total)}</strong>
              </div>
            );
          })}
        </div>
      )}
      <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 12 }}>
        <div style={card}>
          <h3 style={{ margin: "0 0 4px", fontSize: 14 }}>Cost by Agent ({short})</h3>
          {byAgent && byAgent.length > 0 ? byAgent.map((r) => (
            <div key={r.agentId} style={row}>
              <span style={badge}>{r.agentId.slice(0, 2).toUpperCase()}</span>
              <span style={{ flex: 1 }}>{r.agentId}<div style={muted}>{r.calls} calls</div></span>
              <span style={{ textAlign: "right" }}>{formatUsd(r.total)}<div style={muted}>{compactCount(r.inputTokens + r.outputTokens)} tokens</div></span>
            </div>
          )) : <div style={muted}>No agent costs recorded yet</div>}
        </div>
        <div style={card}>
          <h3 style={{ margin: "0 0 4px", fontSize: 14 }}>Cost by Model ({short})</h3>
          {byModel && byModel.length > 0 ? byModel.map((r) => (
            <div key={r.model} style={row}>
              <span style={badge}>{modelBadge(r.model)}</span>
              <span style={{ flex: 1 }}>{modelName(r.model)}<div style={muted}>{r.calls} calls</div></span>
              <span style={{ textAlign: "right" }}>{formatUsd(r.total)}<div style={muted}>{compactCount(r.inputTokens)} in / {compactCount(r.outputTokens)} out</div></span>
            </div>
          )) : <div style={muted}>No model costs recorded yet</div>}
        </div>
      </div>
      {calls.length > 0 ? (
        <div style={card}>
          <h3 style={{ margin: "0 0 4px", fontSize: 14 }}>Recent API Calls</h3>
          <table style={{ width: "100%", borderCollapse: "collapse", fontSize: 12 }}>
            <thead>
              <tr>{["Agent", "Model", "Source", "Input", "Output", "Cost", "Time"].map((h) => <th key={h} style={{ ...cell, ...muted }}>{h}</th>)}</tr>
            </thead>
            <tbody>
              {calls.slice(0, 10).map((c, i) => (
                <tr key={c._id ?? i}>
                  <td style={cell}>{c.agentId ?? ""}</td>
                  <td style={cell}>{tableModelName(c.model ?? "")}</td>
                  <td style={cell}>{costSources(c.source).table}</td>
                  <td style={cell}>{compactCount(c.inputTokens)}</td>
                  <td style={cell}>{compactCount(c.outputTokens)}</td>
                  <td style={cell}>{formatUsd(c.costUsd)}</td>
                  <td style={cell}>{relativeAge(c.timestamp)} ago</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      ) : (
        <div style={{ ...card, textAlign: "center" }}>
          <strong>No Cost Data Yet</strong>
          <div style={muted}>Cost data will appear here once agents start making API calls.</div>
        </div>
      )}
      <BudgetManager />
    </div>
  );
}
