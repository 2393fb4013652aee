import type { CSSProperties } from "react";
import { hardShadow, palette } from "../../frame/design/palette";
import { PatternAvatar, PulseDot, Sticker } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import { ringLabel, ringPlace, type FloorEntry } from "./model";
import "./fleet.css";

const W = 720;
const H = 380;
const CX = 360;
const CY = 200;

/** The expanding amber square behind an avatar whose agent just changed. */
export function FleetFlashRing() {
  return (
    <span
      data-testid="fleet-flash"
      aria-hidden="true"
      style={{
        position: "absolute",
        left: "50%",
        top: "50%",
        width: 48,
        height: 48,
        borderRadius: 12,
        border: `2px solid ${palette.amber}`,
        boxSizing: "border-box",
        pointerEvents: "none",
        animation: "druvo-fleet-flash 1.6s ease-out infinite",
      }}
    />
  );
}

export interface AgentFloorSchematicProps {
  t: ThemeTokens;
  lead: FloorEntry | null;
  ring: readonly FloorEntry[];
  active: number;
  idle: number;
  onOpenAgent?: (id: string) => void;
  flashes: (entry: FloorEntry) => boolean;
}

const at = (x: number, y: number): CSSProperties => ({
  position: "absolute",
  left: `${(x / W) * 100}%`,
  top: `${(y / H) * 100}%`,
  transform: "translate(-50%, -50%)",
  display: "flex",
  flexDirection: "column",
  alignItems: "center",
  gap: 4,
  background: "none",
  border: "none",
  padding: 0,
  color: "inherit",
  font: "inherit",
});

function grid(t: ThemeTokens) {
  const lines = [];
  for (let x = 0; x <= W; x += 40) lines.push(<line key={`v${x}`} x1={x} y1={0} x2={x} y2={H} stroke={t.line} strokeWidth={0.5} />);
  for (let y = 0; y <= H; y += 40) lines.push(<line key={`h${y}`} x1={0} y1={y} x2={W} y2={y} stroke={t.line} strokeWidth={0.5} />);
  return lines;
}

