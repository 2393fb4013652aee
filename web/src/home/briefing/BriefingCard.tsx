import { hardShadow, palette } from "../../frame/design/palette";
import { Card, DashedDivider, FootnoteMark, SquiggleUnderline, Sticker } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import { plural } from "../ages";
import { cardDate, greetingForHour, type NeedsItem } from "./model";
import type { DailyBriefing } from "./useDailyBriefing";
import "./briefing.css";

const dotted = { textDecoration: "underline dotted", textUnderlineOffset: 3 } as const;

function Sentence({ b, onNavigate }: { b: DailyBriefing; onNavigate: (tab: string) => void }) {
  const { figures, workspace, lastCompletionAge } = b;
  const live = figures.liveTask;
  if (live) {
    return (
      <p data-testid="briefing-sentence">
        <strong>{b.liveName}</strong> is working on <span style={dotted}>{live.title || "a task"}</span>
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
        <span style={dotted}>{workspace}</span> — no work in flight right now.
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
      <button type="button" onClick={() => onNavigate("agents")} style={{ background: "none", border: "none", padding: 0, cursor: "pointer", color: palette.coral, font: "inherit", fontWeight: 700 }}>
        Spin one up →
      </button>
    </p>
  );
}

function NeedRow({ t, item, onNavigate }: { t: ThemeTokens; item: NeedsItem; onNavigate: (tab: string) => void }) {
  return (
    <li>
      <button
        type="button"
        className="briefing-need"
        onClick={() => onNavigate(item.target)}
        style={{ display: "flex", width: "100%", alignItems: "center", gap: 10, padding: "8px 4px", background: "none", border: "none", borderTop: `1px solid ${t.lineSoft}`, cursor: "pointer", color: t.fg, textAlign: "left", font: "inherit" }}
      >
        <span style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgMuted }}>{item.number}</span>
        <span style={{ fontFamily: palette.mono, fontSize: 9.5, fontWeight: 700, letterSpacing: 1, padding: "2px 7px", borderRadius: 999, background: item.colour, color: t.dark ? palette.ink : palette.cream }}>{item.kind}</span>
        <span style={{ flex: 1, minWidth: 0 }}>
          <strong style={{ fontSize: 13.5 }}>{item.headline}</strong> <span style={{ color: t.fgSoft, fontSize: 12.5 }}>{item.sub}</span>
        </span>
        <span style={{ fontFamily: palette.mono, fontSize: 10.5, fontWeight: 700, letterSpacing: 1 }}>{item.action.toUpperCase()}</span>
      </button>
    </li>
  );
}

export function BriefingCard({ t, b, onNavigate }: { t: ThemeTokens; b: DailyBriefing; onNavigate: (tab: string) => void }) {
  const { figures } = b;
  return (
    <Card t={t} style={{ position: "relative", boxShadow: hardShadow(t.dark ? palette.creamOnInk : palette.ink, 3, 3), border: `1px solid ${t.border}`, padding: "18px 20px" }}>
      <section aria-label="Daily briefing">
        <Sticker bg={palette.yellow} rotate={4} style={{ position: "absolute", right: 14, top: -10 }}>YOUR BRIEFING</Sticker>
        <div style={{ display: "flex", alignItems: "center", gap: 8, fontFamily: palette.mono, fontSize: 10, fontWeight: 600, letterSpacing: 1.2, color: t.fgMuted }}>
          <span>DAILY BRIEFING</span>
          <span style={{ flex: 1, borderTop: `1px solid ${t.line}` }} />
          <span>{cardDate(b.date)}</span>
        </div>
        <h1 style={{ fontSize: 34, letterSpacing: -1.2, margin: "10px 0 6px" }}>
          {greetingForHour(b.date.getHours())}, <SquiggleUnderline c={palette.coral}>{b.name}</SquiggleUnderline>.
        </h1>
        <div style={{ fontSize: 15, lineHeight: 1.5, color: t.fgSoft }}>
          <Sentence b={b} onNavigate={onNavigate} />
        </div>
        <DashedDivider t={t} style={{ margin: "10px 0 4px" }}>{b.needs.length ? "What needs you right now" : "Everything's healthy"}</DashedDivider>
        {b.needs.length === 0 ? (
          <p style={{ color: t.fgSoft, fontSize: 13 }}>Nothing stuck, nothing waiting on you, no idle agents. Spin up a task or relax. ☕</p>
        ) : (
          <ul aria-label="What needs you" style={{ listStyle: "none", margin: 0, padding: 0 }}>
            {b.needs.map((item) => <NeedRow key={item.kind} t={t} item={item} onNavigate={onNavigate} />)}
          </ul>
        )}
        {figures.liveTask && (
          <p data-testid="briefing-footnote" style={{ margin: "10px 0 0", fontSize: 12, color: t.fgSoft }}>
            <span style={{ color: palette.coral }}>*</span>
            {` Started ${b.liveStarted} · ${figures.open} ${plural(figures.open, "task")} in flight · ${figures.inReview} in review.`}
          </p>
        )}
      </section>
    </Card>
  );
}
