import { useState } from "react";
import { api, type Automation, runCall, useMutation, useQuery, useCall } from "../../../frame/backend";
import { Button, List, Loading, askToConfirm } from "../../../frame/design";
import { useNow } from "../../../frame/page";
import { AutomationEditor } from "./AutomationEditor";
import { AutomationRow } from "./AutomationRow";
import { SuperagentCronSection } from "./SuperagentCronSection";
import { useLater } from "../common/useLater";
import { failedCall, formFromAutomation, newAutomationForm, savePayload, type AutomationForm } from "./model";
import "./automations.css";

/** How long the run mark stays after "Run now" settles. */
const runMarkMs = 1_500;

// Rules that make agents act on a schedule, on a workspace event or on a
// webhook call: the list with switch, run now, edit and delete, and the
// inline form. The service carries the rules out and writes their runs.
export default function AutomationsPanel() {
  const automations = useQuery(api.automations.list, {});
  const agents = useQuery(api.agents.list, {}) ?? [];
  const create = useMutation(api.automations.create);
  const update = useMutation(api.automations.update);
  const toggle = useMutation(api.automations.toggle);
  const runNow = useMutation(api.automations.runNow);
  const remove = useMutation(api.automations.remove);
  const now = useNow();

  const [form, setForm] = useState<AutomationForm | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);
  const { busy: saving, run: runSave } = useCall();
  const [running, setRunning] = useState<string | null>(null);
  const later = useLater();

  const open = (next: AutomationForm, id: string | null) => {
    setForm(next);
    setEditingId(id);
  };
  const close = () => {
    setForm(null);
    setEditingId(null);
  };

  async function save() {
    const payload = form && savePayload(form);
    if (!payload) return;
    const saved = await runSave(() => (editingId ? update({ id: editingId, ...payload }) : create(payload)), failedCall);
    if (saved.ok) close();
  }

  function run(a: Automation) {
    setRunning(a._id);
    void runCall(() => runNow({ id: a._id }), failedCall).then(() => {
      // A later press on another row owns the mark by then.
      later(() => setRunning((current) => (current === a._id ? null : current)), runMarkMs);
    });
  }

  async function del(a: Automation) {
    if (!(await askToConfirm("Delete this automation?"))) return;
    void runCall(() => remove({ id: a._id }), failedCall);
  }

  return (
    <div data-testid="page-automations" className="au-page">
      <header className="au-head">
        <div>
          <h1>Automations</h1>
          <p className="au-muted">Set rules that trigger agent actions on a schedule or in response to events.</p>
        </div>
        <Button kind="primary" className="au-primary" onClick={() => open(newAutomationForm(), null)}>
          New Automation
        </Button>
      </header>

      <SuperagentCronSection now={now} />

      {automations === undefined ? (
        <Loading className="au-muted" />
      ) : automations.length === 0 && !form ? (
        <div className="au-card au-empty">
          <div className="au-empty-mark">⚡</div>
          <strong>No automations yet</strong>
          <p className="au-muted">Create a rule to automate repetitive work — daily summaries, deal-triggered tasks, weekly reports.</p>
          <Button kind="primary" className="au-primary" onClick={() => open(newAutomationForm(), null)}>
            Create your first automation
          </Button>
        </div>
      ) : (
        <List gap="s">
          {automations.map((a) => (
            <AutomationRow
              key={a._id}
              automation={a}
              agents={agents}
              now={now}
              running={running === a._id}
              onEdit={() => open(formFromAutomation(a), a._id)}
              onToggle={() => void runCall(() => toggle({ id: a._id, enabled: !a.enabled }), failedCall)}
              onRun={() => run(a)}
              onDelete={() => del(a)}
            />
          ))}
        </List>
      )}

      {form && (
        <AutomationEditor
          key={editingId ?? "new"}
          form={form}
          editing={editingId !== null}
          saving={saving}
          agents={agents}
          onChange={(patch) => setForm((f) => (f ? { ...f, ...patch } : f))}
          onSave={() => void save()}
          onCancel={close}
        />
      )}
    </div>
  );
}
