import type { Agent } from "../../../frame/backend";
import { Button, Dialog, Select, TextArea, TextField } from "../../../frame/design";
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
        <Select
          label="Action value"
          hideLabel
          fieldClassName="support-grow"
          value={value}
          onChange={(e) => onChange(e.target.value)}
          options={priorityChoices}
        />
      );
    case "agent":
      return (
        <Select label="Action value" hideLabel fieldClassName="support-grow" value={value} onChange={(e) => onChange(e.target.value)}>
          <option value="">Select agent...</option>
          {agents.map((a) => (
            <option key={a._id} value={a.name ?? a.agentId}>
              {agentChoiceLabel(a)}
            </option>
          ))}
        </Select>
      );
    case "lines":
      return (
        <TextArea
          label="Action value"
          hideLabel
          fieldClassName="support-grow"
          rows={2}
          placeholder={control.placeholder}
          value={value}
          onChange={(e) => onChange(e.target.value)}
        />
      );
    case "text":
      return (
        <TextField
          label="Action value"
          hideLabel
          fieldClassName="support-grow"
          placeholder={control.placeholder}
          value={value}
          onChange={(e) => onChange(e.target.value)}
        />
      );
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
  const set = (fields: Partial<RuleDraft>) => setDraft({ ...draft, ...fields });
  const setCondition = (i: number, fields: Partial<RuleDraft["conditions"][number]>) =>
    set({ conditions: draft.conditions.map((c, j) => (j === i ? { ...c, ...fields } : c)) });
  const setAction = (i: number, fields: Partial<RuleDraft["actions"][number]>) =>
    set({ actions: draft.actions.map((a, j) => (j === i ? { ...a, ...fields } : a)) });

  return (
    <Dialog title={editing ? "Edit Rule" : "New Rule"} onClose={onClose} width={620} testId="rule-editor" className="support-dialog">
      <TextField label="Name" placeholder="e.g. Auto-escalate urgent tickets" value={draft.name} onChange={(e) => set({ name: e.target.value })} />
      <TextField
        label="Description (optional)"
        placeholder="Brief description of what this rule does"
        value={draft.description}
        onChange={(e) => set({ description: e.target.value })}
      />
      <div className="support-edit-row">
        <Select label="Trigger" value={draft.trigger} onChange={(e) => set({ trigger: e.target.value })} options={triggers} />
        <TextField
          label="Priority (lower = runs first)"
          type="number"
          min={0}
          step={1}
          value={draft.priority}
          onChange={(e) => set({ priority: e.target.value })}
        />
      </div>

      <section className="support-section" aria-label="Conditions">
        <div className="support-head">
          <h3>Conditions</h3>
          <Button onClick={() => set({ conditions: [...draft.conditions, newCondition()] })}>+ Add Condition</Button>
        </div>
        {draft.conditions.length === 0 ? (
          <div className="support-muted">No conditions -- rule will match all events of this trigger type</div>
        ) : (
          draft.conditions.map((c, i) => (
            <div key={i} className="support-edit-row" data-testid="condition-row">
              <Select
                label="Condition field"
                hideLabel
                value={c.field}
                onChange={(e) => setCondition(i, { field: e.target.value })}
                options={conditionFields.map((f) => ({ value: f, label: f }))}
              />
              <Select
                label="Condition operator"
                hideLabel
                value={c.operator}
                onChange={(e) => setCondition(i, { operator: e.target.value })}
                options={operators}
              />
              <TextField
                label="Condition value"
                hideLabel
                fieldClassName="support-grow"
                placeholder="value"
                value={c.value}
                onChange={(e) => setCondition(i, { value: e.target.value })}
              />
              <Button className="support-icon" aria-label="Remove condition" onClick={() => set({ conditions: draft.conditions.filter((_, j) => j !== i) })}>
                ×
              </Button>
            </div>
          ))
        )}
      </section>

      <section className="support-section" aria-label="Actions">
        <div className="support-head">
          <h3>Actions</h3>
          <Button onClick={() => set({ actions: [...draft.actions, newAction()] })}>+ Add Action</Button>
        </div>
        {draft.actions.length === 0 ? (
          <div className="support-muted">No actions configured -- add at least one action</div>
        ) : (
          draft.actions.map((a, i) => (
            <div key={i} className="support-edit-row" data-testid="action-row">
              <Select
                label="Action type"
                hideLabel
                value={a.type}
                onChange={(e) => setAction(i, { type: e.target.value, value: "" })}
                options={actionTypes.map((t) => ({ value: t.value, label: blanks(t.value) }))}
              />
              <ActionValue type={a.type} value={a.value} agents={agents} onChange={(value) => setAction(i, { value })} />
              <Button className="support-icon" aria-label="Remove action" onClick={() => set({ actions: draft.actions.filter((_, j) => j !== i) })}>
                ×
              </Button>
            </div>
          ))
        )}
      </section>

      <div className="support-buttons support-buttons-end">
        <Button onClick={onClose}>Cancel</Button>
        <Button kind="primary" disabled={!canSaveRule(draft)} run={onSave}>
          {editing ? "Save Changes" : "Create Rule"}
        </Button>
      </div>
    </Dialog>
  );
}
