import type { EscalationLevel } from "../../../frame/backend";
import { Button, Select, Switch, TextArea, TextField, Checkbox } from "../../../frame/design";
import { escalationChoices, maxTurnsFrom } from "./aiModel";
import { retryEscalationPresets, type EscalationLadder } from "./catalog";
import type { AiSettings } from "./useAiSettings";

const ladders = Object.keys(retryEscalationPresets) as EscalationLadder[];

export function RetryEscalationSection({ s }: { s: AiSettings }) {
  const { escalationForm: form, setEscalationForm: setForm } = s;
  const editLevel = (at: number, patch: Partial<EscalationLevel>) =>
    setForm((f) => ({ ...f, levels: f.levels.map((l, i) => (i === at ? { ...l, ...patch } : l)) }));
  return (
    <section className="settings-section" aria-labelledby="ai-escalation-heading">
      <div className="settings-row settings-spread">
        <h2 id="ai-escalation-heading">Retry Escalation</h2>
        <span className="settings-row">
          {form.enabled ? "Enabled" : "Disabled"}
          <Switch label="Retry escalation" checked={form.enabled} onChange={(on) => setForm((f) => ({ ...f, enabled: on }))} />
        </span>
      </div>
      <p className="settings-lead">
        Failed tasks auto-escalate through increasingly powerful models and strategies. 5-depth retry system before requesting human help.
      </p>
      <div className="settings-row" role="group" aria-label="Escalation ladder">
        {ladders.map((key) => (
          <Button key={key} onClick={() => setForm((f) => ({ ...f, levels: retryEscalationPresets[key].levels.map((l) => ({ ...l })) }))}>
            {retryEscalationPresets[key].button}
          </Button>
        ))}
      </div>
      <ol className="settings-levels">
        {form.levels.map((level, i) => (
          <li key={i} className="settings-level" data-enabled={level.enabled} aria-label={`Level ${level.depth}`}>
            <span className="settings-level-depth">{level.depth}</span>
            <div className="settings-level-fields">
              <div className="settings-row">
                <TextField hideLabel label={`Level ${level.depth} name`} value={level.name} onChange={(e) => editLevel(i, { name: e.target.value })} />
                <Checkbox className="settings-row" checked={level.enabled} onChange={(checked) => editLevel(i, { enabled: checked })} label="Active" />
              </div>
              <div className="settings-row">
                <div className="settings-row">
                  Model
                  <Select hideLabel label={`Level ${level.depth} model`} value={level.model} onChange={(e) => editLevel(i, { model: e.target.value })}>
                    {escalationChoices(level.model).map((o) => (
                      <option key={o.value} value={o.value}>
                        {o.label}
                      </option>
                    ))}
                  </Select>
                </div>
                <div className="settings-row">
                  Max Turns
                  <TextField
                    hideLabel
                    label={`Level ${level.depth} max turns`}
                    className="settings-narrow"
                    type="number"
                    min={10}
                    max={100}
                    value={level.maxTurns}
                    onChange={(e) => editLevel(i, { maxTurns: maxTurnsFrom(e.target.value) })}
                  />
                </div>
              </div>
              <div className="settings-row">
                Strategy
                <TextArea
                  hideLabel
                  label={`Level ${level.depth} strategy`}
                  fieldClassName="settings-strategy"
                  rows={1}
                  value={level.strategy}
                  onChange={(e) => editLevel(i, { strategy: e.target.value })}
                />
              </div>
            </div>
          </li>
        ))}
      </ol>
      <Button kind="primary" busyLabel="Saving..." run={s.saveEscalation}>
        Save Escalation Settings
      </Button>
    </section>
  );
}
