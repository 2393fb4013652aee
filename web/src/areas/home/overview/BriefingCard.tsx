import type { CSSProperties } from "react";
import { Button, DashedDivider, FootnoteMark, SquiggleUnderline, Sticker, textOnAccent } from "../../../frame/design";
import { plural } from "../ages";
import { cardDate, greetingForHour, type NeedsItem } from "./model";
import type { DailyBriefing } from "./useDailyBriefing";
import "./overview.css";

function Sentence({ b, onNavigate }: { b: DailyBriefing; onNavigate: (tab: string) => void }) {
  const { figures, workspace, lastCompletionAge } = b;
  const live = figures.liveTask;
  if (live) {
    return (
      <p data-testid="briefing-sentence">
        <strong>{b.liveName}</strong> is working on <span className="overview-dotted">{live.title || "a task"}</span>
        <FootnoteMark /> in <strong>{workspace}</strong>
        {lastCompletionAge ? (
          <>
            {" — last completion "}
            <strong>{lastCompletionAge}</strong>.
          </>
        ) : (
          "."
        )}
      </p>
    );
  }
  if (figures.activeAgents > 0) {
    const n = figures.activeAgents;
    return (
      <p data-testid="briefing-sentence">
        <strong>{n}</strong>
        {` ${plural(n, "agent")} online in `}
        <span className="overview-dotted">{workspace}</span> — no work in flight right now.
        {lastCompletionAge && (
          <>
            {" Last completion "}
            <strong>{lastCompletionAge}</strong>.
          </>
        )}
      </p>
    );
  }
  return (
    <p data-testid="briefing-sentence">
      {`No agents are online in ${workspace}. `}
      <Button className="overview-spin-up" onClick={() => onNavigate("agents")}>
        Spin one up →
      </Button>
    </p>
  );
}

function NeedRow({ item, onNavigate }: { item: NeedsItem; onNavigate: (tab: string) => void }) {
  return (
    <li>
      <Button className="overview-need" onClick={() => onNavigate(item.target)}>
        <span className="overview-need-number">{item.number}</span>
        <span className="overview-need-kind" style={{ "--tone": item.colour, "--on-tone": textOnAccent(item.colour) } as CSSProperties}>
          {item.kind}
        </span>
        <span className="overview-need-text">
          <strong>{item.headline}</strong> <span className="overview-need-sub">{item.sub}</span>
        </span>
        <span className="overview-need-action">{item.action.toUpperCase()}</span>
      </Button>
    </li>
  );
}

export function BriefingCard({ b, onNavigate }: { b: DailyBriefing; onNavigate: (tab: string) => void }) {
  const { figures } = b;
  return (
    <div className="overview-card">
      <section aria-label="Daily briefing">
        <Sticker rotate={4} style={{ position: "absolute", right: 14, top: -10 }}>
          YOUR BRIEFING
        </Sticker>
        <div className="overview-card-eyebrow">
          <span>DAILY BRIEFING</span>
          <span className="overview-rule" />
          <span>{cardDate(b.date)}</span>
        </div>
        <h1 className="overview-greeting">
          {greetingForHour(b.date.getHours())}, <SquiggleUnderline>{b.name}</SquiggleUnderline>.
        </h1>
        <div className="overview-sentence">
          <Sentence b={b} onNavigate={onNavigate} />
        </div>
        <div className="overview-needs-divider">
          <DashedDivider>{b.needs.length ? "What needs you right now" : "Everything's healthy"}</DashedDivider>
        </div>
        {b.needs.length === 0 ? (
          <p className="overview-healthy">Nothing stuck, nothing waiting on you, no idle agents. Spin up a task or relax. ☕</p>
        ) : (
          <ul aria-label="What needs you" className="overview-needs">
            {b.needs.map((item) => (
              <NeedRow key={item.kind} item={item} onNavigate={onNavigate} />
            ))}
          </ul>
        )}
        {figures.liveTask && (
          <p data-testid="briefing-footnote" className="overview-footnote">
            <span className="overview-star">*</span>
            {` Started ${b.liveStarted} · ${figures.open} ${plural(figures.open, "task")} in flight · ${figures.inReview} in review.`}
          </p>
        )}
      </section>
    </div>
  );
}
