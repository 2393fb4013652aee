import { hardShadow, palette } from "../../frame/design/palette";
import { Card, KeyValueStat, PatternAvatar, ProgressBar, Sparkline, StatusDot, Sticker } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import { onEnterOrSpace } from "../keys";
import { compositionSegments, countCaption, fleetMixSummary, scoreColour, weekNumber, type RoleCount, type RosterEntry } from "./model";

const mono = { fontFamily: palette.mono, fontWeight: 600, letterSpacing: 1.1 } as const;
const dotted = { textDecoration: `underline dotted ${palette.blue}`, textUnderlineOffset: 3 } as const;


const scoreText = (e: RosterEntry) => (e.runs ? `${e.score}%` : "—");

export function AgentOfTheWeekCard({ entry, t, now }: { entry: RosterEntry; t: ThemeTokens; now: Date }) {
  return (
    <Card t={t} style={{ boxShadow: hardShadow(palette.amber, 3, 3), border: `1px solid ${t.border}`, padding: "16px 18px" }}>
      <section aria-label="Agent of the week">
        <div style={{ ...mono, display: "flex", justifyContent: "space-between", fontSize: 10.5 }}>
          <span style={{ color: palette.coral }}>★ AGENT OF THE WEEK</span>
          <span data-testid="week" style={{ color: t.fgMuted }}>{`WK ${weekNumber(now)} · ${now.getFullYear()}`}</span>
        </div>
        <div style={{ display: "flex", gap: 18, alignItems: "center", margin: "14px 0" }}>
          <PatternAvatar id={entry.id} c={entry.colour} letter={entry.letter} size={108} t={t} />
          <div style={{ minWidth: 0 }}>
            <Sticker bg={palette.amber} rotate={-2}>{`#1 · ${entry.spec.toUpperCase()}`}</Sticker>
            <div style={{ ...mono, fontSize: 10.5, color: t.fgMuted, marginTop: 8 }}>{entry.role.toUpperCase()}</div>
            <h2 style={{ fontSize: 32, letterSpacing: -1.2, margin: "2px 0 6px" }}>{entry.name}</h2>
            {entry.quote && <p style={{ fontStyle: "italic", color: t.fgSoft, margin: 0 }}>{`“${entry.quote}”`}</p>}
          </div>
        </div>
        <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 10 }}>
          <KeyValueStat k="RUNS · 30D" v={String(entry.runs)} kc={t.fgMuted} />
          <KeyValueStat k="AVG SCORE" v={scoreText(entry)} vc={entry.runs ? palette.green : t.fgMuted} kc={t.fgMuted} />
          <KeyValueStat k="COST" v={entry.cost} kc={t.fgMuted} />
          <KeyValueStat k="LAST RUN" v={entry.last} kc={t.fgMuted} />
        </div>
      </section>
    </Card>
  );
}

