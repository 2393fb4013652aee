import type { ScheduledReport } from "../../../frame/backend";
import { Button, Switch } from "../../../frame/design";
import { settingsAge } from "../common/settingsAge";
import { channelText, describeSchedule } from "./scheduleModel";
import type { ScheduledReportsState } from "./useScheduledReports";

function Details({ report, now }: { report: ScheduledReport; now: number }) {
  const age = report.lastRunAt !== undefined ? ` (${settingsAge(report.lastRunAt, now)})` : "";
  return (
    <div className="reports-details">
      <h4>Prompt</h4>
      <p className="reports-prompt">{report.prompt}</p>
      {report.lastResult ? (
        <>
          <h4>Last Result{age}</h4>
          <pre className="reports-result">{report.lastResult}</pre>
        </>
      ) : report.lastRunError ? (
        <>
          <h4>Last Error</h4>
          <pre className="reports-result" data-tone="bad">
            {report.lastRunError}
          </pre>
        </>
      ) : (
        <p className="settings-muted">No results yet. Click &quot;Run now&quot; to generate the first report.</p>
      )}
    </div>
  );
}

/** One report: its switch, name, badges and schedule, its actions, and its details when opened. */
export function ScheduledReportRow({ report, s, now }: { report: ScheduledReport; s: ScheduledReportsState; now: number }) {
  const open = s.openId === report._id;
  const running = s.runningId === report._id;
  const switchTitle = report.enabled ? "Disable" : "Enable";
  return (
    <li className="reports-row" data-testid="scheduled-report" aria-label={report.name}>
      <div className="reports-row-head">
        <span title={switchTitle}>
          <Switch checked={report.enabled} label={`${switchTitle} ${report.name}`} onChange={() => s.flip(report._id)} />
        </span>
        <div className="reports-row-text">
          <div className="settings-row">
            <strong>{report.name}</strong>
            {report.lastRunStatus !== undefined &&
              (report.lastRunStatus === "success" ? (
                <span className="settings-badge" data-tone="good">
                  Last run OK
                </span>
              ) : (
                <span className="settings-badge" data-tone="bad">
                  Last run failed
                </span>
              ))}
            {!report.enabled && (
              <span className="settings-badge" data-tone="warn">
                Paused
              </span>
            )}
          </div>
          <p className="settings-muted">
            {describeSchedule(report.schedule)} · {channelText(report.deliveryChannel)}
            {report.lastRunAt !== undefined && ` · Last run: ${settingsAge(report.lastRunAt, now)}`}
          </p>
        </div>
        <div className="settings-row">
          <Button
            className="reports-chevron"
            aria-expanded={open}
            aria-label="View last result"
            title="View last result"
            onClick={() => s.setOpenId(open ? null : report._id)}
          >
            {open ? "▴" : "▾"}
          </Button>
          <Button onClick={() => s.edit(report._id)}>Edit</Button>
          <Button disabled={running} onClick={() => void s.run(report._id)}>
            {running ? (
              <>
                <span className="reports-spinner" aria-hidden="true" /> Running...
              </>
            ) : (
              "Run now"
            )}
          </Button>
          {s.confirmingId === report._id ? (
            <>
              <Button className="reports-danger" onClick={() => s.confirmDelete(report._id)}>
                Confirm
              </Button>
              <Button onClick={() => s.setConfirmingId(null)}>Cancel</Button>
            </>
          ) : (
            <Button onClick={() => s.setConfirmingId(report._id)}>Delete</Button>
          )}
        </div>
      </div>
      {open && <Details report={report} now={now} />}
    </li>
  );
}
