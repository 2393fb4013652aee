import { useMemo, useState } from "react";
import { api } from "../frame/backend/api";
import { useQuery } from "../frame/backend/hooks";
import { palette } from "../frame/design/palette";
import { PulseDot, Sticker } from "../frame/design";
import { useThemeTokens } from "../frame/design/theme";
import { usePageNav } from "../frame/nav/pageNav";
import {
  AgentOfTheWeekCard, FleetCompositionCard, RosterAgentCard, RosterEmptyCard, RosterTable, RosterViewToggle,
  SuperagentNudgeBanner, type RosterView,
} from "./roster/cards";
import { countCaption, rosterFigures } from "./roster/model";

const none: never[] = [];
const smallCaps = { fontFamily: palette.mono, fontSize: 10.5, fontWeight: 600, letterSpacing: 1.2 } as const;

/** The agents as a ranked roster: agent of the week, the fleet's make-up and every agent by activity. */
export default function CommandCenterPage() {
  const t = useThemeTokens();
  const nav = usePageNav();
  const agents = useQuery(api.agents.list, {}) ?? none;
  const tasks = useQuery(api.tasks.list, {}) ?? none;
  const superagentInstalled = useQuery(api.settings.getSuperagentConfig, {})?.enabled === true;
  const [view, setView] = useState<RosterView>("cards");
  const [nudgeHidden, setNudgeHidden] = useState(false);
  const { figures, now } = useMemo(() => {
    const at = Date.now();
    return { figures: rosterFigures(agents, tasks, at), now: new Date(at) };
  }, [agents, tasks]);
  const { sorted, top, online, total, leads, offline, mix } = figures;

  return (
    <div data-testid="page-agents" style={{ padding: "18px 22px 32px", display: "flex", flexDirection: "column", gap: 18, color: t.fg }}>
      <header style={{ ...smallCaps, display: "flex", alignItems: "center", gap: 14, flexWrap: "wrap", color: t.fgSoft }}>
        <span style={{ color: t.fg }}>COMMAND CENTER</span>
        <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
          <PulseDot c={online > 0 ? palette.green : palette.coral} />
          <span data-testid="roster-online">{`${online} / ${total} ONLINE`}</span>
        </span>
        <span data-testid="superagent-state">{`SUPERAGENT ${superagentInstalled ? "INSTALLED · IDLE" : "NOT INSTALLED"}`}</span>
        <span style={{ marginLeft: "auto", display: "inline-flex", alignItems: "center", gap: 12 }}>
          <RosterViewToggle view={view} setView={setView} t={t} />
          <button type="button" className="druvo-button" onClick={nav.hireAgent}>＋ Hire agent</button>
        </span>
      </header>

      <div style={{ display: "grid", gridTemplateColumns: top ? "3fr 2fr" : "1fr", gap: 18, alignItems: "start" }}>
        {top ? <AgentOfTheWeekCard entry={top} t={t} now={now} /> : <RosterEmptyCard t={t} onHireAgent={nav.hireAgent} />}
        {top && <FleetCompositionCard t={t} entries={sorted} mix={mix} />}
      </div>

      {superagentInstalled && total > 0 && !nudgeHidden && (
        <SuperagentNudgeBanner t={t} onOpen={() => nav.navigate("agents")} onDismiss={() => setNudgeHidden(true)} />
      )}

      {total > 0 && (
        <section aria-label="The roster" style={{ display: "flex", flexDirection: "column", gap: 12 }}>
          <div style={{ display: "flex", alignItems: "baseline", gap: 12 }}>
            <h2 style={{ margin: 0, fontSize: 22, letterSpacing: -0.6 }}>The roster</h2>
            <span data-testid="roster-caption" style={{ ...smallCaps, color: t.fgMuted }}>{`${countCaption(total, "AGENT")} · SORTED BY ACTIVITY`}</span>
            <span style={{ marginLeft: "auto", display: "inline-flex", gap: 8 }}>
              {leads > 0 && <Sticker bg={palette.lilac} rotate={0}>{countCaption(leads, "LEAD")}</Sticker>}
              {offline > 0 && <Sticker bg={palette.amber} rotate={0}>{`${offline} OFFLINE`}</Sticker>}
            </span>
          </div>
          {view === "cards" ? (
            <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(310px, 1fr))", gap: 14 }}>
              {sorted.map((e, i) => <RosterAgentCard key={`${e.id}-${i}`} entry={e} t={t} rank={i + 1} onOpen={nav.openAgent} />)}
            </div>
          ) : (
            <RosterTable t={t} entries={sorted} onOpenAgent={nav.openAgent} />
          )}
        </section>
      )}
    </div>
  );
}
