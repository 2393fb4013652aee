import { hardShadow, palette } from "../../frame/design/palette";
import { PatternAvatar, ProgressBar, PulseDot, Sparkline, StatusDot, Sticker } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import { onEnterOrSpace } from "../keys";
import type { FloorEntry } from "./model";

export interface FleetAgentTileProps {
  entry: FloorEntry;
  t: ThemeTokens;
  onClick?: () => void;
}

export function FleetAgentTile({ entry, t, onClick }: FleetAgentTileProps) {
  const { working } = entry;
  return (
    <article
      aria-label={entry.name}
      className="fleet-tile"
      data-testid="fleet-tile"
      data-agent-id={entry.id}
      data-working={working ? "true" : "false"}
      role={onClick ? "button" : undefined}
      tabIndex={onClick ? 0 : undefined}
      title={onClick ? `Open live view · ${entry.name}` : undefined}
      onClick={onClick}
      onKeyDown={onEnterOrSpace(onClick)}
      style={{
        position: "relative",
        overflow: "hidden",
        borderRadius: 12,
        border: `1px solid ${working ? palette.amber : t.line}`,
        boxShadow: working ? hardShadow(palette.amber, 3, 3) : "none",
        background: t.bg,
        padding: "14px 14px 12px",
        cursor: onClick ? "pointer" : "default",
        display: "flex",
        flexDirection: "column",
        gap: 10,
      }}
    >
      {working && (
        <span
          aria-hidden="true"
          style={{ position: "absolute", left: 0, right: 0, top: 0, height: 3, background: `repeating-linear-gradient(90deg, ${palette.amber} 0 8px, ${palette.coral} 8px 16px)` }}
        />
      )}
      <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
        <PatternAvatar id={entry.id} c={entry.colour} letter={entry.letter} size={40} t={t} />
        <div style={{ minWidth: 0, flex: 1 }}>
          <div style={{ display: "flex", alignItems: "center", gap: 6 }}>
            <strong style={{ fontSize: 14, color: t.fg }}>{entry.name}</strong>
            {entry.spec === "Lead" && <Sticker size={9} rotate={0}>LEAD</Sticker>}
          </div>
          <div style={{ fontFamily: palette.mono, fontSize: 10, letterSpacing: 1, color: t.fgMuted }}>{entry.role.toUpperCase()}</div>
        </div>
        <div style={{ display: "flex", flexDirection: "column", alignItems: "flex-end", gap: 4 }}>
          {working ? <PulseDot c={palette.amber} /> : <StatusDot c={entry.online ? palette.green : t.fgMuted} t={t} />}
          <span data-testid="tile-last-seen" style={{ fontFamily: palette.mono, fontSize: 10, color: t.fgMuted }}>{entry.lastSeen}</span>
        </div>
      </div>
      {working ? (
        <div>
          <div style={{ fontFamily: palette.mono, fontSize: 10, letterSpacing: 1, color: palette.amber, fontWeight: 700 }}>
            WORKING ON <span>[{working.id}]</span>
          </div>
          <div style={{ fontSize: 13, color: t.fg, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis", margin: "3px 0 6px" }}>{working.title}</div>
          <div role="progressbar" aria-label="Run progress" aria-valuenow={Math.round(working.progress * 100)} aria-valuemin={0} aria-valuemax={100}>
            <ProgressBar value={working.progress} c={palette.amber} h={5} t={t} />
          </div>
        </div>
      ) : (
        <div>
          <div style={{ fontFamily: palette.mono, fontSize: 10, letterSpacing: 1, color: t.fgMuted, fontWeight: 700 }}>IDLE</div>
          <div style={{ fontSize: 12.5, color: t.fgSoft, marginTop: 3 }}>{`Last task — ${entry.lastSeen} ago`}</div>
        </div>
      )}
      <div style={{ display: "flex", alignItems: "center", gap: 6, flexWrap: "wrap" }}>
        {entry.tags.map((tag) => (
          <span key={tag} style={{ fontFamily: palette.mono, fontSize: 9.5, padding: "2px 6px", borderRadius: 6, background: `${palette.blue}1F`, color: palette.blue }}>{tag}</span>
        ))}
        <span style={{ marginLeft: "auto", display: "inline-flex", alignItems: "center", gap: 8 }}>
          {entry.trend.some((n) => n > 0) && <Sparkline data={entry.trend} w={60} h={14} c={entry.colour} />}
          {onClick && <span style={{ fontFamily: palette.mono, fontSize: 10, letterSpacing: 1, color: t.fg }}>OPEN LIVE →</span>}
        </span>
      </div>
    </article>
  );
}
