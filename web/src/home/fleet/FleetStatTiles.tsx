import { palette } from "../../frame/design/palette";
import { ProgressBar } from "../../frame/design";
import type { ThemeTokens } from "../../frame/design/theme";
import type { StatTile } from "./model";

export interface FleetStatTileProps {
  t: ThemeTokens;
  accent: string;
  k: string;
  value: string;
  of: string;
  share: number;
  sub: string;
}

export function FleetStatTile({ t, accent, k, value, of, share, sub }: FleetStatTileProps) {
  return (
    <div role="group" aria-label={k} style={{ border: `1px solid ${t.line}`, borderLeft: `4px solid ${accent}`, borderRadius: 10, padding: "10px 12px", background: t.bg }}>
      <div style={{ display: "flex", justifyContent: "space-between", fontFamily: palette.mono, fontSize: 10, letterSpacing: 1.1, fontWeight: 600, color: t.fgMuted }}>
        <span>{k}</span>
        <span data-testid="tile-share">{`${Math.round(share * 100)}%`}</span>
      </div>
      <div style={{ display: "flex", alignItems: "baseline", gap: 6, margin: "4px 0 6px" }}>
        <span data-testid="tile-value" style={{ fontFamily: palette.sans, fontSize: 28, fontWeight: 800, letterSpacing: -1, color: t.fg }}>{value}</span>
        {of && <span data-testid="tile-of" style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgSoft }}>{of}</span>}
      </div>
      <ProgressBar value={Math.max(0.02, share)} c={accent} h={5} t={t} />
      <div data-testid="tile-sub" style={{ marginTop: 6, fontSize: 11.5, color: t.fgSoft }}>{sub}</div>
    </div>
  );
}

export function FleetStatTiles({ t, tiles }: { t: ThemeTokens; tiles: readonly StatTile[] }) {
  return (
    <div style={{ display: "flex", flexDirection: "column", gap: 10 }}>
      {tiles.map((tile) => (
        <FleetStatTile key={tile.key} t={t} accent={tile.accent} k={tile.key} value={tile.value} of={tile.of} share={tile.share} sub={tile.sub} />
      ))}
    </div>
  );
}
