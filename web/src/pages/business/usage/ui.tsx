// Small building blocks the usage page's tabs share.
import type { CSSProperties, ReactNode } from "react";
import { palette, themeVar } from "../../../frame/design";
import "./usage.css";

export function Stat({ label, value, line, highlight, testId }: { label: string; value: ReactNode; line?: ReactNode; highlight?: boolean; testId?: string }) {
  return (
    <div className="ug-card ug-stat" data-highlight={highlight === true} data-testid={testId}>
      <div className="ug-muted">{label}</div>
      <div className="ug-stat-value">{value}</div>
      {line !== undefined && line !== null && <div className="ug-muted ug-stat-line">{line}</div>}
    </div>
  );
}

export function Rows({ count, height = 36 }: { count: number; height?: number }) {
  return (
    <div aria-busy="true" data-testid="placeholder" className="ug-placeholder">
      {Array.from({ length: count }, (_, i) => <div key={i} className="ug-card" style={{ height }} />)}
    </div>
  );
}

// The style objects of the pages that still build their cards and choices
// inline (administration, platform, team tables); the usage page itself
// takes the classes of usage.css.
export const card: CSSProperties = { border: `1px solid ${themeVar("line")}`, borderRadius: 12, padding: 14, background: themeVar("bgSoft") };
export const muted: CSSProperties = { fontSize: 12, color: themeVar("fgMuted") };

export function toggle(active: boolean): CSSProperties {
  return {
    padding: "5px 11px", borderRadius: 8, cursor: "pointer", font: "inherit", fontSize: 12,
    border: `1px solid ${active ? palette.blue : themeVar("line")}`,
    background: active ? palette.blue : "transparent", color: active ? palette.cream : themeVar("fg"),
  };
}
