import type { CSSProperties } from "react";
import { ProgressBar, dataTone } from "../../../frame/design";
import type { StatTile } from "./model";
import "./swarm.css";

export interface FleetStatTileProps {
  accent: string;
  k: string;
  value: string;
  of: string;
  share: number;
  sub: string;
}

export function FleetStatTile({ accent, k, value, of, share, sub }: FleetStatTileProps) {
  return (
    <div role="group" aria-label={k} className="swarm-stat" style={{ "--tone": accent } as CSSProperties}>
      <div className="swarm-stat-head">
        <span>{k}</span>
        <span data-testid="tile-share">{`${Math.round(share * 100)}%`}</span>
      </div>
      <div className="swarm-stat-line">
        <span data-testid="tile-value" className="swarm-stat-value">
          {value}
        </span>
        {of && (
          <span data-testid="tile-of" className="swarm-stat-of">
            {of}
          </span>
        )}
      </div>
      <ProgressBar label={`${k} share`} value={Math.max(0.02, share)} style={dataTone(accent)} h={5} />
      <div data-testid="tile-sub" className="swarm-stat-sub">
        {sub}
      </div>
    </div>
  );
}

export function FleetStatTiles({ tiles }: { tiles: readonly StatTile[] }) {
  return (
    <div className="swarm-stats">
      {tiles.map((tile) => (
        <FleetStatTile key={tile.key} accent={tile.accent} k={tile.key} value={tile.value} of={tile.of} share={tile.share} sub={tile.sub} />
      ))}
    </div>
  );
}
