import { useMemo, useState } from "react";
import { api, useQuery } from "../../../frame/backend";
import { Button, PulseDot, Sticker } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import {
  AgentOfTheWeekCard,
  FleetCompositionCard,
  RosterAgentCard,
  RosterEmptyCard,
  RosterTable,
  RosterViewToggle,
  SuperagentNudgeBanner,
  type RosterView,
} from "./cards";
import { countCaption, rosterFigures } from "./model";

const none: never[] = [];

/** The agents as a ranked roster: agent of the week, the fleet's make-up and every agent by activity. */
export default function CommandCenterPage() {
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
    <div data-testid="page-agents" className="agents-page">
      <header className="agents-caps agents-head">
        <h1 className="druvo-heading-as-text agents-head-title">COMMAND CENTER</h1>
        <span className="agents-inline">
          <PulseDot tone={online > 0 ? "green" : "coral"} />
          <span data-testid="roster-online">{`${online} / ${total} ONLINE`}</span>
        </span>
        <span data-testid="superagent-state">{`SUPERAGENT ${superagentInstalled ? "INSTALLED · IDLE" : "NOT INSTALLED"}`}</span>
        <span className="agents-actions">
          <RosterViewToggle view={view} setView={setView} />
          <Button emphasis="solid" onClick={nav.hireAgent}>
            ＋ Hire agent
          </Button>
        </span>
      </header>

      <div className="agents-top" data-empty={top ? undefined : ""}>
        {top ? <AgentOfTheWeekCard entry={top} now={now} /> : <RosterEmptyCard onHireAgent={nav.hireAgent} />}
        {top && <FleetCompositionCard entries={sorted} mix={mix} />}
      </div>

      {superagentInstalled && total > 0 && !nudgeHidden && (
        <SuperagentNudgeBanner onOpen={() => nav.navigate("agents")} onDismiss={() => setNudgeHidden(true)} />
      )}

      {total > 0 && (
        <section aria-label="The roster" className="agents-list">
          <div className="agents-list-head">
            <h2>The roster</h2>
            <span data-testid="roster-caption" className="agents-caps agents-muted">{`${countCaption(total, "AGENT")} · SORTED BY ACTIVITY`}</span>
            <span className="agents-stickers">
              {leads > 0 && (
                <Sticker tone="lilac" rotate={0}>
                  {countCaption(leads, "LEAD")}
                </Sticker>
              )}
              {offline > 0 && <Sticker tone="amber" rotate={0}>{`${offline} OFFLINE`}</Sticker>}
            </span>
          </div>
          {view === "cards" ? (
            <div className="agents-cards">
              {sorted.map((e, i) => (
                <RosterAgentCard key={`${e.id}-${i}`} entry={e} rank={i + 1} onOpen={nav.openAgent} />
              ))}
            </div>
          ) : (
            <RosterTable entries={sorted} onOpenAgent={nav.openAgent} />
          )}
        </section>
      )}
    </div>
  );
}
