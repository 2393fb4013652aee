import { palette } from "../../frame/design/palette";
import { LetterAvatar } from "../../frame/design";
import { themeVar, type ThemeTokens } from "../../frame/design/theme";
import { onEnterOrSpace } from "../keys";
import { pillColours, type DispatchRow } from "./model";

/** The period choice beside the dispatch title. Choosing one does not change the table, which always lists the latest ten. */
export function RangeToggle({ options, active }: { options: readonly string[]; active: string }) {
  return (
    <span role="group" aria-label="Period" style={{ display: "inline-flex", border: `1px solid ${themeVar("line")}`, borderRadius: 8, overflow: "hidden" }}>
      {options.map((o) => (
        <button
          key={o}
          type="button"
          aria-pressed={o === active}
          style={{ fontFamily: palette.mono, fontSize: 10, padding: "3px 8px", border: "none", cursor: "pointer", background: o === active ? themeVar("fg") : "transparent", color: o === active ? themeVar("bg") : "inherit" }}
        >
          {o}
        </button>
      ))}
    </span>
  );
}

const COLUMNS = "70px minmax(0, 1fr) 200px 110px 90px 100px";

export function DispatchTable({ t, rows, onRowClick }: { t: ThemeTokens; rows: readonly DispatchRow[]; onRowClick: (taskId: string) => void }) {
  const head = { fontFamily: palette.mono, fontSize: 9.5, fontWeight: 600, letterSpacing: 1.2, color: t.fgMuted } as const;
  return (
    <div role="table" aria-label="Dispatch" style={{ border: `1px solid ${t.line}`, borderRadius: 12, overflow: "hidden" }}>
      <div role="row" style={{ display: "grid", gridTemplateColumns: COLUMNS, gap: 8, padding: "8px 12px", borderBottom: `1px solid ${t.line}`, ...head }}>
        {["ID", "TASK", "AGENT", "STATUS", "STARTED", "DURATION"].map((h) => (
          <span key={h} role="columnheader" style={h === "DURATION" ? { textAlign: "right" } : undefined}>{h}</span>
        ))}
      </div>
      {rows.map((row, i) => {
        const pill = pillColours(row.status, t);
        const open = row.taskId ? () => onRowClick(row.taskId!) : undefined;
        return (
          <div
            key={`${row.shortId}-${i}`}
            role="row"
            aria-label={row.title}
            className={open ? "briefing-row" : undefined}
            tabIndex={open ? 0 : undefined}
            onClick={open}
            onKeyDown={onEnterOrSpace(open)}
            style={{ display: "grid", gridTemplateColumns: COLUMNS, gap: 8, alignItems: "center", padding: "8px 12px", borderTop: i ? `1px solid ${t.lineSoft}` : "none", cursor: open ? "pointer" : "default", fontSize: 13 }}
          >
            <span role="cell" style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgMuted }}>{row.shortId}</span>
            <span role="cell" style={{ overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap", color: t.fg }}>{row.title}</span>
            <span role="cell" style={{ display: "inline-flex", alignItems: "center", gap: 6, minWidth: 0 }}>
              <LetterAvatar c={row.agentColour} letter={row.agentLetter} size={20} t={t} square />
              <span style={{ overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>{row.agentLabel}</span>
            </span>
            <span role="cell">
              <span data-testid="status-pill" style={{ display: "inline-flex", alignItems: "center", gap: 5, padding: "2px 8px", borderRadius: 999, background: pill.bg, color: pill.fg, fontSize: 11, fontWeight: 600 }}>
                <span aria-hidden="true" style={{ width: 6, height: 6, borderRadius: "50%", background: pill.fg }} />
                {row.status}
              </span>
            </span>
            <span role="cell" style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgSoft }}>{row.started}</span>
            <span role="cell" style={{ fontFamily: palette.mono, fontSize: 11, color: t.fgSoft, textAlign: "right" }}>{row.duration}</span>
          </div>
        );
      })}
    </div>
  );
}
