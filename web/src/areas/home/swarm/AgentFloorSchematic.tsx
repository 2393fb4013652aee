import type { CSSProperties } from "react";
import { Button, PatternAvatar, PulseDot, Sticker } from "../../../frame/design";
import { ringLabel, ringPlace, type FloorEntry } from "./model";
import "./swarm.css";

const W = 720;
const H = 380;
const CX = 360;
const CY = 200;

/** The expanding amber square behind an avatar whose agent just changed. */
export function FleetFlashRing() {
  return <span data-testid="fleet-flash" aria-hidden="true" className="swarm-flash" />;
}

export interface AgentFloorSchematicProps {
  lead: FloorEntry | null;
  ring: readonly FloorEntry[];
  active: number;
  idle: number;
  onOpenAgent?: (id: string) => void;
  flashes: (entry: FloorEntry) => boolean;
}

const at = (x: number, y: number): CSSProperties => ({ left: `${(x / W) * 100}%`, top: `${(y / H) * 100}%` });

function grid() {
  const lines = [];
  for (let x = 0; x <= W; x += 40) lines.push(<line key={`v${x}`} className="swarm-grid" x1={x} y1={0} x2={x} y2={H} />);
  for (let y = 0; y <= H; y += 40) lines.push(<line key={`h${y}`} className="swarm-grid" x1={0} y1={y} x2={W} y2={y} />);
  return lines;
}

export function AgentFloorSchematic({ lead, ring, active, idle, onOpenAgent, flashes }: AgentFloorSchematicProps) {
  const places = ring.map((_, i) => ringPlace(i, ring.length));
  const clickable = onOpenAgent !== undefined;
  return (
    <section aria-label="Agent floor" className="swarm-floor">
      <div className="swarm-floor-head">
        <span>◉ AGENT FLOOR · LIVE</span>
        <span className="swarm-floor-counts">
          <PulseDot tone={active > 0 ? "amber" : "fg-muted"} />
          <span data-testid="floor-counts">{`${active} ACTIVE · ${idle} IDLE`}</span>
        </span>
      </div>
      <div className="swarm-floor-ground">
        <div className="swarm-floor-frame">
          <div className="swarm-floor-plan">
            <svg viewBox={`0 0 ${W} ${H}`} preserveAspectRatio="xMidYMid meet" width="100%" height="100%" aria-hidden="true">
              {grid()}
              {ring.map((e, i) => {
                const p = places[i]!;
                return e.working ? (
                  <g key={`l-${e.id}-${i}`} data-testid="ring-line" data-working="true">
                    <line className="swarm-ring-busy" x1={CX} y1={CY} x2={p.x} y2={p.y} />
                    <circle className="swarm-ring-dot swarm-dot-blink" cx={CX + (p.x - CX) * 0.6} cy={CY + (p.y - CY) * 0.6} r={3} />
                  </g>
                ) : (
                  <line key={`l-${e.id}-${i}`} data-testid="ring-line" className="swarm-ring-idle" x1={CX} y1={CY} x2={p.x} y2={p.y} />
                );
              })}
              <rect
                data-testid="lead-pad"
                className="swarm-pad"
                data-working={lead?.working ? "true" : undefined}
                x={CX - 42}
                y={CY - 42}
                width={84}
                height={84}
                rx={14}
              />
              {ring.map((e, i) => {
                const p = places[i]!;
                return (
                  <rect
                    key={`p-${e.id}-${i}`}
                    className="swarm-pad"
                    data-working={e.working ? "true" : undefined}
                    x={p.x - 26}
                    y={p.y - 26}
                    width={52}
                    height={52}
                    rx={10}
                  />
                );
              })}
            </svg>
            {lead && (
              <Button
                className={clickable ? "swarm-pick swarm-hover-lead" : "swarm-pick"}
                data-testid="floor-lead"
                title={`Open ${lead.name}`}
                onClick={() => onOpenAgent?.(lead.id)}
                style={at(CX, CY)}
              >
                <span className="swarm-avatar">
                  {flashes(lead) && <FleetFlashRing />}
                  <PatternAvatar id={lead.id} c={lead.colour} letter={lead.letter} size={72} />
                </span>
                <span className="swarm-label">{lead.name}</span>
                {lead.working ? (
                  <Sticker tone="amber" size={9} rotate={0}>
                    LEAD · ORCHESTRATING
                  </Sticker>
                ) : (
                  <Sticker quiet size={9} rotate={0}>
                    LEAD · IDLE
                  </Sticker>
                )}
              </Button>
            )}
            {ring.map((e, i) => {
              const p = places[i]!;
              const text = ringLabel(e.name) + (e.working ? ` · ${e.working.id}` : "");
              return (
                <Button
                  key={`a-${e.id}-${i}`}
                  className={clickable ? "swarm-pick swarm-hover-ring" : "swarm-pick"}
                  data-testid="floor-ring"
                  title={`Open ${e.name}${e.working ? ` · working on ${e.working.id}` : ""}`}
                  onClick={() => onOpenAgent?.(e.id)}
                  style={at(p.x, p.y)}
                >
                  <span className="swarm-avatar">
                    {flashes(e) && <FleetFlashRing />}
                    <PatternAvatar id={e.id} c={e.colour} letter={e.letter} size={44} />
                  </span>
                  <span className="swarm-label" data-working={e.working ? "true" : undefined}>
                    {text}
                  </span>
                </Button>
              );
            })}
            <div className="swarm-legend">
              <span>
                <svg width={18} height={4} aria-hidden="true">
                  <line className="swarm-legend-busy" x1={0} y1={2} x2={18} y2={2} />
                </svg>
                ACTIVE
              </span>
              <span>
                <svg width={18} height={4} aria-hidden="true">
                  <line className="swarm-legend-idle" x1={0} y1={2} x2={18} y2={2} />
                </svg>
                IDLE
              </span>
            </div>
          </div>
        </div>
      </div>
    </section>
  );
}
