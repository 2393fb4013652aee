import { ScheduledReportForm } from "./ScheduledReportForm";
import { ScheduledReportRow } from "./ScheduledReportRow";
import { channelText, describeSchedule, formOfReport, newReportForm, quickStartExamples, reportFields } from "./scheduleModel";
import { useScheduledReports, type ScheduledReportsState } from "./useScheduledReports";
import "./scheduledReports.css";
import { Button, List, Loading } from "../../../frame/design";

function QuickStart({ s }: { s: ScheduledReportsState }) {
  return (
    <div className="reports-examples">
      <h3>Quick-start examples</h3>
      <div className="settings-grid reports-example-grid">
        {quickStartExamples.map((example) => (
          <button key={example.name} type="button" className="settings-model-card" disabled={s.saving} onClick={() => void s.createExample(example)}>
            <strong>{example.name}</strong>
            <small>
              {describeSchedule(example.schedule)} · {channelText(example.deliveryChannel)}
            </small>
          </button>
        ))}
      </div>
    </div>
  );
}

/** The organisation's scheduled reports: create, edit, pause, run, inspect and delete them. */
export function ScheduledReportsPanel() {
  const s = useScheduledReports();
  const { reports } = s;
  const formOpen = s.creating || s.editingId !== null;
  const empty = reports !== undefined && reports.length === 0;
  const now = Date.now();
  return (
    <section className="settings-section" aria-labelledby="reports-heading">
      <div className="settings-row settings-spread">
        <div>
          <h2 id="reports-heading">Scheduled Reports</h2>
          <p className="settings-lead">AI-generated reports that run automatically and deliver via Slack, Telegram, or email.</p>
        </div>
        {!formOpen && (
          <Button kind="primary" onClick={() => s.setCreating(true)}>
            + New Report
          </Button>
        )}
      </div>
      {s.creating && (
        <ScheduledReportForm
          initial={newReportForm()}
          saving={s.saving}
          onSave={(form) => void s.save(reportFields(form))}
          onCancel={() => s.setCreating(false)}
        />
      )}
      {reports === undefined ? (
        <Loading label="Loading..." />
      ) : empty && !s.creating ? (
        <div className="druvo-empty reports-empty">
          <span aria-hidden="true">📊</span>
          <p>No scheduled reports yet.</p>
          <p>Create one to automatically deliver AI-generated insights on a recurring schedule.</p>
        </div>
      ) : (
        <List className="reports-list">
          {reports.map((report) =>
            s.editingId === report._id ? (
              <li key={report._id}>
                <ScheduledReportForm
                  initial={formOfReport(report)}
                  saving={s.saving}
                  onSave={(form) => void s.save(reportFields(form))}
                  onCancel={() => s.setEditingId(null)}
                />
              </li>
            ) : (
              <ScheduledReportRow key={report._id} report={report} s={s} now={now} />
            ),
          )}
        </List>
      )}
      {empty && !s.creating && <QuickStart s={s} />}
    </section>
  );
}
