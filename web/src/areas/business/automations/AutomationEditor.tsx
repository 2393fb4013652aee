import { useEffect, useRef } from "react";
import { api, type Agent, useQuery } from "../../../frame/backend";
import { Button, Select, Switch, TextArea, TextField, Checkbox } from "../../../frame/design";
import { actionFields, automationActions, automationEvents, notificationChannels, schedulePresets, triggerTypes, type AutomationForm } from "./model";

interface Props {
  form: AutomationForm;
  editing: boolean;
  saving: boolean;
  agents: readonly Agent[];
  onChange(patch: Partial<AutomationForm>): void;
  onSave(): void;
  onCancel(): void;
}

// The inline form of a new or an edited automation.
export function AutomationEditor({ form, editing, saving, agents, onChange, onSave, onCancel }: Props) {
  const fields = actionFields(form.actionType);
  // The form opens under the list, which may be long: bring it into view.
  const ref = useRef<HTMLFormElement>(null);
  useEffect(() => {
    ref.current?.scrollIntoView?.({ block: "nearest" });
  }, []);
  const scheduleChoices = schedulePresets.some((p) => p.value === form.schedule)
    ? schedulePresets
    : [{ value: form.schedule, label: form.schedule }, ...schedulePresets];
  return (
    <form
      ref={ref}
      className="au-card au-form"
      aria-label={editing ? "Edit Automation" : "New Automation"}
      onSubmit={(e) => {
        e.preventDefault();
        onSave();
      }}
    >
      <h2>{editing ? "Edit Automation" : "New Automation"}</h2>
      <TextField label="Name *" value={form.name} placeholder="e.g. Weekly metrics report" onChange={(e) => onChange({ name: e.target.value })} />
      <TextField
        label="Description"
        value={form.description}
        placeholder="Optional — describe what this automation does"
        onChange={(e) => onChange({ description: e.target.value })}
      />

      <div className="au-field" role="group" aria-label="Trigger">
        <span>Trigger</span>
        <div className="au-choices">
          {triggerTypes.map((t) => (
            <Button key={t.value} className="au-choice" aria-pressed={form.triggerType === t.value} onClick={() => onChange({ triggerType: t.value })}>
              {t.label}
            </Button>
          ))}
        </div>
        {form.triggerType === "schedule" && (
          <Select label="Schedule" hideLabel value={form.schedule} onChange={(e) => onChange({ schedule: e.target.value })} options={scheduleChoices} />
        )}
        {form.triggerType === "event" && (
          <Select label="Event" hideLabel value={form.eventType} onChange={(e) => onChange({ eventType: e.target.value })} options={automationEvents} />
        )}
        {form.triggerType === "webhook" && (
          <p className="au-muted">Webhook triggers fire when an external system posts to your organization&apos;s webhook URL.</p>
        )}
      </div>

      <div className="au-field" role="group" aria-label="Action">
        <span>Action</span>
        <div className="au-choices">
          {automationActions.map((a) => (
            <Button key={a.value} className="au-choice" aria-pressed={form.actionType === a.value} onClick={() => onChange({ actionType: a.value })}>
              {a.label}
            </Button>
          ))}
        </div>
      </div>
      <Select
        label="Agent (optional)"
        value={form.agentId}
        onChange={(e) => onChange({ agentId: e.target.value })}
        options={[
          { value: "", label: "— Any / unassigned —" },
          ...agents.map((a) => ({ value: a.agentId, label: a.avatar ? `${a.avatar} ${a.name ?? a.agentId}` : (a.name ?? a.agentId) })),
        ]}
      />

      {fields === "task" && (
        <>
          <TextField
            label="Task title"
            value={form.taskTitle}
            placeholder="e.g. Generate weekly metrics report"
            onChange={(e) => onChange({ taskTitle: e.target.value })}
          />
          <TextArea
            label="Task description / instructions"
            rows={3}
            value={form.taskDescription}
            placeholder="Detailed instructions for the agent…"
            onChange={(e) => onChange({ taskDescription: e.target.value })}
          />
        </>
      )}
      {fields === "notification" && (
        <>
          <Select label="Channel" value={form.channel} onChange={(e) => onChange({ channel: e.target.value })} options={notificationChannels} />
          <TextArea label="Message" rows={3} value={form.message} placeholder="Message to send…" onChange={(e) => onChange({ message: e.target.value })} />
        </>
      )}
      {fields === "accounts" && <PublishingAccounts ticked={form.publishingAccountIds} onChange={(ids) => onChange({ publishingAccountIds: ids })} />}

      <label className="au-switch-line">
        <Switch label="Enable immediately" checked={form.enabled} onChange={(on) => onChange({ enabled: on })} />
        <span>
          <strong>Enable immediately</strong>
          <span className="au-muted"> Run this automation on its schedule once saved</span>
        </span>
      </label>
      <div className="au-buttons">
        <Button kind="primary" type="submit" className="au-primary" disabled={form.name.trim() === ""} busy={saving} busyLabel="Saving…">
          {editing ? "Update" : "Create Automation"}
        </Button>
        <Button className="au-button" onClick={onCancel}>
          Cancel
        </Button>
      </div>
    </form>
  );
}

// Subscribed only while the form shows the publishing action.
function PublishingAccounts({ ticked, onChange }: { ticked: string[]; onChange(ids: string[]): void }) {
  const accounts = useQuery(api.publishingAccounts.list, {});
  return (
    <div className="au-field" role="group" aria-label="Publishing accounts">
      <span>Publishing accounts</span>
      {accounts === undefined ? (
        <p className="au-muted">Loading accounts…</p>
      ) : accounts.length === 0 ? (
        <p className="au-muted">No publishing accounts yet — add them in Settings → AI Browse.</p>
      ) : (
        accounts.map((a) => (
          <Checkbox
            key={a._id}
            className="au-check"
            checked={ticked.includes(a._id)}
            onChange={(checked) => onChange(checked ? [...ticked, a._id] : ticked.filter((id) => id !== a._id))}
            label={
              <>
                {a.label} <span className="au-muted">{a.platform ?? "custom"}</span>
              </>
            }
          />
        ))
      )}
    </div>
  );
}
