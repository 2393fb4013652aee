import { Button, LetterAvatar, dataTone } from "../../../frame/design";
import { onEnterOrSpace } from "../keys";
import type { DispatchRow } from "./model";
import "./overview.css";

/** The period choice beside the dispatch title. Choosing one does not change the table, which always lists the latest ten. */
export function RangeToggle({ options, active }: { options: readonly string[]; active: string }) {
  return (
    <span role="group" aria-label="Period" className="overview-range">
      {options.map((o) => (
        <Button key={o} className="overview-range-option" aria-pressed={o === active}>
          {o}
        </Button>
      ))}
    </span>
  );
}

const HEADERS = ["ID", "TASK", "AGENT", "STATUS", "STARTED", "DURATION"];

export function DispatchTable({ rows, onRowClick }: { rows: readonly DispatchRow[]; onRowClick: (taskId: string) => void }) {
  return (
    <div role="table" aria-label="Dispatch" className="overview-table">
      <div role="row" className="overview-table-head">
        {HEADERS.map((h) => (
          <span key={h} role="columnheader" data-align={h === "DURATION" ? "end" : undefined}>
            {h}
          </span>
        ))}
      </div>
      {rows.map((row, i) => {
        const open = row.taskId ? () => onRowClick(row.taskId!) : undefined;
        return (
          <div
            key={`${row.shortId}-${i}`}
            role="row"
            aria-label={row.title}
            className={open ? "overview-table-row overview-row" : "overview-table-row"}
            tabIndex={open ? 0 : undefined}
            onClick={open}
            onKeyDown={onEnterOrSpace(open)}
          >
            <span role="cell" className="overview-cell-id">
              {row.shortId}
            </span>
            <span role="cell" className="overview-cell-title">
              {row.title}
            </span>
            <span role="cell" className="overview-cell-agent">
              <LetterAvatar style={dataTone(row.agentColour)} letter={row.agentLetter} size={20} square />
              <span className="overview-cell-name">{row.agentLabel}</span>
            </span>
            <span role="cell">
              <span data-testid="status-pill" className="overview-pill" data-status={row.status}>
                <span aria-hidden="true" className="overview-pill-dot" />
                {row.status}
              </span>
            </span>
            <span role="cell" className="overview-cell-time">
              {row.started}
            </span>
            <span role="cell" className="overview-cell-time" data-align="end">
              {row.duration}
            </span>
          </div>
        );
      })}
    </div>
  );
}
