// The member and customer tables' look, shared by the team, administration and platform pages.
import type { CSSProperties } from "react";
import { palette, themeVar } from "../../../frame/design";

export const table: CSSProperties = { width: "100%", borderCollapse: "collapse", fontSize: 13 };
export const th: CSSProperties = { textAlign: "left", padding: "8px 10px", fontSize: 11, textTransform: "uppercase", letterSpacing: 0.4, color: themeVar("fgMuted"), borderBottom: `1px solid ${themeVar("line")}` };
export const td: CSSProperties = { padding: "8px 10px", borderTop: `1px solid ${themeVar("lineSoft")}`, verticalAlign: "middle" };
export const input: CSSProperties = { padding: "7px 10px", borderRadius: 8, border: `1px solid ${themeVar("line")}`, background: themeVar("bg"), color: themeVar("fg"), font: "inherit", fontSize: 13 };
export const primary: CSSProperties = { padding: "7px 14px", borderRadius: 8, border: "none", background: palette.blue, color: palette.cream, cursor: "pointer", font: "inherit", fontSize: 13, fontWeight: 600 };
export const secondary: CSSProperties = { padding: "7px 14px", borderRadius: 8, border: `1px solid ${themeVar("line")}`, background: "transparent", color: themeVar("fg"), cursor: "pointer", font: "inherit", fontSize: 13 };
export const danger: CSSProperties = { ...secondary, color: palette.coral, borderColor: palette.coral, padding: "4px 10px", fontSize: 12 };
export const badge: CSSProperties = { width: 28, height: 28, borderRadius: 14, display: "inline-flex", alignItems: "center", justifyContent: "center", background: themeVar("bgDeep"), fontWeight: 700, fontSize: 12, flex: "0 0 auto" };

export type Tone = "green" | "yellow" | "red" | "grey" | "blue";
const toneColor: Record<Tone, string> = { green: palette.green, yellow: palette.yellow, red: palette.coral, grey: palette.inkMuted, blue: palette.blue };

export function pill(tone: Tone): CSSProperties {
  return { display: "inline-block", padding: "2px 8px", borderRadius: 999, fontSize: 11, fontWeight: 600, border: `1px solid ${toneColor[tone]}`, color: themeVar("fg"), background: "transparent", boxShadow: `inset 3px 0 0 ${toneColor[tone]}` };
}
