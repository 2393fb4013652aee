import { Button, Checkbox } from "../../../frame/design";
import type { PlanStep } from "./planSteps";

export function PlanStepSelector({
  steps,
  selected,
  onChange,
}: {
  steps: readonly PlanStep[];
  selected: ReadonlySet<number>;
  onChange: (next: Set<number>) => void;
}) {
  const count = steps.filter((s) => selected.has(s.step)).length;
  const toggle = (n: number) => {
    const next = new Set(selected);
    if (next.has(n)) next.delete(n);
    else next.add(n);
    onChange(next);
  };
  return (
    <div data-testid="plan-steps" className="ap-steps">
      <div className="ap-steps-bar">
        <span className="ap-grow" data-testid="steps-count">
          {count} of {steps.length} steps selected
        </span>
        <Button kind="link" className="ap-steps-link" onClick={() => onChange(new Set(steps.map((s) => s.step)))}>
          Select All
        </Button>
        <Button kind="link" className="ap-steps-link" onClick={() => onChange(new Set())}>
          Deselect All
        </Button>
      </div>
      {steps.map((s, i) => {
        const on = selected.has(s.step);
        return (
          <Checkbox
            key={`${s.step}-${i}`}
            className="ap-step"
            data-on={on}
            checked={on}
            inputLabel={`Step ${s.step}`}
            onChange={() => toggle(s.step)}
            label={
              <>
                <span className="ap-step-body">
                  <span className="ap-step-number">Step {s.step}</span>
                  <span className="ap-step-title">{s.title}</span>
                  {s.description !== "" && <span className="ap-step-description">{s.description}</span>}
                </span>
              </>
            }
          />
        );
      })}
    </div>
  );
}
