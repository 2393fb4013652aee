// Step 4: the support automation switch and its rule presets.
import { Button, Checkbox } from "../../../frame/design";
import { StepSwitchRow } from "./controls";
import { supportRulePresets, type SupportRulePreset } from "./onboardingModel";
import type { OnboardingWizardState } from "./useOnboardingWizard";

function PresetGroup({ w, title, group }: { w: OnboardingWizardState; title: string; group: SupportRulePreset["group"] }) {
  const s = w.support;
  return (
    <fieldset className="onb-presets" disabled={!s.supportAutoEnabled} data-dimmed={!s.supportAutoEnabled}>
      <legend>{title}</legend>
      {supportRulePresets
        .filter((p) => p.group === group)
        .map((p) => (
          <Checkbox
            key={p.id}
            className="onb-preset"
            checked={s.supportPresets.includes(p.id)}
            onChange={(checked) => s.togglePresetId(p.id, checked)}
            label={
              <>
                <span>
                  <span className="onb-choice-title">{p.name}</span>
                  <span className="onb-muted">{p.description}</span>
                </span>
              </>
            }
          />
        ))}
    </fieldset>
  );
}

export function SupportStep({ w }: { w: OnboardingWizardState }) {
  const s = w.support;
  return (
    <>
      <h1>Support Automation</h1>
      <p className="onb-lead">Configure how AI handles support tickets.</p>
      <StepSwitchRow
        label="Enable automated support rules"
        hint="Automatically triage, escalate, and respond to support tickets"
        on={s.supportAutoEnabled}
        onChange={s.setSupportAutoEnabled}
      />
      <PresetGroup w={w} title="Human-in-the-Loop Rules" group="hitl" />
      <PresetGroup w={w} title="Auto-Response Rules" group="auto" />
      <div className="onb-row onb-end">
        <Button className="onb-button" onClick={() => w.setStep(5)}>
          Next
        </Button>
      </div>
    </>
  );
}
