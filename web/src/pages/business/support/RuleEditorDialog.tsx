import { useState } from "react";
import type { Agent } from "../../../frame/backend/api";
import { Button, Field, selectStyle, TextInput } from "../integrations/ui";
import { Dialog } from "./Dialog";
import {
  actionTypes,
  agentChoiceLabel,
  canSaveRule,
  conditionFields,
  newAction,
  newCondition,
  operators,
  priorityChoices,
  triggers,
  valueControlOf,
  type RuleDraft,
} from "./rulesModel";

const blanks = (s: string) => s.replaceAll("_", " ");

function ActionValue({ type, value, agents, onChange }: { type: string; value: string; agents: Agent[]; onChange: (v: string) => void }) {
  const control = valueControlOf(type);
  switch (control.kind) {
    case "priority":
      return (
        <select aria-label="Action value" style={{ ...selectStyle, flex: 1 }} value={value} onChange={(e) => onChange(e.target.value)}>
          {priorityChoices.map((p) => <option key={p.value} value={p.value}>{p.label}</option>)}
        </select>
      );
    case "agent":
      return (
        <select aria-label="Action value" style={{ ...selectStyle, flex: 1 }} value={value} onChange={(e) => onChange(e.target.value)}>
          <option value="">Select agent...</option>
          {agents.map((a) => <option key={a._id} value={a.name ?? a.agentId}>{agentChoiceLabel(a)}</option>)}
        </select>
      );
    case "lines":
      return <textarea aria-label="Action value" className="sq-textarea" style={{ flex: 1 }} rows={2} placeholder={control.placeholder} value={value} onChange={(e) => onChange(e.target.value)} />;
    case "text":
      return <TextInput aria-label="Action value" style={{ flex: 1 }} placeholder={control.placeholder} value={value} onChange={(e) => onChange(e.target.value)} />;
  }
}

/**
 * The rule editor on a draft the panel holds. Saving waits for the back
 * end: the panel closes it only when the save went through.
 */
export function RuleEditorDialog({
  editing,
  draft,
  setDraft,
  agents,
  onSave,
  onClose,
}: {
  editing: boolean;
  draft: RuleDraft;
  setDraft: (d: RuleDraft) => void;
  agents: Agent[];
  onSave: () => Promise<void>;
  onClose: () => void;
}) {
  const [saving, setSaving] = useState(false);
  const set = (fields: Partial<RuleDraft>) => setDraft({ ...draft, ...fields });
  const setCondition = (i: number, fields: Partial<RuleDraft["conditions"][number]>) =>
    set({ conditions: draft.conditions.map((c, j) => (j === i ? { ...c, ...fields } : c)) });
  const setAction = (i: number, fields: Partial<RuleDraft["actions"][number]>) => set({ actions: draft.actions.map((a, j) => (j === i ? { ...a, ...fields } : a)) });

  const save = async () => {
    if (saving || !canSaveRule(draft)) return;
    setSaving(true);
    try {
      await onSave();
    } finally {
      setSaving(false);
    }
  };

  return (
    <Dialog title={editing ? "Edit Rule" : "New Rule"} onClose={onClose} testId="rule-editor">
      <Field label="Name">
        <TextInput placeholder="e.g. Auto-escalate urgent tickets" value={draft.name} onChange={(e) => set({ name: e.target.value })} />
      </Field>
      <Field label="Description (optional)">
        <TextInput placeholder="Brief description of what this rule does" value={draft.description} onChange={(e) => set({ description: e.target.value })} />
      </Field>
      <div className="sq-edit-row">
        <Field label="Trigger">
          <select style={selectStyle} value={draft.trigger} onChange={(e) => set({ trigger: e.target.value })}>
            {triggers.map((t) => <option key={t.value} value={t.value}>{t.label}</option>)}
          </select>
        </Field>
        <Field label="Priority (lower = runs first)">
          <TextInput type="number" min={0} step={1} value={draft.priority} onChange={(e) => set({ priority: e.target.value })} />
        </Field>
      </div>

      <section className="sq-section" aria-label="Conditions">
        <div className="sq-dialog-head">
          <h3>Conditions</h3>
          <Button onClick={() => set({ conditions: [...draft.conditions, newCondition()] })}>+ Add Condition</Button>
        </div>
        {draft.conditions.length === 0 ? (
          <div className="sq-muted">No conditions -- rule will match all events of this trigger type</div>
        ) : (
          draft.conditions.map((c, i) => (
            <div key={i} className="sq-edit-row" data-testid="condition-row">
              <select aria-label="Condition field" style={selectStyle} value={c.field} onChange={(e) => setCondition(i, { field: e.target.value })}>
                {conditionFields.map((f) => <option key={f} value={f}>{f}</option>)}
              </select>
              <select aria-label="Condition operator" style={selectStyle} value={c.operator} onChange={(e) => setCondition(i, { operator: e.target.value })}>
                {operators.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
              </select>
              <TextInput aria-label="Condition value" style={{ flex: 1 }} placeholder="value" value={c.value} onChange={(e) => setCondition(i, { value: e.target.value })} />
              <button type="button" className="sq-icon" aria-label="Remove condition" onClick={() => set({ conditions: draft.conditions.filter((_, j) => j !== i) })}>×</button>
            </div>
          ))
        )}
      </section>

      <section className="sq-section" aria-label="Actions">
        <div className="sq-dialog-head">
          <h3>Actions</h3>
          <Button onClick={() => set({ actions: [...draft.actions, newAction()] })}>+ Add Action</Button>
        </div>
        {draft.actions.length === 0 ? (
          <div className="sq-muted">No actions configured -- add at least one action</div>
        ) : (
          draft.actions.map((a, i) => (
            <div key={i} className="sq-edit-row" data-testid="action-row">
              <select aria-label="Action type" style={selectStyle} value={a.type} onChange={(e) => setAction(i, { type: e.target.value, value: "" })}>
                {actionTypes.map((t) => <option key={t.value} value={t.value}>{blanks(t.value)}</option>)}
              </select>
              <ActionValue type={a.type} value={a.value} agents={agents} onChange={(value) => setAction(i, { value })} />
              <button type="button" className="sq-icon" aria-label="Remove action" onClick={() => set({ actions: draft.actions.filter((_, j) => j !== i) })}>×</button>
            </div>
          ))
        )}
      </section>

      <div className="sq-buttons" style={{ justifyContent: "flex-end" }}>
        <Button onClick={onClose}>Cancel</Button>
        <Button variant="primary" disabled={!canSaveRule(draft) || saving} onClick={() => void save()}>
          {editing ? "Save Changes" : "Create Rule"}
        </Button>
      </div>
    </Dialog>
  );
}
