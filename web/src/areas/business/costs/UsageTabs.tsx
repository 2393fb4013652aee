import { api, type Automation, type DisplayMode, useQuery } from "../../../frame/backend";
import { Button, Drawer, Loading, Table, type TableColumn } from "../../../frame/design";
import { compactCount, formatSpend, ledgerDelta, ledgerKindLabel, triggerLabel, usageWindows, type UsageWindow } from "./usageFormat";
import { Rows, Stat } from "./ui";

export function ActivityTab({ window, mode, onLedger }: { window: UsageWindow; mode: DisplayMode; onLedger(): void }) {
  const { days, label } = usageWindows[window];
  const daily = useQuery(api.costs.getDailyBreakdown, { days });
  if (daily === undefined) return <Rows count={5} />;
  if (daily.length === 0) return <div className="costs-muted">No activity in {label.toLowerCase()}.</div>;
  const rows = [...daily].sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
  return (
    <div className="costs-card">
      <Button kind="link" className="costs-link" onClick={onLedger}>
        View ledger →
      </Button>
      {rows.map((r) => (
        <div key={r.date} className="costs-row" data-testid="activity-row">
          <span className="costs-date">{r.date}</span>
          <span className="costs-flex1 costs-muted">
            {r.calls} calls · {compactCount(r.totalTokens)} tokens
          </span>
          <strong>{formatSpend(r.totalCost, mode)}</strong>
        </div>
      ))}
    </div>
  );
}

const automationColumns: TableColumn<Automation>[] = [
  {
    key: "name",
    header: "Automation",
    cell: (a) => (
      <>
        {a.name}
        {a.description ? <div className="costs-muted">{a.description}</div> : null}
      </>
    ),
  },
  { key: "trigger", header: "Trigger", cell: (a) => triggerLabel(a.trigger) },
  { key: "runs", header: "Runs", cell: (a) => a.runCount ?? 0 },
  { key: "last", header: "Last run", cell: (a) => (a.lastRunAt ? new Date(a.lastRunAt).toLocaleDateString() : "—") },
  { key: "status", header: "Status", cell: (a) => (a.enabled ? "Enabled" : "Paused") },
];

export function ScheduledTasksTab({ window, mode, onAutomations }: { window: UsageWindow; mode: DisplayMode; onAutomations(): void }) {
  const { days, label } = usageWindows[window];
  const automations = useQuery(api.automations.list, {});
  const spend = useQuery(api.costs.getTopAutomationsBySpend, { sinceDays: days, limit: 50 });
  if (automations === undefined) return <Rows count={4} />;
  const scheduled = (spend ?? []).reduce((s, r) => s + r.total, 0);
  const runs = automations.reduce((s, a) => s + (a.runCount ?? 0), 0);
  return (
    <div className="costs-grid">
      <div className="costs-cols-3">
        <Stat label="Automations" value={automations.length} line={`${automations.filter((a) => a.enabled).length} enabled`} />
        <Stat label="Scheduled spend" value={formatSpend(scheduled, mode)} line={label} />
        <Stat label="Total runs" value={runs} line="All-time" />
      </div>
      {automations.length === 0 ? (
        <div className="costs-muted">No automations configured yet.</div>
      ) : (
        <div className="costs-card">
          <Button kind="link" className="costs-link" onClick={onAutomations}>
            Manage in Automations →
          </Button>
          {/* Every row opens the automations page. */}
          {/* eslint-disable-next-line jsx-a11y/click-events-have-key-events, jsx-a11y/no-static-element-interactions -- the rows' click mirrors "Manage in Automations →" */}
          <div
            className="costs-clickable"
            onClick={(e) => {
              if ((e.target as Element).closest("tbody tr")) onAutomations();
            }}
          >
            <Table
              className="costs-table"
              columns={automationColumns}
              rows={automations}
              rowKey={(a) => a._id}
              rowAttributes={() => ({ "data-testid": "automation-row" })}
            />
          </div>
        </div>
      )}
    </div>
  );
}

export function CreditsLedgerDrawer({ onClose }: { onClose(): void }) {
  const entries = useQuery(api.credits.getLedger, { limit: 100 });
  return (
    <Drawer title="Credits ledger" onClose={onClose} className="costs-ledger">
      <div className="costs-muted">Last 100 grants + spend rows</div>
      {entries === undefined ? (
        <Loading className="costs-muted" />
      ) : entries.length === 0 ? (
        <div className="costs-muted">No ledger activity yet.</div>
      ) : (
        entries.map((e) => {
          const d = ledgerDelta(e.delta);
          return (
            <div key={e._id} className="costs-row" data-testid="ledger-row">
              <div className="costs-flex1">
                <div>{ledgerKindLabel(e.kind)}</div>
                <div className="costs-muted">
                  {e.source ? `${e.source} · ` : ""}
                  {new Date(e.createdAt).toLocaleString()}
                </div>
                {e.note && <div className="costs-muted">{e.note}</div>}
              </div>
              <strong className={d.debit ? "costs-debit" : "costs-credit"}>{d.text}</strong>
            </div>
          );
        })
      )}
    </Drawer>
  );
}
