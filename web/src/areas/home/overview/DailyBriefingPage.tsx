import { accentVar, DashedDivider, PulseDot } from "../../../frame/design";
import { handOverBrief, usePageNav } from "../../../frame/nav";
import { plural } from "../ages";
import { BriefingCard } from "./BriefingCard";
import { ActivityChartCard, ArtifactCard, MetricCard } from "./cards";
import { DispatchTable, RangeToggle } from "./DispatchTable";
import { LiveStreamPanel } from "./LiveStreamPanel";
import { statusClock, type Artifact } from "./model";
import { useDailyBriefing } from "./useDailyBriefing";
import "../home.css";
import "./overview.css";

const RANGES = ["7d", "30d", "All"];

/** The overview: the day's briefing, the live stream, the month's figures, recent briefs and the latest dispatches. */
export default function DailyBriefingPage() {
  const nav = usePageNav();
  const b = useDailyBriefing();
  const { figures, metrics: m } = b;
  const openBrief = (a: Artifact) => {
    if (a.id) handOverBrief(a.id);
    nav.navigate("briefs");
  };

  return (
    <div data-testid="page-overview" className="overview-page">
      <header className="home-caps overview-status">
        <span data-testid="status-clock">{statusClock(b.date)}</span>
        <span className="overview-inline">
          <PulseDot tone={figures.activeAgents > 0 ? "green" : "fg-muted"} />
          <span data-testid="status-agents">{`${figures.activeAgents} AGENT${figures.activeAgents === 1 ? "" : "S"} ACTIVE`}</span>
        </span>
        <span data-testid="status-counts">{`${figures.open} OPEN · ${figures.inReview} IN REVIEW · ${figures.stuck} STUCK`}</span>
        <span className="overview-live">LIVE</span>
      </header>

      <div className="overview-top">
        <BriefingCard b={b} onNavigate={nav.navigate} />
        <LiveStreamPanel lines={b.stream} liveTask={figures.liveTask} liveAgent={b.liveAgent} started={b.liveStarted} onOpenTask={nav.openTask} />
      </div>

      <div className="overview-figures">
        <ActivityChartCard
          accent={accentVar("coral")}
          eyebrow="ACTIVITY · LAST 30D"
          headline={`${figures.dailyCounts.reduce((s, n) => s + n, 0)} tasks dispatched`}
          bars={b.bars}
        />
        {m.monthly > 0 ? (
          <MetricCard
            accent={accentVar("green")}
            eyebrow="HOURS SAVED"
            value={m.hours}
            unit="h"
            sub={
              <>
                <span className="overview-good">{`≈ ${m.weeks} work-weeks`}</span> at your rate
              </>
            }
          />
        ) : (
          <MetricCard
            accent={accentVar("green")}
            eyebrow="HOURS SAVED"
            value="—"
            sub="No completed tasks billed yet — once agents start working, this fills in."
          />
        )}
        {m.monthly > 0 ? (
          <MetricCard
            accent={accentVar("blue")}
            eyebrow="VALUE RETURNED"
            value={m.valueK}
            unit="k"
            sub={
              <>
                vs cost of <strong>{m.spend}</strong> — ROI <span className="overview-good">{m.roi}</span>
              </>
            }
          />
        ) : (
          <MetricCard accent={accentVar("blue")} eyebrow="VALUE RETURNED" value="—" sub="No spend recorded this month — wire an Anthropic key to begin." />
        )}
        {m.total > 0 ? (
          <MetricCard
            accent={accentVar("amber")}
            eyebrow="THROUGHPUT"
            value={String(m.done)}
            unit="✓"
            sub={
              <>
                <span className="overview-good">{`${m.rate}%`}</span>
                {` completion rate · ${m.total} total`}
              </>
            }
          />
        ) : (
          <MetricCard accent={accentVar("amber")} eyebrow="THROUGHPUT" value="—" sub="Create your first task to start measuring throughput." />
        )}
      </div>

      {b.briefCount > 0 && (
        <>
          <DashedDivider>{`Recent artifacts · ${b.artifacts.length} of ${b.briefCount}`}</DashedDivider>
          <div className="overview-artifacts">
            {b.artifacts.map((a, i) => (
              <ArtifactCard
                key={a.id ?? i}
                kind={a.kind}
                title={a.title}
                meta={a.meta}
                accent={a.accent}
                stripeAngle={a.stripeAngle}
                onClick={() => openBrief(a)}
              />
            ))}
          </div>
        </>
      )}

      <div className="overview-dispatch-head">
        <div className="overview-grow">
          <DashedDivider>{b.taskCount ? `Dispatch · last ${b.rows.length} ${plural(b.rows.length, "task")}` : "Dispatch · no tasks yet"}</DashedDivider>
        </div>
        <RangeToggle options={RANGES} active="30d" />
      </div>
      {b.taskCount === 0 ? (
        <section aria-label="No tasks yet" className="overview-empty">
          <h3>No tasks yet</h3>
          <p>Create your first task or @mention Druvo in Slack to get started. The dispatch table will fill in as agents pick up work.</p>
        </section>
      ) : (
        <DispatchTable rows={b.rows} onRowClick={nav.openTask} />
      )}
    </div>
  );
}
