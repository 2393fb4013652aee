import { palette } from "../frame/design/palette";
import { DashedDivider, PulseDot } from "../frame/design";
import { useThemeTokens } from "../frame/design/theme";
import { handOverBrief } from "../frame/nav/handOver";
import { usePageNav } from "../frame/nav/pageNav";
import { plural } from "./ages";
import { BriefingCard } from "./briefing/BriefingCard";
import { ActivityChartCard, ArtifactCard, MetricCard } from "./briefing/cards";
import { DispatchTable, RangeToggle } from "./briefing/DispatchTable";
import { LiveStreamPanel } from "./briefing/LiveStreamPanel";
import { statusClock, type Artifact } from "./briefing/model";
import { useDailyBriefing } from "./briefing/useDailyBriefing";

const smallCaps = { fontFamily: palette.mono, fontSize: 10.5, fontWeight: 600, letterSpacing: 1.2 } as const;
const RANGES = ["7d", "30d", "All"];

/** The overview: the day's briefing, the live stream, the month's figures, recent briefs and the latest dispatches. */
export default function DailyBriefingPage() {
  const t = useThemeTokens();
  const nav = usePageNav();
  const b = useDailyBriefing();
  const { figures, metrics: m } = b;
  const openBrief = (a: Artifact) => {
    if (a.id) handOverBrief(a.id);
    nav.navigate("briefs");
  };
  const green = { color: palette.green, fontWeight: 700 } as const;

  return (
    <div data-testid="page-overview" style={{ padding: "18px 22px 32px", display: "flex", flexDirection: "column", gap: 18, color: t.fg }}>
      <header style={{ ...smallCaps, display: "flex", alignItems: "center", gap: 14, flexWrap: "wrap", color: t.fgSoft }}>
        <span data-testid="status-clock">{statusClock(b.date)}</span>
        <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
          <PulseDot c={figures.activeAgents > 0 ? palette.green : t.fgMuted} />
          <span data-testid="status-agents">{`${figures.activeAgents} AGENT${figures.activeAgents === 1 ? "" : "S"} ACTIVE`}</span>
        </span>
        <span data-testid="status-counts">{`${figures.open} OPEN · ${figures.inReview} IN REVIEW · ${figures.stuck} STUCK`}</span>
        <span style={{ marginLeft: "auto", color: palette.coral }}>LIVE</span>
      </header>

      <div style={{ display: "grid", gridTemplateColumns: "1.55fr 1fr", gap: 18, alignItems: "start" }}>
        <BriefingCard t={t} b={b} onNavigate={nav.navigate} />
        <LiveStreamPanel t={t} dark={t.dark} lines={b.stream} liveTask={figures.liveTask} liveAgent={b.liveAgent} started={b.liveStarted} onOpenTask={nav.openTask} />
      </div>

      <div style={{ display: "grid", gridTemplateColumns: "1.3fr 1fr 1fr 1fr", gap: 14 }}>
        <ActivityChartCard t={t} accent={palette.coral} eyebrow="ACTIVITY · LAST 30D" headline={`${figures.dailyCounts.reduce((s, n) => s + n, 0)} tasks dispatched`} bars={b.bars} />
        {m.monthly > 0 ? (
          <MetricCard t={t} accent={palette.green} eyebrow="HOURS SAVED" value={m.hours} unit="h" sub={<><span style={green}>{`≈ ${m.weeks} work-weeks`}</span> at your rate</>} />
        ) : (
          <MetricCard t={t} accent={palette.green} eyebrow="HOURS SAVED" value="—" sub="No completed tasks billed yet — once agents start working, this fills in." />
        )}
        {m.monthly > 0 ? (
          <MetricCard t={t} accent={palette.blue} eyebrow="VALUE RETURNED" value={m.valueK} unit="k" sub={<>vs cost of <strong>{m.spend}</strong> — ROI <span style={green}>{m.roi}</span></>} />
        ) : (
          <MetricCard t={t} accent={palette.blue} eyebrow="VALUE RETURNED" value="—" sub="No spend recorded this month — wire an Anthropic key to begin." />
        )}
        {m.total > 0 ? (
          <MetricCard t={t} accent={palette.amber} eyebrow="THROUGHPUT" value={String(m.done)} unit="✓" sub={<><span style={green}>{`${m.rate}%`}</span>{` completion rate · ${m.total} total`}</>} />
        ) : (
          <MetricCard t={t} accent={palette.amber} eyebrow="THROUGHPUT" value="—" sub="Create your first task to start measuring throughput." />
        )}
      </div>

      {b.briefCount > 0 && (
        <>
          <DashedDivider t={t}>{`Recent artifacts · ${b.artifacts.length} of ${b.briefCount}`}</DashedDivider>
          <div style={{ display: "grid", gridTemplateColumns: "repeat(3, minmax(0, 1fr))", gap: 14 }}>
            {b.artifacts.map((a, i) => (
              <ArtifactCard key={a.id ?? i} t={t} kind={a.kind} title={a.title} meta={a.meta} accent={a.accent} stripeAngle={a.stripeAngle} onClick={() => openBrief(a)} />
            ))}
          </div>
        </>
      )}

      <div style={{ display: "flex", alignItems: "center", gap: 12 }}>
        <DashedDivider t={t} style={{ flex: 1 }}>{b.taskCount ? `Dispatch · last ${b.rows.length} ${plural(b.rows.length, "task")}` : "Dispatch · no tasks yet"}</DashedDivider>
        <RangeToggle options={RANGES} active="30d" />
      </div>
      {b.taskCount === 0 ? (
        <section aria-label="No tasks yet" style={{ border: `1px dashed ${t.border}`, borderRadius: 12, padding: 20 }}>
          <h3 style={{ margin: "0 0 6px" }}>No tasks yet</h3>
          <p style={{ margin: 0, color: t.fgSoft }}>Create your first task or @mention Druvo in Slack to get started. The dispatch table will fill in as agents pick up work.</p>
        </section>
      ) : (
        <DispatchTable t={t} rows={b.rows} onRowClick={nav.openTask} />
      )}
    </div>
  );
}
