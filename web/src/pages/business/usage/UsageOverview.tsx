import type { CSSProperties, ReactNode } from "react";
import { api, type DisplayMode, type TopAutomation, type TopSpender } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import { palette, themeVar } from "../../../frame/design";
import { formatSpend, formatUsd, initialOf, isLowBalance, monthSlashDay, pictureUrl, spendAndBurn, stackedBars, toCredits, usageWindows, type UsageWindow } from "./usageFormat";
import { Rows, Stat, card, linkButton, muted } from "./ui";

interface Props {
  window: UsageWindow;
  mode: DisplayMode;
  onLedger(): void;
  onTab(tab: "team" | "scheduled"): void;
  onAutomations(): void;
}

export function CreditBalanceCard({ onLedger }: { onLedger(): void }) {
  const balance = useQuery(api.credits.getMyBalance, {});
  if (!balance) return <div style={card} data-testid="credit-balance" />;
  const low = isLowBalance(balance.balance, balance.monthlyGrant);
  const tone = low ? palette.amber : palette.green;
  const reset = new Date(balance.resetAt).toLocaleDateString(undefined, { month: "short", day: "numeric" });
  return (
    <div style={{ ...card, borderColor: tone }} data-testid="credit-balance" data-low={low}>
      <div style={muted}>Balance</div>
      <div style={{ fontSize: 22, fontWeight: 800, color: tone }}>{balance.balance.toLocaleString()}</div>
      <div style={muted}>{balance.monthlyGrant.toLocaleString()} credits/mo · resets {reset}</div>
      <button type="button" style={linkButton} onClick={onLedger}>View ledger →</button>
    </div>
  );
}

export function SpendOverTimeChart({ rows, mode }: { rows: ReadonlyArray<{ date: string; threads: number; scheduled: number }>; mode: DisplayMode }) {
  const height = 120;
  const legend = (c: string, label: string) => (
    <span style={{ display: "inline-flex", alignItems: "center", gap: 4 }}><span style={{ width: 10, height: 10, background: c, display: "inline-block" }} />{label}</span>
  );
  return (
    <div style={card}>
      <div style={{ display: "flex", justifyContent: "space-between", marginBottom: 8 }}>
        <h3 style={{ margin: 0, fontSize: 14 }}>Spend over time</h3>
        <div style={{ display: "flex", gap: 10, ...muted }}>{legend(palette.blue, "Threads")}{legend(palette.violet, "Scheduled tasks")}</div>
      </div>
      {rows.length === 0 ? (
        <div style={muted}>No spend recorded in this window yet.</div>
      ) : (
        <div style={{ overflowX: "auto" }}>
          <div style={{ display: "flex", gap: 4, alignItems: "flex-end", minWidth: rows.length * 22 }}>
            {stackedBars(rows).map((b) => (
              <div key={b.date} style={{ width: 18, flex: "0 0 auto", textAlign: "center" }} title={`${b.date} · ${formatSpend(b.total, mode)}`} data-testid="spend-bar">
                <div style={{ height, display: "flex", flexDirection: "column-reverse" }}>
                  {b.threads > 0 && <div data-part="threads" style={{ height: b.threads * height, background: palette.blue }} />}
                  {b.scheduled > 0 && <div data-part="scheduled" style={{ height: b.scheduled * height, background: palette.violet }} />}
                </div>
                <div style={{ fontSize: 9, color: themeVar("fgMuted") }}>{monthSlashDay(b.date)}</div>
              </div>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}

const avatar: CSSProperties = { width: 26, height: 26, borderRadius: 13, display: "inline-flex", alignItems: "center", justifyContent: "center", background: themeVar("bgDeep"), fontWeight: 700, fontSize: 12, overflow: "hidden" };
const line: CSSProperties = { display: "flex", alignItems: "center", gap: 8, padding: "6px 0", borderTop: `1px solid ${themeVar("lineSoft")}` };

function Listing<T>({ title, sub, rows, empty, more, onMore, render }: { title: string; sub: string; rows: T[] | undefined; empty: string; more: string; onMore(): void; render(r: T): ReactNode }) {
  return (
    <div style={card}>
      <h3 style={{ margin: 0, fontSize: 14 }}>{title}</h3>
      <div style={{ ...muted, marginBottom: 6 }}>{sub}</div>
      {rows === undefined ? <div style={muted}>Loading…</div> : rows.length === 0 ? <div style={muted}>{empty}</div> : rows.slice(0, 5).map(render)}
      <button type="button" style={{ ...linkButton, marginTop: 8 }} onClick={onMore}>{more}</button>
    </div>
  );
}

export function TopUsersCard({ rows, mode, onMore }: { rows: TopSpender[] | undefined; mode: DisplayMode; onMore(): void }) {
  return (
    <Listing title="Top users" sub="Workspace members using the most credits" rows={rows} empty="No spend yet in this window." more="View all users →" onMore={onMore}
      render={(r) => {
        const pic = pictureUrl(r.avatar);
        return (
          <div key={r.key} style={line} data-testid="top-user">
            <span style={avatar}>{pic ? <img src={pic} alt="" width={26} height={26} /> : initialOf(r.label)}</span>
            <span style={{ flex: 1 }}>{r.label}<div style={muted}>{r.kind === "agent" ? "Agent" : "Member"} · {r.calls} calls</div></span>
            <strong>{formatSpend(r.total, mode)}</strong>
          </div>
        );
      }}
    />
  );
}

export function TopScheduledCard({ rows, mode, onMore, onOpen }: { rows: TopAutomation[] | undefined; mode: DisplayMode; onMore(): void; onOpen(): void }) {
  return (
    <Listing title="Top scheduled tasks" sub="Recurring missions ranked by spend" rows={rows} empty="No scheduled spend in this window." more="View all scheduled tasks →" onMore={onMore}
      render={(r) => (
        <button key={r.taskId} type="button" title="Open in Automations" onClick={onOpen} data-testid="top-scheduled"
          style={{ ...line, width: "100%", background: "none", border: "none", borderTop: line.borderTop, color: "inherit", font: "inherit", cursor: "pointer", textAlign: "left" }}>
          <span aria-hidden="true">⟳</span>
          <span style={{ flex: 1 }}>{r.title}<div style={muted}>{r.calls} calls</div></span>
          <strong>{formatSpend(r.total, mode)}</strong>
        </button>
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
    <div style={{ display: "grid", gap: 12 }}>
      <div style={{ display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 12 }}>
        <CreditBalanceCard onLedger={onLedger} />
        <Stat testId="total-spend" label="Total spend" value={formatSpend(total, mode)}
          line={mode === "credits" ? `${label} · ${formatUsd(total)} in $` : `${label} · or ${toCredits(total)} credits at 1¢`} />
        <Stat testId="burn" label="Burn" value={`${formatSpend(burn, mode)} / day`} line={`Average over ${label.toLowerCase()}`} />
      </div>
      <SpendOverTimeChart rows={split ?? []} mode={mode} />
      <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 12 }}>
        <TopUsersCard rows={users} mode={mode} onMore={() => onTab("team")} />
        <TopScheduledCard rows={scheduled} mode={mode} onMore={() => onTab("scheduled")} onOpen={onAutomations} />
      </div>
    </div>
  );
}
