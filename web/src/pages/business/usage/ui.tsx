// Small building blocks the usage page's tabs share.
import type { CSSProperties, ReactNode } from "react";
import { palette, themeVar } from "../../../frame/design";

export const card: CSSProperties = { border: `1px solid ${themeVar("line")}`, borderRadius: 12, padding: 14, background: themeVar("bgSoft") };
export const muted: CSSProperties = { fontSize: 12, color: themeVar("fgMuted") };
export const linkButton: CSSProperties = { background: "none", border: "none", padding: 0, cursor: "pointer", color: palette.blue, font: "inherit", fontSize: 12 };

export function toggle(active: boolean): CSSProperties {
  return {
    padding: "5px 11px", borderRadius: 8, cursor: "pointer", font: "inherit", fontSize: 12,
    border: `1px solid ${active ? palette.blue : themeVar("line")}`,
    background: active ? palette.blue : "transparent", color: active ? palette.cream : themeVar("fg"),
  };
}

export function Stat({ label, value, line, highlight, testId }: { label: string; value: ReactNode; line?: ReactNode; highlight?: boolean; testId?: string }) {
  return (
    <div style={{ ...card, ...(highlight ? { borderColor: palette.blue, boxShadow: `inset 0 0 0 1px ${palette.blue}` } : {}) }} data-testid={testId}>
      <div style={muted}>{label}</div>
      <div style={{ fontSize: 22, fontWeight: 800 }}>{value}</div>
      {line !== undefined && line !== null && <div style={{ ...muted, marginTop: 2 }}>{line}</div>}
    </div>
  );
}

export function Rows({ count, height = 36 }: { count: number; height?: number }) {
  return (
    <div aria-busy="true" data-testid="placeholder" style={{ display: "grid", gap: 8 }}>
      {Array.from({ length: count }, (_, i) => <div key={i} style={{ ...card, height, opacity: 0.5 }} />)}
    </div>
  );
}
