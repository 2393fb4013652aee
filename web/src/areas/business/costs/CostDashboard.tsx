import { useState } from "react";
import { api, type CostEntry, type CostPeriod, useQuery } from "../../../frame/backend";
import { Button, relativeAge, Table, type TableColumn } from "../../../frame/design";
import { BudgetManager } from "./BudgetManager";
import { costPeriods, costSources, hostedBars, modelBadge, modelName, tableModelName, todayLine, windowStart } from "./costModel";
import { compactCount, formatUsd } from "./usageFormat";
import { useCliSync } from "./useCliSync";
import { Rows, Stat } from "./ui";

const n = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

type CallRow = CostEntry & { key: string };
const callColumns: TableColumn<CallRow>[] = [
  { key: "agent", header: "Agent", cell: (c) => c.agentId ?? "" },
  { key: "model", header: "Model", cell: (c) => tableModelName(c.model ?? "") },
  { key: "source", header: "Source", cell: (c) => costSources(c.source).table },
  { key: "input", header: "Input", cell: (c) => compactCount(c.inputTokens) },
  { key: "output", header: "Output", cell: (c) => compactCount(c.outputTokens) },
  { key: "cost", header: "Cost", cell: (c) => formatUsd(c.costUsd) },
  { key: "time", header: "Time", cell: (c) => `${relativeAge(c.timestamp)} ago` },
];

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
      <div className="costs-grid">
        <div className="costs-card costs-block" style={{ height: 40 }} />
        <div className="costs-cols-4">
          {[0, 1, 2, 3].map((i) => (
            <Rows key={i} count={1} height={80} />
          ))}
        </div>
      </div>
    );
  }
  const s = summary ?? {};
  const inference = n(hosted?.inferenceCostUSD);
  const sandbox = n(hosted?.sandboxCostUSD);
  const showHosted = hosted != null && (n(hosted.sandboxMinutes) > 0 || inference > 0 || sandbox > 0);
  const bars = byPeriod ? hostedBars(byPeriod.total, inference, sandbox) : null;
  const calls: CallRow[] = (byPeriod?.costs ?? []).slice(0, 10).map((c, i) => ({ ...c, key: c._id ?? String(i) }));

  return (
    <div className="costs-grid costs-dash">
      <div className="costs-dash-head">
        <div>
          <h2>Cost Dashboard</h2>
          <div className="costs-muted">
            Monitor API, Claude Code &amp; Codex usage
            {message && (
              <span role="status" className="costs-synced">
                {message}
              </span>
            )}
          </div>
        </div>
        <div className="costs-periods">
          {(Object.keys(costPeriods) as CostPeriod[]).map((p) => (
            <Button key={p} className="costs-toggle" aria-pressed={p === period} onClick={() => setPeriod(p)}>
              {costPeriods[p].name}
            </Button>
          ))}
        </div>
      </div>
      <div className="costs-cols-4">
        <Stat testId="cost-today" label="Today" value={formatUsd(n(s.daily))} line={todayLine(s.bySource)} highlight={period === "daily"} />
        <Stat testId="cost-week" label="This Week" value={formatUsd(n(s.weekly))} highlight={period === "weekly"} />
        <Stat testId="cost-month" label="This Month" value={formatUsd(n(s.monthly))} highlight={period === "monthly"} />
        <Stat
          testId="cost-all"
          label="All Time"
          value={formatUsd(allTime ? allTime.allTime : n(s.monthly))}
          line={`${byPeriod?.entryCount ?? 0} API calls ${name}`}
        />
      </div>
      {showHosted && (
        <div className="costs-grid costs-tight">
          <div className="costs-cols-2">
            <Stat
              label={`Druvo-hosted inference${hosted.period ? ` (${hosted.period})` : ""}`}
              value={formatUsd(inference)}
              line={`Sandbox minutes: ${n(hosted.sandboxMinutes).toLocaleString()}`}
            />
            <Stat label="Cloud Sandbox total" value={formatUsd(n(hosted.totalCostUSD))} line={`${n(hosted.taskCount)} tasks · inference + sandbox`} />
          </div>
          {bars && byPeriod && (
            <div className="costs-card costs-grid costs-hosted" data-testid="hosted-bars">
              {[
                { label: "BYO", parts: [{ w: bars.byo, part: "byo" }], amount: byPeriod.total },
                {
                  label: "Druvo",
                  parts: [
                    { w: bars.inference, part: "inference" },
                    { w: bars.sandbox, part: "sandbox" },
                  ],
                  amount: inference + sandbox,
                },
              ].map((b) => (
                <div key={b.label} className="costs-hosted-row">
                  <span className="costs-hosted-label">{b.label}</span>
                  <div className="costs-hosted-track">
                    {b.parts.map((p) => (
                      <div key={p.part} data-part={p.part} style={{ width: `${p.w * 100}%` }} />
                    ))}
                  </div>
                  <span className="costs-hosted-amount">{formatUsd(b.amount)}</span>
                </div>
              ))}
            </div>
          )}
        </div>
      )}
      {byPeriod && (
        <div className="costs-card">
          <h3 className="costs-spaced">{name} Breakdown</h3>
          <div className="costs-cols-3 costs-tight">
            <div>
              <div className="costs-muted">Total Spend</div>
              <strong>{formatUsd(byPeriod.total)}</strong>
            </div>
            <div>
              <div className="costs-muted">Input Tokens</div>
              <strong>{compactCount(byPeriod.totalInputTokens)}</strong>
            </div>
            <div>
              <div className="costs-muted">Output Tokens</div>
              <strong>{compactCount(byPeriod.totalOutputTokens)}</strong>
            </div>
          </div>
        </div>
      )}
      {bySource && bySource.length > 0 && (
        <div className="costs-card">
          <h3>Cost by Source ({short})</h3>
          {bySource.map((r) => {
            const src = costSources(r.source);
            return (
              <div key={r.source} className="costs-line costs-wide">
                <span className="costs-badge">{src.badge}</span>
                <span className="costs-flex1">{src.card}</span>
                <span className="costs-muted">
                  {compactCount(r.inputTokens)} input / {compactCount(r.outputTokens)} output
                </span>
                <span className="costs-muted">
                  {r.entries} {r.entries === 1 ? "entry" : "entries"}
                </span>
                <strong>{formatUsd(r.total)}</strong>
              </div>
            );
          })}
        </div>
      )}
      <div className="costs-cols-2">
        <div className="costs-card">
          <h3>Cost by Agent ({short})</h3>
          {byAgent && byAgent.length > 0 ? (
            byAgent.map((r) => (
              <div key={r.agentId} className="costs-line costs-wide">
                <span className="costs-badge">{r.agentId.slice(0, 2).toUpperCase()}</span>
                <span className="costs-flex1">
                  {r.agentId}
                  <div className="costs-muted">{r.calls} calls</div>
                </span>
                <span className="costs-end">
                  {formatUsd(r.total)}
                  <div className="costs-muted">{compactCount(r.inputTokens + r.outputTokens)} tokens</div>
                </span>
              </div>
            ))
          ) : (
            <div className="costs-muted">No agent costs recorded yet</div>
          )}
        </div>
        <div className="costs-card">
          <h3>Cost by Model ({short})</h3>
          {byModel && byModel.length > 0 ? (
            byModel.map((r) => (
              <div key={r.model} className="costs-line costs-wide">
                <span className="costs-badge">{modelBadge(r.model)}</span>
                <span className="costs-flex1">
                  {modelName(r.model)}
                  <div className="costs-muted">{r.calls} calls</div>
                </span>
                <span className="costs-end">
                  {formatUsd(r.total)}
                  <div className="costs-muted">
                    {compactCount(r.inputTokens)} in / {compactCount(r.outputTokens)} out
                  </div>
                </span>
              </div>
            ))
          ) : (
            <div className="costs-muted">No model costs recorded yet</div>
          )}
        </div>
      </div>
      {calls.length > 0 ? (
        <div className="costs-card">
          <h3>Recent API Calls</h3>
          <Table className="costs-table costs-small" columns={callColumns} rows={calls} rowKey={(c) => c.key} />
        </div>
      ) : (
        <div className="costs-card costs-nodata">
          <strong>No Cost Data Yet</strong>
          <div className="costs-muted">Cost data will appear here once agents start making API calls.</div>
        </div>
      )}
      <BudgetManager />
    </div>
  );
}