export function RosterEmptyCard({ t, onHireAgent }: { t: ThemeTokens; onHireAgent: () => void }) {
  return (
    <Card t={t} style={{ boxShadow: hardShadow(palette.lilac, 3, 3), border: `1px solid ${t.border}`, padding: "18px 20px" }}>
      <section aria-label="Roster empty">
        <Sticker bg={palette.lilac}>ROSTER EMPTY</Sticker>
        <h2 style={{ margin: "12px 0 6px" }}>No agents yet — hire your first one.</h2>
        <p style={{ color: t.fgSoft, margin: "0 0 14px" }}>
          Agents pick up tasks from the backlog, run them in your sandbox, and report back. Start with a Lead (orchestrator) and grow the fleet from there.
        </p>
        <button type="button" className="druvo-button" onClick={onHireAgent}>＋ Hire your first agent</button>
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
          Mostly engineering + quality, leaning <strong>build-heavy</strong>. Consider hiring a <span style={dotted}>researcher</span> next.
        </>
      );
    case "research-heavy":
      return (
        <>
          Research-heavy fleet. Consider hiring an <span style={dotted}>engineer</span> to ship what's been learned.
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

export function FleetCompositionCard({ t, entries, mix }: { t: ThemeTokens; entries: readonly RosterEntry[]; mix: readonly RoleCount[] }) {
  const segments = compositionSegments(mix);
  return (
    <Card t={t} style={{ border: `1px solid ${t.line}`, padding: "16px 18px" }}>
      <section aria-label="Fleet composition">
        <h3 style={{ margin: 0, fontSize: 17 }}>Fleet composition</h3>
        <div style={{ ...mono, fontSize: 10, color: t.fgMuted, margin: "2px 0 12px" }}>{`${countCaption(entries.length, "AGENT")} · ${countCaption(mix.length, "ROLE")}`}</div>
        <div data-testid="composition-bar" style={{ display: "flex", height: 14, borderRadius: 7, overflow: "hidden", border: `1px solid ${t.border}` }}>
          {segments.map((s) => (
            <span key={s.role} title={`${s.role} · ${s.count}`} data-colour={s.colour} style={{ width: `${(s.count / entries.length) * 100}%`, background: s.colour }} />
          ))}
        </div>
        <ul style={{ listStyle: "none", padding: 0, margin: "12px 0", display: "grid", gridTemplateColumns: "1fr 1fr", gap: "4px 12px", fontSize: 12.5 }}>
          {segments.map((s) => (
            <li key={s.role} style={{ display: "flex", alignItems: "center", gap: 6 }}>
              <span aria-hidden="true" style={{ width: 9, height: 9, borderRadius: 2, background: s.colour }} />
              <span>{s.role}</span>
              <span style={{ marginLeft: "auto", color: t.fgMuted }}>{s.count}</span>
            </li>
          ))}
        </ul>
        <p data-testid="mix-advice" style={{ margin: 0, fontSize: 13, color: t.fgSoft }}>
          <Advice mix={mix} />
        </p>
      </section>
    </Card>
  );
}

export function SuperagentNudgeBanner({ t, onOpen, onDismiss }: { t: ThemeTokens; onOpen: () => void; onDismiss: () => void }) {
  return (
    <div role="status" aria-label="Duvoviride nudge" style={{ display: "flex", alignItems: "center", gap: 10, padding: "10px 14px", borderRadius: 10, background: `${palette.violet}1A`, border: `1px solid ${palette.violet}55` }}>
      <span style={{ ...mono, background: palette.violet, color: palette.cream, borderRadius: 6, padding: "2px 6px" }}>✱</span>
      <span style={{ fontSize: 13 }}>
        <strong>Duvoviride is installed</strong> but no agents are using it.{" "}
        <span style={{ color: t.fgSoft }}>Pick a lead and switch it on for persistent memory + learned skills across runs.</span>
      </span>
      <button type="button" className="druvo-button" style={{ marginLeft: "auto" }} onClick={onOpen}>Open Agents →</button>
      <button type="button" aria-label="Dismiss" onClick={onDismiss} style={{ background: "none", border: "none", cursor: "pointer", fontSize: 16, color: t.fgSoft }}>×</button>
    </div>
  );
}

export function RosterAgentCard({ entry, t, rank, onOpen }: { entry: RosterEntry; t: ThemeTokens; rank: number; onOpen?: (id: string) => void }) {
  const open = onOpen ? () => onOpen(entry.id) : undefined;
  const sc = scoreColour(entry, t.fgMuted);
  return (
    <article
      aria-label={entry.name}
      role={open ? "button" : undefined}
      tabIndex={open ? 0 : undefined}
      onClick={open}
      onKeyDown={onEnterOrSpace(open)}
      style={{ position: "relative", border: `1px solid ${t.line}`, borderRadius: 12, boxShadow: hardShadow(t.line, 3, 3), padding: 14, background: t.bg, cursor: open ? "pointer" : "default", display: "flex", flexDirection: "column", gap: 10 }}
    >
      <span data-testid="rank" style={{ ...mono, position: "absolute", right: 12, top: 10, fontSize: 10.5, color: t.fgMuted }}>{`№${String(rank).padStart(2, "0")}`}</span>
      <div style={{ display: "flex", gap: 12, alignItems: "center" }}>
        <PatternAvatar id={entry.id} c={entry.colour} letter={entry.letter} size={56} t={t} />
        <div style={{ minWidth: 0 }}>
          <div style={{ display: "flex", alignItems: "center", gap: 6 }}>
            <strong style={{ fontSize: 15 }}>{entry.name}</strong>
            {entry.spec === "Lead" && <Sticker size={9} rotate={0}>LEAD</Sticker>}
          </div>
          <div style={{ ...mono, fontSize: 10, color: t.fgMuted }}>{entry.role.toUpperCase()}</div>
        </div>
      </div>
      {entry.quote && <p style={{ margin: 0, fontStyle: "italic", fontSize: 12.5, color: t.fgSoft }}>{`“${entry.quote}”`}</p>}
      <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 8 }}>
        <KeyValueStat k="RUNS" v={String(entry.runs)} kc={t.fgMuted} />
        <KeyValueStat k="SCORE" v={scoreText(entry)} vc={sc} kc={t.fgMuted} />
        <KeyValueStat k="COST" v={entry.cost} kc={t.fgMuted} />
        <KeyValueStat k="LAST" v={entry.last} kc={t.fgMuted} />
      </div>
      <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
        <Sparkline data={entry.trend} w={92} h={20} c={entry.colour} fill />
        <div style={{ flex: 1 }}><ProgressBar value={entry.runs ? entry.score / 100 : 0} c={sc} h={5} t={t} /></div>
        <StatusDot c={entry.online ? palette.green : palette.coral} t={t} />
      </div>
      {entry.tags.length > 0 && (
        <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
          {entry.tags.map((tag) => (
            <span key={tag} style={{ fontFamily: palette.mono, fontSize: 9.5, padding: "2px 6px", borderRadius: 6, background: `${palette.blue}1F`, color: palette.blue }}>{tag}</span>
          ))}
        </div>
      )}
    </article>
  );
}

