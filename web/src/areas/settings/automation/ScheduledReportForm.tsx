import { useState } from "react";
import {
  canSaveReport,
  deliveryChannels,
  scheduleDays,
  scheduleHours,
  scheduleMinutes,
  scheduleTypeLabel,
  scheduleTypes,
  type ReportFormValues,
} from "./scheduleModel";
import { Button, Select, TextArea, TextField } from "../../../frame/design";

/** A new report's or an edited report's fields; they live here and go when the form closes. */
export function ScheduledReportForm({
  initial,
  saving,
  onSave,
  onCancel,
}: {
  initial: ReportFormValues;
  saving: boolean;
  onSave(values: ReportFormValues): void;
  onCancel(): void;
}) {
  const [form, setForm] = useState(initial);
  const set = <K extends keyof ReportFormValues>(key: K, value: ReportFormValues[K]) => setForm((f) => ({ ...f, [key]: value }));
  return (
    <form
      className="reports-form"
      aria-label="Scheduled report"
      onSubmit={(e) => {
        e.preventDefault();
        if (canSaveReport(form) && !saving) onSave(form);
      }}
    >
      <TextField
        fieldClassName="settings-field"
        id="report-name"
        label="Report name"
        placeholder="Weekly Pipeline Summary"
        value={form.name}
        onChange={(e) => set("name", e.target.value)}
      />
      <TextArea
        fieldClassName="settings-field"
        id="report-prompt"
        label="Report prompt"
        rows={3}
        placeholder="Summarize this week's deals and highlight any blockers or risks."
        value={form.prompt}
        onChange={(e) => set("prompt", e.target.value)}
        hint="The AI will search the knowledge base to answer this question when the report runs."
      />
      <div className="settings-field">
        <span className="settings-label">Schedule</span>
        <div className="settings-row" role="group" aria-label="Schedule">
          {scheduleTypes.map((type) => (
            <Button key={type} aria-pressed={form.scheduleType === type} selected={form.scheduleType === type} onClick={() => set("scheduleType", type)}>
              {scheduleTypeLabel(type)}
            </Button>
          ))}
        </div>
        {form.scheduleType !== "hourly" && (
          <div className="settings-row">
            {form.scheduleType === "weekly" && (
              <Select
                hideLabel
                label="Day"
                value={form.scheduleDay}
                onChange={(e) => set("scheduleDay", e.target.value)}
                options={scheduleDays.map((day) => ({ value: day, label: scheduleTypeLabel(day) }))}
              />
            )}
            <span>at</span>
            <Select
              hideLabel
              label="Hour"
              value={form.scheduleHour}
              onChange={(e) => set("scheduleHour", e.target.value)}
              options={scheduleHours.map((hour) => ({ value: hour, label: hour }))}
            />
            <span>:</span>
            <Select
              hideLabel
              label="Minute"
              value={form.scheduleMinute}
              onChange={(e) => set("scheduleMinute", e.target.value)}
              options={scheduleMinutes.map((minute) => ({ value: minute, label: minute }))}
            />
            <span className="settings-muted">UTC</span>
          </div>
        )}
      </div>
      <div className="settings-field">
        <span className="settings-label">Delivery channel</span>
        <div className="settings-row" role="group" aria-label="Delivery channel">
          {deliveryChannels.map((c) => (
            <Button
              key={c.value}
              aria-pressed={form.deliveryChannel === c.value}
              selected={form.deliveryChannel === c.value}
              onClick={() => set("deliveryChannel", c.value)}
            >
              {c.mark} {c.label}
            </Button>
          ))}
        </div>
        {form.deliveryChannel === "email" && (
          <p className="reports-email-note">Email delivery stores the report result in the database. Configure SMTP in Settings to send actual emails.</p>
        )}
      </div>
      <div className="settings-row settings-actions">
        <Button type="submit" kind="primary" disabled={saving || !canSaveReport(form)}>
          {saving ? "Saving..." : "Save Report"}
        </Button>
        <Button onClick={onCancel}>Cancel</Button>
      </div>
    </form>
  );
}