export function AgentFloorSchematic({ t, lead, ring, active, idle, onOpenAgent, flashes }: AgentFloorSchematicProps) {
  const places = ring.map((_, i) => ringPlace(i, ring.length));
  const clickable = onOpenAgent !== undefined;
  const label: CSSProperties = {
    fontFamily: palette.mono,
    fontSize: 10,
    fontWeight: 600,
    letterSpacing: 0.6,
    textTransform: "uppercase",
    padding: "2px 6px",
    borderRadius: 6,
    background: t.bg,
    border: `1px solid ${t.line}`,
    maxWidth: 130,
    overflow: "hidden",
    textOverflow: "ellipsis",
    whiteSpace: "nowrap",
  };
  return (
    <section
      aria-label="Agent floor"
      style={{ border: `1px solid ${t.border}`, borderRadius: 12, boxShadow: hardShadow(palette.coral, 3, 3), background: t.bg, overflow: "hidden" }}
    >
      <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between", padding: "10px 14px", borderBottom: `1px solid ${t.line}`, fontFamily: palette.mono, fontSize: 10.5, letterSpacing: 1.1, fontWeight: 600 }}>
        <span>◉ AGENT FLOOR · LIVE</span>
        <span style={{ display: "inline-flex", alignItems: "center", gap: 6, color: t.fgSoft }}>
          <PulseDot c={active > 0 ? palette.amber : t.fgMuted} />
          <span data-testid="floor-counts">{`${active} ACTIVE · ${idle} IDLE`}</span>
        </span>
      </div>
      <div style={{ position: "relative", height: 380, background: t.dark ? t.bgDeep : t.bgSoft }}>
        <div style={{ position: "absolute", inset: 0, display: "flex", justifyContent: "center" }}>
          <div style={{ position: "relative", height: "100%", aspectRatio: `${W} / ${H}`, maxWidth: "100%" }}>
            <svg viewBox={`0 0 ${W} ${H}`} preserveAspectRatio="xMidYMid meet" width="100%" height="100%" style={{ position: "absolute", inset: 0 }} aria-hidden="true">
              {grid(t)}
              {ring.map((e, i) => {
                const p = places[i]!;
                return e.working ? (
                  <g key={`l-${e.id}-${i}`} data-testid="ring-line" data-working="true">
                    <line x1={CX} y1={CY} x2={p.x} y2={p.y} stroke={palette.amber} strokeWidth={1.5} strokeDasharray="4 3" opacity={0.9} />
                    <circle className="fleet-dot-blink" cx={CX + (p.x - CX) * 0.6} cy={CY + (p.y - CY) * 0.6} r={3} fill={palette.amber} />
                  </g>
                ) : (
                  <line key={`l-${e.id}-${i}`} data-testid="ring-line" x1={CX} y1={CY} x2={p.x} y2={p.y} stroke={t.line} strokeWidth={0.6} strokeDasharray="2 4" opacity={0.4} />
                );
              })}
              <rect data-testid="lead-pad" x={CX - 42} y={CY - 42} width={84} height={84} rx={14} fill={t.bg} stroke={lead?.working ? palette.amber : t.line} strokeWidth={lead?.working ? 1.5 : 1} />
              {ring.map((e, i) => {
                const p = places[i]!;
                return <rect key={`p-${e.id}-${i}`} x={p.x - 26} y={p.y - 26} width={52} height={52} rx={10} fill={t.bg} stroke={e.working ? palette.amber : t.line} strokeWidth={e.working ? 1.5 : 1} />;
              })}
            </svg>
            {lead && (
              <button
                type="button"
                className={clickable ? "fleet-pick fleet-hover-lead" : "fleet-pick"}
                data-testid="floor-lead"
                title={`Open ${lead.name}`}
                onClick={() => onOpenAgent?.(lead.id)}
                style={{ ...at(CX, CY), cursor: clickable ? "pointer" : "default" }}
              >
                <span style={{ position: "relative", display: "inline-flex" }}>
                  {flashes(lead) && <FleetFlashRing />}
                  <PatternAvatar id={lead.id} c={lead.colour} letter={lead.letter} size={72} t={t} />
                </span>
                <span style={label}>{lead.name}</span>
                <Sticker bg={lead.working ? palette.amber : t.bgSoft} fg={lead.working ? palette.ink : t.fg} border={lead.working ? palette.ink : t.border} size={9} rotate={0}>
                  {lead.working ? "LEAD · ORCHESTRATING" : "LEAD · IDLE"}
                </Sticker>
              </button>
            )}
            {ring.map((e, i) => {
              const p = places[i]!;
              const text = ringLabel(e.name) + (e.working ? ` · ${e.working.id}` : "");
              return (
                <button
                  key={`a-${e.id}-${i}`}
                  type="button"
                  className={clickable ? "fleet-pick fleet-hover-ring" : "fleet-pick"}
                  data-testid="floor-ring"
                  title={`Open ${e.name}${e.working ? ` · working on ${e.working.id}` : ""}`}
                  onClick={() => onOpenAgent?.(e.id)}
                  style={{ ...at(p.x, p.y), cursor: clickable ? "pointer" : "default" }}
                >
                  <span style={{ position: "relative", display: "inline-flex" }}>
                    {flashes(e) && <FleetFlashRing />}
                    <PatternAvatar id={e.id} c={e.colour} letter={e.letter} size={44} t={t} />
                  </span>
                  <span style={{ ...label, borderColor: e.working ? palette.amber : t.line }}>{text}</span>
                </button>
              );
            })}
            <div style={{ position: "absolute", right: 12, bottom: 10, display: "flex", gap: 12, fontFamily: palette.mono, fontSize: 9.5, letterSpacing: 1, color: t.fgMuted }}>
              <span style={{ display: "inline-flex", alignItems: "center", gap: 5 }}>
                <svg width={18} height={4} aria-hidden="true"><line x1={0} y1={2} x2={18} y2={2} stroke={palette.amber} strokeWidth={2} /></svg>
                ACTIVE
              </span>
              <span style={{ display: "inline-flex", alignItems: "center", gap: 5 }}>
                <svg width={18} height={4} aria-hidden="true"><line x1={0} y1={2} x2={18} y2={2} stroke={t.fgMuted} strokeWidth={1} strokeDasharray="2 3" /></svg>
                IDLE
              </span>
            </div>
          </div>
        </div>
      </div>
    </section>
  );
}
