import { useCallback } from "react";
import { Button, DashedDivider, PulseDot, dataTone } from "../../../frame/design";
import { usePageNav } from "../../../frame/nav";
import { AgentFloorSchematic } from "./AgentFloorSchematic";
import { FleetAgentTile } from "./FleetAgentTile";
import { FleetStatTiles } from "./FleetStatTiles";
import { entryFlashes, loadColour, type FloorEntry } from "./model";
import { NeedsYouStrip } from "./NeedsYouStrip";
import { useFleetFloor } from "./useFleetFloor";
import "../home.css";
import "./swarm.css";

/** The agents as a live floor: the load, what waits for the user, the schematic, the figures and one tile per agent. */
export default function FleetFloorPage() {
  const nav = usePageNav();
  const { agents, needsYou, entries, counts, lead, ring, clock, tiles, flash } = useFleetFloor();
  const flashes = useCallback((entry: FloorEntry) => entryFlashes(entry, agents[entries.indexOf(entry)], flash), [agents, entries, flash]);
  const firstRun = entries.find((e) => e.working)?.working?.id;
  const openTile = (entry: FloorEntry) => (entry.id ? nav.openAgent(entry.id) : nav.navigate("agents"));

  return (
    <div data-testid="page-swarm" className="swarm-page">
      <header className="home-caps swarm-status">
        <h1 className="druvo-heading-as-text swarm-title">AGENT FLEET · QUARION</h1>
        <span className="swarm-inline">
          <PulseDot style={dataTone(loadColour(counts.load))} />
          <span data-testid="fleet-load">{`${Math.round(counts.load * 100)}% LOAD`}</span>
        </span>
        <span data-testid="fleet-active-idle">{`${counts.working} ACTIVE · ${counts.idle} IDLE`}</span>
        <span className="swarm-status-end">
          {firstRun && <span data-testid="fleet-run">{`RUN #${firstRun} ACTIVE`}</span>}
          <Button className="home-bare swarm-caps-link" onClick={() => nav.navigate("agents")}>
            OPEN AGENTS →
          </Button>
          <Button emphasis="solid" onClick={nav.hireAgent}>
            ＋ Hire agent
          </Button>
        </span>
      </header>

      {needsYou.length > 0 && <NeedsYouStrip items={needsYou} onNavigate={nav.navigate} onOpenTask={nav.openTask} />}

      <div className="swarm-top">
        <AgentFloorSchematic lead={lead} ring={ring} active={counts.working} idle={counts.idle} onOpenAgent={nav.openAgent} flashes={flashes} />
        <FleetStatTiles tiles={tiles} />
      </div>

      <div data-testid="executor-strip" className="swarm-executor">
        <span className="home-caps swarm-executor-mark">✱</span>
        <span className="swarm-executor-name">AI Intelligence</span>
        <span>
          {"Executor "}
          <span className="swarm-executor-state" data-alive={clock.executor.alive}>
            {clock.executor.alive ? "connected" : "offline"}
          </span>
          {` · ${clock.executor.client}`}
        </span>
        <span data-testid="executor-last">{clock.executor.lastPoll}</span>
        <Button className="home-bare swarm-caps-link swarm-executor-open" onClick={() => nav.navigate("devices")}>
          OPEN DEVICES →
        </Button>
      </div>

      <DashedDivider>{`The floor · ${counts.total} agents · ${counts.working} working`}</DashedDivider>

      {entries.length === 0 ? (
        <section aria-label="No agents yet" className="swarm-empty">
          <h2>No agents yet</h2>
          <p>Hire your first agent to light up the floor schematic and live tiles.</p>
          <span className="swarm-empty-actions">
            <Button emphasis="solid" onClick={nav.hireAgent}>
              ＋ Hire your first agent
            </Button>
            <Button className="home-bare" onClick={() => nav.navigate("agents")}>
              Open Agents →
            </Button>
          </span>
        </section>
      ) : (
        <div className="swarm-tiles">
          {entries.map((entry, i) => (
            <FleetAgentTile key={`${entry.id}-${i}`} entry={entry} onClick={() => openTile(entry)} />
          ))}
        </div>
      )}
    </div>
  );
}
