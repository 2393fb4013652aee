import type { ReactNode } from "react";
import { api, type DisplayMode, type TopAutomation, type TopSpender, useQuery } from "../../../frame/backend";
import { Button, Loading } from "../../../frame/design";
import {
  formatSpend,
  formatUsd,
  initialOf,
  isLowBalance,
  monthSlashDay,
  pictureUrl,
  spendAndBurn,
  stackedBars,
  toCredits,
  usageWindows,
  type UsageWindow,
} from "./usageFormat";
import { Rows, Stat } from "./ui";

interface Props {
  window: UsageWindow;
  mode: DisplayMode;
  onLedger(): void;
  onTab(tab: "team" | "scheduled"): void;
  onAutomations(): void;
}

export function CreditBalanceCard({ onLedger }: { onLedger(): void }) {
  const balance = useQuery(api.credits.getMyBalance, {});
  if (!balance) return <div className="costs-card" data-testid="credit-balance" />;
  const low = isLowBalance(balance.balance, balance.monthlyGrant);
  const reset = new Date(balance.resetAt).toLocaleDateString(undefined, { month: "short", day: "numeric" });
  return (
    <div className="costs-card costs-balance" data-testid="credit-balance" data-low={low}>
      <div className="costs-muted">Balance</div>
      <div className="costs-stat-value">{balance.balance.toLocaleString()}</div>
      <div className="costs-muted">
        {balance.monthlyGrant.toLocaleString()} credits/mo · resets {reset}
      </div>
      <Button kind="link" className="costs-link" onClick={onLedger}>
        View ledger →
      </Button>
    </div>
  );
}

export function SpendOverTimeChart({ rows, mode }: { rows: ReadonlyArray<{ date: string; threads: number; scheduled: number }>; mode: DisplayMode }) {
  const height = 120;
  const legend = (part: string, label: string) => (
    <span className="costs-key">
      <span data-part={part} />
      {label}
    </span>
  );
  return (
    <div className="costs-card">
      <div className="costs-chart-head">
        <h3 className="costs-flush">Spend over time</h3>
        <div className="costs-legend costs-muted">
          {legend("threads", "Threads")}
          {legend("scheduled", "Scheduled tasks")}
        </div>
      </div>
      {rows.length === 0 ? (
        <div className="costs-muted">No spend recorded in this window yet.</div>
      ) : (
        <div className="costs-scroll">
          <div className="costs-bars" style={{ minWidth: rows.length * 22 }}>
            {stackedBars(rows).map((b) => (
              <div key={b.date} className="costs-bar" title={`${b.date} · ${formatSpend(b.total, mode)}`} data-testid="spend-bar">
                <div className="costs-stack" style={{ height }}>
                  {b.threads > 0 && <div data-part="threads" style={{ height: b.threads * height }} />}
                  {b.scheduled > 0 && <div data-part="scheduled" style={{ height: b.scheduled * height }} />}
                </div>
                <div className="costs-day">{monthSlashDay(b.date)}</div>
              </div>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}

function Listing<T>({
  title,
  sub,
  rows,
  empty,
  more,
  onMore,
  render,
}: {
  title: string;
  sub: string;
  rows: T[] | undefined;
  empty: string;
  more: string;
  onMore(): void;
  render(r: T): ReactNode;
}) {
  return (
    <div className="costs-card">
      <h3 className="costs-flush">{title}</h3>
      <div className="costs-muted costs-sub">{sub}</div>
      {rows === undefined ? <Loading className="costs-muted" /> : rows.length === 0 ? <div className="costs-muted">{empty}</div> : rows.slice(0, 5).map(render)}
      <Button kind="link" className="costs-link costs-more" onClick={onMore}>
        {more}
      </Button>
    </div>
  );
}

export function TopUsersCard({ rows, mode, onMore }: { rows: TopSpender[] | undefined; mode: DisplayMode; onMore(): void }) {
  return (
    <Listing
      title="Top users"
      sub="Workspace members using the most credits"
      rows={rows}
      empty="No spend yet in this window."
      more="View all users →"
      onMore={onMore}
      render={(r) => {
        const pic = pictureUrl(r.avatar);
        return (
          <div key={r.key} className="costs-line" data-testid="top-user">
            <span className="costs-avatar">{pic ? <img src={pic} alt="" width={26} height={26} /> : initialOf(r.label)}</span>
            <span className="costs-flex1">
              {r.label}
              <div className="costs-muted">
                {r.kind === "agent" ? "Agent" : "Member"} · {r.calls} calls
              </div>
            </span>
            <strong>{formatSpend(r.total, mode)}</strong>
          </div>
        );
      }}
    />
  );
}

export function TopScheduledCard({ rows, mode, onMore, onOpen }: { rows: TopAutomation[] | undefined; mode: DisplayMode; onMore(): void; onOpen(): void }) {
  return (
    <Listing
      title="Top scheduled tasks"
      sub="Recurring missions ranked by spend"
      rows={rows}
      empty="No scheduled spend in this window."
      more="View all scheduled tasks →"
      onMore={onMore}
      render={(r) => (
        <Button key={r.taskId} className="costs-row-button" title="Open in Automations" onClick={onOpen} data-testid="top-scheduled">
          <span aria-hidden="true">⟳</span>
          <span className="costs-flex1">
            {r.title}
            <div className="costs-muted">{r.calls} calls</div>
          </span>
          <strong>{formatSpend(r.total, mode)}</strong>
        </Button>
      )}
    />
  );
}

export function UsageOverview({ window, mode, onLedger, onTab, onAutomations }: Props) {
  const { days, label } = usageWindows[window];
  const summary = useQuery(api.costs.getSummary, {});
  const daily = useQuery(api.costs.getDailyBreakdown, { days });
  const split = useQuery(api.costs.getDailyByTaskSource, { sinceDays: days });
  const users = useQuery(api.costs.getTopUsersBySpend, { sinceDays: days, limit: 5 });
  const scheduled = useQuery(api.costs.getTopAutomationsBySpend, { sinceDays: days, limit: 5 });
  if (summary === undefined) return <Rows count={3} height={90} />;
  const { total, burn } = spendAndBurn(daily, window);
  return (
    <div className="costs-grid">
      <div className="costs-cols-3">
        <CreditBalanceCard onLedger={onLedger} />
        <Stat
          testId="total-spend"
          label="Total spend"
          value={formatSpend(total, mode)}
          line={mode === "credits" ? `${label} · ${formatUsd(total)} in $` : `${label} · or ${toCredits(total)} credits at 1¢`}
        />
        <Stat testId="burn" label="Burn" value={`${formatSpend(burn, mode)} / day`} line={`Average over ${label.toLowerCase()}`} />
      </div>
      <SpendOverTimeChart rows={split ?? []} mode={mode} />
      <div className="costs-cols-2">
        <TopUsersCard rows={users} mode={mode} onMore={() => onTab("team")} />
        <TopScheduledCard rows={scheduled} mode={mode} onMore={() => onTab("scheduled")} onOpen={onAutomations} />
      </div>
    </div>
  );
}
