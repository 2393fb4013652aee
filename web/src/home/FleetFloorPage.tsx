import { useCallback } from "react";
import { palette } from "../frame/design/palette";
import { DashedDivider, PulseDot } from "../frame/design";
import { useThemeTokens } from "../frame/design/theme";
import { usePageNav } from "../frame/nav/pageNav";
import { AgentFloorSchematic } from "./fleet/AgentFloorSchematic";
import { FleetAgentTile } from "./fleet/FleetAgentTile";
import { FleetStatTiles } from "./fleet/FleetStatTiles";
import { entryFlashes, loadColour, type FloorEntry } from "./fleet/model";
import { NeedsYouStrip } from "./fleet/NeedsYouStrip";
import { useFleetFloor } from "./fleet/useFleetFloor";

const smallCaps = { fontFamily: palette.mono, fontSize: 10.5, fontWeight: 600, letterSpacing: 1.2 } as const;

/** The agents as a live floor: the load, what waits for the user, the schematic, the figures and one tile per agent. */
export default function FleetFloorPage() {
  const t = useThemeTokens();
  const nav = usePageNav();
  const { agents, needsYou, entries, counts, lead, ring, clock, tiles, flash } = useFleetFloor();
  const flashes = useCallback(
    (entry: FloorEntry) => entryFlashes(entry, agents[entries.indexOf(entry)], flash),
    [agents, entries, flash],
  );
  const firstRun = entries.find((e) => e.working)?.working?.id;
  const link = { background: "none", border: "none", cursor: "pointer", color: t.fg, font: "inherit", padding: 0 } as const;
  const openTile = (entry: FloorEntry) => (entry.id ? nav.openAgent(entry.id) : nav.navigate("agents"));

  return (
    <div data-testid="page-swarm" style={{ padding: "18px 22px 32px", display: "flex", flexDirection: "column", gap: 16, color: t.fg }}>
      <header style={{ ...smallCaps, display: "flex", alignItems: "center", gap: 14, flexWrap: "wrap", color: t.fgSoft }}>
        <span style={{ color: t.fg }}>AGENT FLEET · QUARION</span>
        <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
          <PulseDot c={loadColour(counts.load)} />
          <span data-testid="fleet-load">{`${Math.round(counts.load * 100)}% LOAD`}</span>
        </span>
        <span data-testid="fleet-active-idle">{`${counts.working} ACTIVE · ${counts.idle} IDLE`}</span>
        <span style={{ marginLeft: "auto", display: "inline-flex", alignItems: "center", gap: 14 }}>
          {firstRun && <span data-testid="fleet-run">{`RUN #${firstRun} ACTIVE`}</span>}
          <button type="button" style={{ ...link, ...smallCaps }} onClick={() => nav.navigate("agents")}>OPEN AGENTS →</button>
          <button type="button" className="druvo-button" onClick={nav.hireAgent}>＋ Hire agent</button>
        </span>
      </header>

      {needsYou.length > 0 && <NeedsYouStrip t={t} items={needsYou} onNavigate={nav.navigate} onOpenTask={nav.openTask} />}

      <div style={{ display: "grid", gridTemplateColumns: "3fr 2fr", gap: 16, alignItems: "start" }}>
        <AgentFloorSchematic t={t} lead={lead} ring={ring} active={counts.working} idle={counts.idle} onOpenAgent={nav.openAgent} flashes={flashes} />
        <FleetStatTiles t={t} tiles={tiles} />
      </div>

      <div data-testid="executor-strip" style={{ display: "flex", alignItems: "center", gap: 10, padding: "8px 12px", border: `1px solid ${t.line}`, borderRadius: 10, fontSize: 12.5, color: t.fgSoft }}>
        <span style={{ ...smallCaps, background: palette.violet, color: palette.cream, borderRadius: 6, padding: "2px 6px" }}>✱</span>
        <span style={{ color: t.fg, fontWeight: 600 }}>AI Intelligence</span>
        <span>
          {"Executor "}
          <span style={{ color: clock.executor.alive ? palette.green : palette.coral, fontWeight: 600 }}>{clock.executor.alive ? "connected" : "offline"}</span>
          {` · ${clock.executor.client}`}
        </span>
        <span data-testid="executor-last">{clock.executor.lastPoll}</span>
        <button type="button" style={{ ...link, ...smallCaps, marginLeft: "auto" }} onClick={() => nav.navigate("devices")}>OPEN DEVICES →</button>
      </div>

      <DashedDivider t={t}>{`The floor · ${counts.total} agents · ${counts.working} working`}</DashedDivider>

      {entries.length === 0 ? (
        <section aria-label="No agents yet" style={{ border: `1px dashed ${t.border}`, borderRadius: 12, padding: 24, textAlign: "center" }}>
          <h2 style={{ margin: "0 0 6px", fontSize: 18 }}>No agents yet</h2>
          <p style={{ margin: "0 0 14px", color: t.fgSoft }}>Hire your first agent to light up the floor schematic and live tiles.</p>
          <span style={{ display: "inline-flex", gap: 12 }}>
            <button type="button" className="druvo-button" onClick={nav.hireAgent}>＋ Hire your first agent</button>
            <button type="button" style={link} onClick={() => nav.navigate("agents")}>Open Agents →</button>
          </span>
        </section>
      ) : (
        <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(310px, 1fr))", gap: 14 }}>
          {entries.map((entry, i) => (
            <FleetAgentTile key={`${entry.id}-${i}`} entry={entry} t={t} onClick={() => openTile(entry)} />
          ))}
        </div>
      )}
    </div>
  );
}
