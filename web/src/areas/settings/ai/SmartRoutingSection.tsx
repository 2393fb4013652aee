import type { RoutingRule } from "../../../frame/backend";
import { Button, Select, Checkbox } from "../../../frame/design";
import { ruleChoices } from "./aiModel";
import { routingPresets, routingTaskTypes, type RoutingPresetKey } from "./catalog";
import type { AiSettings } from "./useAiSettings";

const presetKeys = Object.keys(routingPresets) as RoutingPresetKey[];

export function SmartRoutingSection({ s }: { s: AiSettings }) {
  const { rules, preset } = s.form;
  // Every edit of the rules makes the list a custom one.
  const editRules = (change: (rules: RoutingRule[]) => RoutingRule[]) => s.setForm((f) => ({ ...f, rules: change(f.rules), preset: "custom" }));
  const editRule = (at: number, patch: Partial<RoutingRule>) => editRules((rs) => rs.map((r, i) => (i === at ? { ...r, ...patch } : r)));
  return (
    <section className="settings-section" aria-labelledby="ai-routing-heading">
      <h2 id="ai-routing-heading">Smart Task Routing</h2>
      <p className="settings-lead">Automatically use the best model for each task type. Save costs on routine tasks, use premium models for complex work.</p>
      <div className="settings-row" role="group" aria-label="Routing preset">
        {presetKeys.map((key) => (
          <Button
            key={key}
            selected={preset === key}
            onClick={() => s.setForm((f) => ({ ...f, rules: routingPresets[key].rules.map((r) => ({ ...r })), preset: key }))}
          >
            {routingPresets[key].button}
          </Button>
        ))}
        <Button selected={preset === "custom"} onClick={() => s.setForm((f) => ({ ...f, preset: "custom" }))}>
          Custom
        </Button>
      </div>
      <ul className="settings-rule-list">
        {rules.map((rule, i) => {
          const { options, chosen } = ruleChoices(rule);
          return (
            <li key={i} className="settings-row">
              <Select hideLabel label={`Rule ${i + 1} task type`} value={rule.taskType} onChange={(e) => editRule(i, { taskType: e.target.value })}>
                {routingTaskTypes.map((t) => (
                  <option key={t.value} value={t.value}>
                    {t.label}
                  </option>
                ))}
              </Select>
              <span aria-hidden="true">→</span>
              <Select
                hideLabel
                label={`Rule ${i + 1} model`}
                value={chosen}
                onChange={(e) => {
                  const o = options[Number(e.target.value)]!;
                  editRule(i, { provider: o.provider, model: o.model });
                }}
              >
                {options.map((o, at) => (
                  <option key={at} value={at}>
                    {o.label}
                  </option>
                ))}
              </Select>
              <Checkbox className="settings-row" checked={rule.enabled} onChange={(checked) => editRule(i, { enabled: checked })} label="On" />
              <Button aria-label={`Remove rule ${i + 1}`} onClick={() => editRules((rs) => rs.filter((_, at) => at !== i))}>
                x
              </Button>
            </li>
          );
        })}
      </ul>
      <div className="settings-row">
        <Button onClick={() => editRules((rs) => [...rs, { taskType: "feature", provider: "claude-max", model: "claude-sonnet-5", enabled: true }])}>
          + Add Rule
        </Button>
        {rules.length > 0 && <span className="settings-muted">Routing rules are saved with AI settings above.</span>}
      </div>
    </section>
  );
}
