import { useEffect, useRef } from "react";
import { api, type Agent } from "../../../frame/backend/api";
import { useQuery } from "../../../frame/backend/hooks";
import {
  actionFields,
  automationActions,
  automationEvents,
  notificationChannels,
  schedulePresets,
  triggerTypes,
  type AutomationForm,
} from "./model";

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
  const scheduleChoices = schedulePresets.some((p) => p.value === form.schedule) ? schedulePresets : [{ value: form.schedule, label: form.schedule }, ...schedulePresets];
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
      <label className="au-field">
        <span>Name *</span>
        <input value={form.name} placeholder="e.g. Weekly metrics report" onChange={(e) => onChange({ name: e.target.value })} />
      </label>
      <label className="au-field">
        <span>Description</span>
        <input value={form.description} placeholder="Optional — describe what this automation does" onChange={(e) => onChange({ description: e.target.value })} />
      </label>

      <div className="au-field" role="group" aria-label="Trigger">
        <span>Trigger</span>
        <div className="au-choices">
          {triggerTypes.map((t) => (
            <button key={t.value} type="button" className="au-choice" aria-pressed={form.triggerType === t.value} onClick={() => onChange({ triggerType: t.value })}>
              {t.label}
            </button>
          ))}
        </div>
        {form.triggerType === "schedule" && (
          <select aria-label="Schedule" value={form.schedule} onChange={(e) => onChange({ schedule: e.target.value })}>
            {scheduleChoices.map((p) => <option key={p.value} value={p.value}>{p.label}</option>)}
          </select>
        )}
        {form.triggerType === "event" && (
          <select aria-label="Event" value={form.eventType} onChange={(e) => onChange({ eventType: e.target.value })}>
            {automationEvents.map((ev) => <option key={ev.value} value={ev.value}>{ev.label}</option>)}
          </select>
        )}
        {form.triggerType === "webhook" && <p className="au-muted">Webhook triggers fire when an external system posts to your organization&apos;s webhook URL.</p>}
      </div>

      <div className="au-field" role="group" aria-label="Action">
        <span>Action</span>
        <div className="au-choices">
          {automationActions.map((a) => (
            <button key={a.value} type="button" className="au-choice" aria-pressed={form.actionType === a.value} onClick={() => onChange({ actionType: a.value })}>
              {a.label}
            </button>
          ))}
        </div>
      </div>
      <label className="au-field">
        <span>Agent (optional)</span>
        <select value={form.agentId} onChange={(e) => onChange({ agentId: e.target.value })}>
          <option value="">— Any / unassigned —</option>
          {agents.map((a) => (
            <option key={a._id} value={a.agentId}>{a.avatar ? `${a.avatar} ${a.name ?? a.agentId}` : (a.name ?? a.agentId)}</option>
          ))}
        </select>
      </label>

      {fields === "task" && (
        <>
          <label className="au-field">
            <span>Task title</span>
            <input value={form.taskTitle} placeholder="e.g. Generate weekly metrics report" onChange={(e) => onChange({ taskTitle: e.target.value })} />
          </label>
          <label className="au-field">
            <span>Task description / instructions</span>
            <textarea rows={3} value={form.taskDescription} placeholder="Detailed instructions for the agent…" onChange={(e) => onChange({ taskDescription: e.target.value })} />
          </label>
        </>
      )}
      {fields === "notification" && (
        <>
          <label className="au-field">
            <span>Channel</span>
            <select value={form.channel} onChange={(e) => onChange({ channel: e.target.value })}>
              {notificationChannels.map((c) => <option key={c.value} value={c.value}>{c.label}</option>)}
            </select>
          </label>
          <label className="au-field">
            <span>Message</span>
            <textarea rows={3} value={form.message} placeholder="Message to send…" onChange={(e) => onChange({ message: e.target.value })} />
          </label>
        </>
      )}
      {fields === "accounts" && <PublishingAccounts ticked={form.publishingAccountIds} onChange={(ids) => onChange({ publishingAccountIds: ids })} />}

      <label className="au-switch-line">
        <input type="checkbox" role="switch" checked={form.enabled} onChange={(e) => onChange({ enabled: e.target.checked })} />
        <span>
          <strong>Enable immediately</strong>
          <span className="au-muted"> Run this automation on its schedule once saved</span>
        </span>
      </label>
      <div className="au-buttons">
        <button type="submit" className="au-primary" disabled={saving || form.name.trim() === ""}>
          {saving ? "Saving…" : editing ? "Update" : "Create Automation"}
        </button>
        <button type="button" className="au-button" onClick={onCancel}>Cancel</button>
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
          <label key={a._id} className="au-check">
            <input
              type="checkbox"
              checked={ticked.includes(a._id)}
              onChange={(e) => onChange(e.target.checked ? [...ticked, a._id] : ticked.filter((id) => id !== a._id))}
            />
            {a.label} <span className="au-muted">{a.platform ?? "custom"}</span>
          </label>
        ))
      )}
    </div>
  );
}
