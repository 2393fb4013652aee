import type { CSSProperties } from "react";
import {
  accentVar,
  asTextColor,
  Button,
  Card,
  KeyValueStat,
  PatternAvatar,
  ProgressBar,
  Sparkline,
  StatusDot,
  Sticker,
  themeVar,
  dataTone,
} from "../../../frame/design";
import { onEnterOrSpace } from "../keys";
import { compositionSegments, countCaption, fleetMixSummary, scoreColour, weekNumber, type RoleCount, type RosterEntry } from "./model";
import "./agents.css";

const muted = themeVar("fgMuted");
const cardBorder = { border: `1px solid ${themeVar("border")}` } as const;
const onlineColour = (online: boolean) => (online ? accentVar("green") : accentVar("coral"));
const scoreText = (e: RosterEntry) => (e.runs ? `${e.score}%` : "—");

export function AgentOfTheWeekCard({ entry, now }: { entry: RosterEntry; now: Date }) {
  return (
    <Card tone="amber" padding="16px 18px" style={cardBorder}>
      <section aria-label="Agent of the week">
        <div className="agents-mono agents-week-head">
          <span className="agents-coral">★ AGENT OF THE WEEK</span>
          <span data-testid="week" className="agents-muted">{`WK ${weekNumber(now)} · ${now.getFullYear()}`}</span>
        </div>
        <div className="agents-week-body">
          <PatternAvatar id={entry.id} c={entry.colour} letter={entry.letter} size={108} />
          <div className="agents-shrink">
            <Sticker tone="amber" rotate={-2}>{`#1 · ${entry.spec.toUpperCase()}`}</Sticker>
            <div className="agents-mono agents-muted agents-week-role">{entry.role.toUpperCase()}</div>
            <h2 className="agents-week-name">{entry.name}</h2>
            {entry.quote && <p className="agents-quote">{`“${entry.quote}”`}</p>}
          </div>
        </div>
        <div className="agents-stats">
          <KeyValueStat k="RUNS · 30D" v={String(entry.runs)} keyTone="fg-muted" />
          <KeyValueStat k="AVG SCORE" v={scoreText(entry)} tone={entry.runs ? "green-text" : "fg-muted"} keyTone="fg-muted" />
          <KeyValueStat k="COST" v={entry.cost} keyTone="fg-muted" />
          <KeyValueStat k="LAST RUN" v={entry.last} keyTone="fg-muted" />
        </div>
      </section>
    </Card>
  );
}

export function RosterEmptyCard({ onHireAgent }: { onHireAgent: () => void }) {
  return (
    <Card tone="lilac" padding="18px 20px" style={cardBorder}>
      <section aria-label="Roster empty">
        <Sticker tone="lilac">ROSTER EMPTY</Sticker>
        <h2 className="agents-empty-title">No agents yet — hire your first one.</h2>
        <p className="agents-empty-text">
          Agents pick up tasks from the backlog, run them in your sandbox, and report back. Start with a Lead (orchestrator) and grow the fleet from there.
        </p>
        <Button emphasis="solid" onClick={onHireAgent}>
          ＋ Hire your first agent
        </Button>
      </section>
    </Card>
  );
}

function Advice({ mix }: { mix: readonly RoleCount[] }) {
  const advice = fleetMixSummary(mix);
  switch (advice.kind) {
    case "empty":
      return <>No agents on the roster yet.</>;
    case "build-heavy":
      return (
        <>
          Mostly engineering + quality, leaning <strong>build-heavy</strong>. Consider hiring a <span className="agents-dotted">researcher</span> next.
        </>
      );
    case "research-heavy":
      return (
        <>
          Research-heavy fleet. Consider hiring an <span className="agents-dotted">engineer</span> to ship what's been learned.
        </>
      );
    default:
      return (
        <>
          Balanced fleet across <strong>{advice.roles}</strong> roles.
        </>
      );
  }
}

export function FleetCompositionCard({ entries, mix }: { entries: readonly RosterEntry[]; mix: readonly RoleCount[] }) {
  const segments = compositionSegments(mix);
  return (
    <Card padding="16px 18px">
      <section aria-label="Fleet composition">
        <h3 className="agents-mix-title">Fleet composition</h3>
        <div className="agents-mono agents-muted agents-mix-caption">{`${countCaption(entries.length, "AGENT")} · ${countCaption(mix.length, "ROLE")}`}</div>
        <div data-testid="composition-bar" className="agents-mix-bar">
          {segments.map((s) => (
            <span
              key={s.role}
              title={`${s.role} · ${s.count}`}
              data-colour={s.colour}
              style={{ width: `${(s.count / entries.length) * 100}%`, "--tone": s.colour } as CSSProperties}
            />
          ))}
        </div>
        <ul className="agents-mix-list">
          {segments.map((s) => (
            <li key={s.role}>
              <span aria-hidden="true" className="agents-mix-swatch" style={{ "--tone": s.colour } as CSSProperties} />
              <span>{s.role}</span>
              <span className="agents-mix-count">{s.count}</span>
            </li>
          ))}
        </ul>
        <p data-testid="mix-advice" className="agents-mix-advice">
          <Advice mix={mix} />
        </p>
      </section>
    </Card>
  );
}

export function SuperagentNudgeBanner({ onOpen, onDismiss }: { onOpen: () => void; onDismiss: () => void }) {
  return (
    <div role="status" aria-label="Duvoviride nudge" className="agents-nudge">
      <span className="agents-mono agents-nudge-mark">✱</span>
      <span className="agents-nudge-text">
        <strong>Duvoviride is installed</strong> but no agents are using it.{" "}
        <span className="agents-soft">Pick a lead and switch it on for persistent memory + learned skills across runs.</span>
      </span>
      <Button emphasis="solid" className="agents-push" onClick={onOpen}>
        Open Agents →
      </Button>
      <Button className="agents-dismiss" aria-label="Dismiss" onClick={onDismiss}>
        ×
      </Button>
    </div>
  );
}

