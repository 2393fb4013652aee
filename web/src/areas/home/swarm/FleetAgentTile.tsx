import { PatternAvatar, ProgressBar, PulseDot, Sparkline, StatusDot, Sticker } from "../../../frame/design";
import { onEnterOrSpace } from "../keys";
import type { FloorEntry } from "./model";
import "./swarm.css";

export interface FleetAgentTileProps {
  entry: FloorEntry;
  onClick?: () => void;
}

export function FleetAgentTile({ entry, onClick }: FleetAgentTileProps) {
  const { working } = entry;
  return (
    // eslint-disable-next-line jsx-a11y/no-noninteractive-element-interactions -- with a click it is a button: its role, focus and Enter or Space come with it
    <article
      aria-label={entry.name}
      className="swarm-tile"
      data-testid="fleet-tile"
      data-agent-id={entry.id}
      data-working={working ? "true" : "false"}
      role={onClick ? "button" : undefined}
      tabIndex={onClick ? 0 : undefined}
      title={onClick ? `Open live view · ${entry.name}` : undefined}
      onClick={onClick}
      onKeyDown={onEnterOrSpace(onClick)}
    >
      {working && <span aria-hidden="true" className="swarm-tile-stripe" />}
      <div className="swarm-tile-head">
        <PatternAvatar id={entry.id} c={entry.colour} letter={entry.letter} size={40} />
        <div className="swarm-tile-who">
          <div className="swarm-tile-name">
            <strong>{entry.name}</strong>
            {entry.spec === "Lead" && (
              <Sticker size={9} rotate={0}>
                LEAD
              </Sticker>
            )}
          </div>
          <div className="swarm-tile-caps">{entry.role.toUpperCase()}</div>
        </div>
        <div className="swarm-tile-state">
          {working ? <PulseDot tone="amber" /> : <StatusDot tone={entry.online ? "green" : "fg-muted"} />}
          <span data-testid="tile-last-seen" className="swarm-tile-seen">
            {entry.lastSeen}
          </span>
        </div>
      </div>
      {working ? (
        <div>
          <div className="swarm-tile-caps swarm-tile-bold swarm-tile-working">
            WORKING ON <span>[{working.id}]</span>
          </div>
          <div className="swarm-tile-task">{working.title}</div>
          <div>
            <ProgressBar label="Run progress" value={working.progress} tone="amber" h={5} />
          </div>
        </div>
      ) : (
        <div>
          <div className="swarm-tile-caps swarm-tile-bold">IDLE</div>
          <div className="swarm-tile-idle">{`Last task — ${entry.lastSeen} ago`}</div>
        </div>
      )}
      <div className="swarm-tile-foot">
        {entry.tags.map((tag) => (
          <span key={tag} className="swarm-tile-tag">
            {tag}
          </span>
        ))}
        <span className="swarm-tile-end">
          {entry.trend.some((n) => n > 0) && <Sparkline data={entry.trend} w={60} h={14} c={entry.colour} />}
          {onClick && <span className="swarm-tile-open">OPEN LIVE →</span>}
        </span>
      </div>
    </article>
  );
}