const COLUMNS = "12px 1.6fr 70px 110px 120px 80px 90px";

export function RosterTable({ t, entries, onOpenAgent }: { t: ThemeTokens; entries: readonly RosterEntry[]; onOpenAgent?: (id: string) => void }) {
  const head = { ...mono, fontSize: 9.5, color: t.fgMuted } as const;
  const right = { textAlign: "right" } as const;
  return (
    <div role="table" aria-label="Roster" style={{ border: `1px solid ${t.line}`, borderRadius: 12, overflow: "hidden" }}>
      <div role="row" style={{ display: "grid", gridTemplateColumns: COLUMNS, gap: 10, padding: "8px 12px", borderBottom: `1px solid ${t.line}`, ...head }}>
        <span role="columnheader" aria-label="Status" />
        <span role="columnheader">Agent</span>
        <span role="columnheader" style={right}>Runs</span>
        <span role="columnheader">Avg score</span>
        <span role="columnheader">Trend</span>
        <span role="columnheader" style={right}>Cost</span>
        <span role="columnheader" style={right}>Last</span>
      </div>
      {entries.map((e, i) => {
        const open = onOpenAgent ? () => onOpenAgent(e.id) : undefined;
        const sc = scoreColour(e, t.fgMuted);
        return (
          <div
            key={`${e.id}-${i}`}
            role="row"
            aria-label={e.name}
            tabIndex={open ? 0 : undefined}
            onClick={open}
            onKeyDown={onEnterOrSpace(open)}
            style={{ display: "grid", gridTemplateColumns: COLUMNS, gap: 10, alignItems: "center", padding: "8px 12px", borderTop: i ? `1px solid ${t.lineSoft}` : "none", cursor: open ? "pointer" : "default", fontSize: 13 }}
          >
            <span role="cell"><StatusDot c={e.online ? palette.green : palette.coral} t={t} /></span>
            <span role="cell" style={{ display: "inline-flex", alignItems: "center", gap: 8 }}>
              <PatternAvatar id={e.id} c={e.colour} letter={e.letter} size={22} t={t} />
              <span>{e.name}</span>
              {e.spec === "Lead" && <Sticker size={9} rotate={0}>LEAD</Sticker>}
            </span>
            <span role="cell" style={right}>{e.runs}</span>
            <span role="cell" style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
              <span style={{ flex: 1 }}><ProgressBar value={e.runs ? e.score / 100 : 0} c={sc} h={4} t={t} /></span>
              <span style={{ color: sc, fontFamily: palette.mono, fontSize: 11 }}>{scoreText(e)}</span>
            </span>
            <span role="cell"><Sparkline data={e.trend} w={100} h={18} c={e.colour} fill /></span>
            <span role="cell" style={right}>{e.cost}</span>
            <span role="cell" style={{ ...right, fontFamily: palette.mono, fontSize: 11, color: t.fgSoft }}>{e.last}</span>
          </div>
        );
      })}
    </div>
  );
}

export type RosterView = "cards" | "roster";

export function RosterViewToggle({ view, setView, t }: { view: RosterView; setView: (v: RosterView) => void; t: ThemeTokens }) {
  const button = (v: RosterView, text: string) => (
    <button
      type="button"
      aria-pressed={view === v}
      onClick={() => setView(v)}
      style={{ ...mono, fontSize: 10, padding: "4px 10px", border: "none", cursor: "pointer", background: view === v ? t.bg : "transparent", color: t.fg }}
    >
      {text}
    </button>
  );
  return (
    <span role="group" aria-label="View" style={{ display: "inline-flex", border: `1px solid ${t.line}`, borderRadius: 8, overflow: "hidden", background: t.bgDeep }}>
      {button("cards", "◧ CARDS")}
      {button("roster", "☰ ROSTER")}
    </span>
  );
}
