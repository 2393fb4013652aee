import { api, type DisplayMode } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { palette, themeVar } from "../../../frame/design";
import { compactCount, formatSpend, ledgerDelta, ledgerKindLabel, triggerLabel, usageWindows, type UsageWindow } from "./usageFormat";
import { Rows, Stat, card, linkButton, muted } from "./ui";

const rowLine = { display: "flex", gap: 10, alignItems: "center", padding: "8px 0", borderTop: `1px solid ${themeVar("lineSoft")}` } as const;

export function ActivityTab({ window, mode, onLedger }: { window: UsageWindow; mode: DisplayMode; onLedger(): void }) {
  const { days, label } = usageWindows[window];
  const daily = useQuery(api.costs.getDailyBreakdown, { days });
  if (daily === undefined) return <Rows count={5} />;
  if (daily.length === 0) return <div style={muted}>No activity in {label.toLowerCase()}.</div>;
  const rows = [...daily].sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
  return (
    <div style={card}>
      <button type="button" style={linkButton} onClick={onLedger}>View ledger →</button>
      {rows.map((r) => (
        <div key={r.date} style={rowLine} data-testid="activity-row">
          <span style={{ width: 100 }}>{r.date}</span>
          <span style={{ flex: 1, ...muted }}>{r.calls} calls · {compactCount(r.totalTokens)} tokens</span>
          <strong>{formatSpend(r.totalCost, mode)}</strong>
        </div>
      ))}
    </div>
  );
}

export function ScheduledTasksTab({ window, mode, onAutomations }: { window: UsageWindow; mode: DisplayMode; onAutomations(): void }) {
  const { days, label } = usageWindows[window];
  const automations = useQuery(api.automations.list, {});
  const spend = useQuery(api.costs.getTopAutomationsBySpend, { sinceDays: days, limit: 50 });
  if (automations === undefined) return <Rows count={4} />;
  const scheduled = (spend ?? []).reduce((s, r) => s + r.total, 0);
  const runs = automations.reduce((s, a) => s + (a.runCount ?? 0), 0);
  const cell = { padding: "6px 8px", textAlign: "left", borderTop: `1px solid ${themeVar("lineSoft")}` } as const;
  return (
    <div style={{ display: "grid", gap: 12 }}>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 12 }}>
        <Stat label="Automations" value={automations.length} line={`${automations.filter((a) => a.enabled).length} enabled`} />
        <Stat label="Scheduled spend" value={formatSpend(scheduled, mode)} line={label} />
        <Stat label="Total runs" value={runs} line="All-time" />
      </div>
      {automations.length === 0 ? (
        <div style={muted}>No automations configured yet.</div>
      ) : (
        <div style={card}>
          <button type="button" style={linkButton} onClick={onAutomations}>Manage in Automations →</button>
          <table style={{ width: "100%", borderCollapse: "collapse", fontSize: 13 }}>
            <thead><tr>{["Automation", "Trigger", "Runs", "Last run", "Status"].map((h) => <th key={h} style={{ ...cell, ...muted }}>{h}</th>)}</tr></thead>
            <tbody>
              {automations.map((a) => (
                <tr key={a._id} onClick={onAutomations} style={{ cursor: "pointer" }} data-testid="automation-row">
                  <td style={cell}>{a.name}{a.description ? <div style={muted}>{a.description}</div> : null}</td>
                  <td style={cell}>{triggerLabel(a.trigger)}</td>
                  <td style={cell}>{a.runCount ?? 0}</td>
                  <td style={cell}>{a.lastRunAt ? new Date(a.lastRunAt).toLocaleDateString() : "—"}</td>
                  <td style={cell}>{a.enabled ? "Enabled" : "Paused"}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}

export function CreditsLedgerDrawer({ onClose }: { onClose(): void }) {
  const entries = useQuery(api.credits.getLedger, { limit: 100 });
  return (
    <div style={{ position: "fixed", inset: 0, zIndex: 50, display: "flex" }}>
      <button type="button" aria-label="Close ledger" onClick={onClose} style={{ flex: 1, border: "none", background: themeVar("fg"), opacity: 0.35, cursor: "pointer" }} />
      <aside role="dialog" aria-label="Credits ledger" style={{ width: 420, background: themeVar("bg"), color: themeVar("fg"), padding: 18, overflowY: "auto", borderLeft: `1px solid ${themeVar("line")}` }}>
        <div style={{ display: "flex", justifyContent: "space-between" }}>
          <div>
            <h2 style={{ margin: 0, fontSize: 16 }}>Credits ledger</h2>
            <div style={muted}>Last 100 grants + spend rows</div>
          </div>
          <button type="button" aria-label="Close" onClick={onClose} style={{ ...linkButton, fontSize: 20, color: themeVar("fg") }}>×</button>
        </div>
        {entries === undefined ? <div style={muted}>Loading…</div> : entries.length === 0 ? <div style={muted}>No ledger activity yet.</div> : entries.map((e) => {
          const d = ledgerDelta(e.delta);
          return (
            <div key={e._id} style={rowLine} data-testid="ledger-row">
              <div style={{ flex: 1 }}>
                <div>{ledgerKindLabel(e.kind)}</div>
                <div style={muted}>{e.source ? `${e.source} · ` : ""}{new Date(e.createdAt).toLocaleString()}</div>
                {e.note && <div style={muted}>{e.note}</div>}
              </div>
              <strong style={{ color: d.debit ? palette.coral : palette.emerald }}>{d.text}</strong>
            </div>
          );
        })}
      </aside>
    </div>
  );
}
