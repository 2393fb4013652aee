// Vertical bars, one per day, with the first and last date under them: the
// day charts of the ROI and administration pages.
import "./charts.css";

export interface DayBar {
  key: string;
  /** Percent of the chart's height; null leaves the day's slot empty. */
  height: number | null;
  /** The hover text. */
  title: string;
  /** Drawn in the line colour, for a day that is there but holds nothing. */
  muted?: boolean;
}

export function DailyBars({
  bars,
  ends,
  label,
  testId,
  height = 140,
}: {
  bars: readonly DayBar[];
  ends: readonly [string, string] | null;
  label: string;
  testId: string;
  height?: number;
}) {
  return (
    <div>
      <div className="ch-bars" style={{ height }} role="list" aria-label={label}>
        {bars.map((b) =>
          b.height === null ? (
            <div key={b.key} role="listitem" title={b.title} className="ch-slot" />
          ) : (
            <div
              key={b.key}
              role="listitem"
              data-testid={testId}
              title={b.title}
              className="ch-bar"
              data-muted={b.muted === true}
              style={{ height: `${b.height}%` }}
            />
          ),
        )}
      </div>
      {ends && (
        <div className="ch-ends">
          <span>{ends[0]}</span>
          <span>{ends[1]}</span>
        </div>
      )}
    </div>
  );
}
