import type { TriageOverride } from "../../../frame/backend";
import { Button, Empty, Select, Switch, Checkbox } from "../../../frame/design";
import { overrideChoices, successRate } from "./aiModel";
import { routingTaskTypes, triageBiasPresets } from "./catalog";
import type { AiSettings } from "./useAiSettings";

function TaskTypeChoice({ value, label, onChange }: { value: string; label: string; onChange(value: string): void }) {
  return (
    <Select hideLabel label={label} value={value} onChange={(e) => onChange(e.target.value)}>
      {routingTaskTypes.map((t) => (
        <option key={t.value} value={t.value}>
          {t.label}
        </option>
      ))}
    </Select>
  );
}

export function ModelTriageSection({ s }: { s: AiSettings }) {
  const { triageForm: form, setTriageForm: setForm } = s;
  const editOverride = (at: number, patch: Partial<TriageOverride>) =>
    setForm((f) => ({ ...f, overrides: f.overrides.map((o, i) => (i === at ? { ...o, ...patch } : o)) }));
  const rows = s.recommendations ?? [];
  const lastComputedAt = s.triage?.lastComputedAt;

  return (
    <section className="settings-section" aria-labelledby="ai-triage-heading">
      <div className="settings-row settings-spread">
        <h2 id="ai-triage-heading">Model Triage (AI-Optimized)</h2>
        <span className="settings-row">
          {form.enabled ? "Enabled" : "Disabled"}
          <Switch label="Model triage" checked={form.enabled} onChange={(on) => setForm((f) => ({ ...f, enabled: on }))} />
        </span>
      </div>
      <p className="settings-lead">
        Analyzes historical task performance and cost data, then automatically routes tasks to the optimal model. Replaces manual routing rules with data-driven
        recommendations.
      </p>
      <div className="settings-row" role="group" aria-label="Optimization bias preset">
        {triageBiasPresets.map((p) => (
          <Button key={p.label} selected={form.bias === p.value} onClick={() => setForm((f) => ({ ...f, bias: p.value }))}>
            {p.label}
          </Button>
        ))}
      </div>
      <div className="settings-row settings-slider">
        <span className="settings-muted">Cost</span>
        <input
          type="range"
          min={0}
          max={1}
          step={0.05}
          aria-label="Optimization bias"
          value={form.bias}
          onChange={(e) => {
            const bias = Number(e.target.value);
            setForm((f) => ({ ...f, bias }));
          }}
        />
        <span className="settings-muted">Quality</span>
        <span>Optimization Bias: {form.bias.toFixed(2)}</span>
      </div>
      {rows.length > 0 ? (
        <>
          <h3>Recommendations</h3>
          <table className="settings-table">
            <thead>
              <tr>
                {["Task Type", "Model", "Success", "Avg Cost", "Score", "Data"].map((h) => (
                  <th key={h}>{h}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {rows
                .filter((r) => r.recommended)
                .map((r) => {
                  const rate = successRate(r.successRate);
                  return (
                    <tr key={`${r.taskType}/${r.model}`}>
                      <td>{r.taskType}</td>
                      <td>{r.model}</td>
                      <td data-tone={rate.tone}>{rate.text}</td>
                      <td>${r.avgCostUsd.toFixed(3)}</td>
                      <td>{r.score.toFixed(2)}</td>
                      <td>{r.totalTasks} tasks</td>
                    </tr>
                  );
                })}
            </tbody>
          </table>
        </>
      ) : (
        <Empty>No historical data yet. Recommendations appear after tasks complete.</Empty>
      )}
      <h3>Override Rules</h3>
      <ul className="settings-rule-list">
        {form.overrides.map((o, i) => {
          const { options, chosen } = overrideChoices(o.model);
          return (
            <li key={i} className="settings-row">
              <TaskTypeChoice label={`Override ${i + 1} task type`} value={o.taskType} onChange={(taskType) => editOverride(i, { taskType })} />
              <span aria-hidden="true">→</span>
              <Select
                hideLabel
                label={`Override ${i + 1} model`}
                value={chosen}
                onChange={(e) => editOverride(i, { model: options[Number(e.target.value)]!.model })}
              >
                {options.map((opt, at) => (
                  <option key={at} value={at}>
                    {opt.label}
                  </option>
                ))}
              </Select>
              <Checkbox className="settings-row" checked={o.locked} onChange={(checked) => editOverride(i, { locked: checked })} label="Lock" />
              <Button aria-label={`Remove override ${i + 1}`} onClick={() => setForm((f) => ({ ...f, overrides: f.overrides.filter((_, at) => at !== i) }))}>
                x
              </Button>
            </li>
          );
        })}
      </ul>
      <Button onClick={() => setForm((f) => ({ ...f, overrides: [...f.overrides, { taskType: "feature", model: "claude-opus-4-6", locked: true }] }))}>
        + Add Override
      </Button>
      <div className="settings-row settings-actions settings-spread">
        <span className="settings-row">
          <Button kind="primary" busyLabel="Saving..." run={s.saveTriage}>
            Save Triage Settings
          </Button>
          <Button busyLabel="Computing..." run={s.recomputeTriage}>
            Recompute Now
          </Button>
        </span>
        {typeof lastComputedAt === "number" && <span className="settings-muted">Last computed: {new Date(lastComputedAt).toLocaleString()}</span>}
      </div>
    </section>
  );
}