export function RosterAgentCard({ entry, rank, onOpen }: { entry: RosterEntry; rank: number; onOpen?: (id: string) => void }) {
  const open = onOpen ? () => onOpen(entry.id) : undefined;
  const sc = scoreColour(entry, muted);
  return (
    // eslint-disable-next-line jsx-a11y/no-noninteractive-element-interactions -- with a click it is a button: its role, focus and Enter or Space come with it
    <article role={open ? "button" : undefined} tabIndex={open ? 0 : undefined} onClick={open} onKeyDown={onEnterOrSpace(open)} className="agents-card">
      <span data-testid="rank" className="agents-mono agents-muted agents-rank">{`№${String(rank).padStart(2, "0")}`}</span>
      <div className="agents-card-who">
        <PatternAvatar id={entry.id} c={entry.colour} letter={entry.letter} size={56} />
        <div className="agents-shrink">
          <div className="agents-card-name">
            <strong>{entry.name}</strong>
            {entry.spec === "Lead" && (
              <Sticker size={9} rotate={0}>
                LEAD
              </Sticker>
            )}
          </div>
          <div className="agents-mono agents-muted agents-card-role">{entry.role.toUpperCase()}</div>
        </div>
      </div>
      {entry.quote && <p className="agents-quote">{`“${entry.quote}”`}</p>}
      <div className="agents-stats">
        <KeyValueStat k="RUNS" v={String(entry.runs)} keyTone="fg-muted" />
        <KeyValueStat k="SCORE" v={scoreText(entry)} style={dataTone(asTextColor(sc))} keyTone="fg-muted" />
        <KeyValueStat k="COST" v={entry.cost} keyTone="fg-muted" />
        <KeyValueStat k="LAST" v={entry.last} keyTone="fg-muted" />
      </div>
      <div className="agents-card-trend">
        <Sparkline data={entry.trend} w={92} h={20} c={entry.colour} fill />
        <div className="agents-grow">
          <ProgressBar label="Score" value={entry.runs ? entry.score / 100 : 0} style={dataTone(sc)} h={5} />
        </div>
        <StatusDot style={dataTone(onlineColour(entry.online))} />
        <span className="druvo-visually-hidden">{entry.online ? "online" : "offline"}</span>
      </div>
      {entry.tags.length > 0 && (
        <div className="agents-tags">
          {entry.tags.map((tag) => (
            <span key={tag} className="agents-tag">
              {tag}
            </span>
          ))}
        </div>
      )}
    </article>
  );
}

function RosterRow({ entry: e, onOpen }: { entry: RosterEntry; onOpen?: (id: string) => void }) {
  const open = onOpen ? () => onOpen(e.id) : undefined;
  const sc = scoreColour(e, muted);
  return (
    <div role="row" aria-label={e.name} tabIndex={open ? 0 : undefined} onClick={open} onKeyDown={onEnterOrSpace(open)} className="agents-table-row">
      <span role="cell">
        <StatusDot style={dataTone(onlineColour(e.online))} />
      </span>
      <span role="cell" className="agents-cell-agent">
        <PatternAvatar id={e.id} c={e.colour} letter={e.letter} size={22} />
        <span>{e.name}</span>
        {e.spec === "Lead" && (
          <Sticker size={9} rotate={0}>
            LEAD
          </Sticker>
        )}
      </span>
      <span role="cell" className="agents-end">
        {e.runs}
      </span>
      <span role="cell" className="agents-inline">
        <span className="agents-grow">
          <ProgressBar label="Score" value={e.runs ? e.score / 100 : 0} style={dataTone(sc)} h={4} />
        </span>
        <span className="agents-table-score" style={{ "--roster-score": asTextColor(sc) } as CSSProperties}>
          {scoreText(e)}
        </span>
      </span>
      <span role="cell">
        <Sparkline data={e.trend} w={100} h={18} c={e.colour} fill />
      </span>
      <span role="cell" className="agents-end">
        {e.cost}
      </span>
      <span role="cell" className="agents-end agents-table-last">
        {e.last}
      </span>
    </div>
  );
}

export function RosterTable({ entries, onOpenAgent }: { entries: readonly RosterEntry[]; onOpenAgent?: (id: string) => void }) {
  return (
    <div role="table" aria-label="Roster" className="agents-table">
      <div role="row" className="agents-mono agents-table-head">
        <span role="columnheader" aria-label="Status" />
        <span role="columnheader">Agent</span>
        <span role="columnheader" className="agents-end">
          Runs
        </span>
        <span role="columnheader">Avg score</span>
        <span role="columnheader">Trend</span>
        <span role="columnheader" className="agents-end">
          Cost
        </span>
        <span role="columnheader" className="agents-end">
          Last
        </span>
      </div>
      {entries.map((e, i) => (
        <RosterRow key={`${e.id}-${i}`} entry={e} onOpen={onOpenAgent} />
      ))}
    </div>
  );
}

export type RosterView = "cards" | "roster";

export function RosterViewToggle({ view, setView }: { view: RosterView; setView: (v: RosterView) => void }) {
  const choice = (v: RosterView, text: string) => (
    <Button className="agents-view-choice" aria-pressed={view === v} onClick={() => setView(v)}>
      {text}
    </Button>
  );
  return (
    <span role="group" aria-label="View" className="agents-view">
      {choice("cards", "◧ CARDS")}
      {choice("roster", "☰ ROSTER")}
    </span>
  );
}
