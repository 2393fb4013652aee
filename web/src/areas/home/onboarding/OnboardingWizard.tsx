// The first-run wizard of an organisation, shown by the shell in place of
// everything else until it completes or is skipped.
import { Button } from "../../../frame/design";
import { BrandStep } from "./BrandStep";
import { ConfigureStep } from "./ConfigureStep";
import { LaunchStep } from "./LaunchStep";
import { SupportStep } from "./SupportStep";
import { ToolsStep } from "./ToolsStep";
import { useOnboardingWizard, type OnboardingWizardState, type Step, type WizardCallbacks } from "./useOnboardingWizard";
import "./onboarding.css";

export type OnboardingWizardProps = WizardCallbacks;

const stepNames = ["Welcome", "Tools", "Configure", "Support", "Brand", "Launch"] as const;

function ProgressRow({ step }: { step: Step }) {
  return (
    <ol className="onb-progress" aria-label="Setup progress">
      {stepNames.map((name, i) => {
        const n = i + 1;
        const state = n < step ? "done" : n === step ? "current" : "later";
        return (
          <li key={name} data-state={state} aria-current={state === "current" ? "step" : undefined}>
            <span className="onb-step-circle">{state === "done" ? "✓" : n}</span>
            <span className="onb-step-name">{name}</span>
            {n < stepNames.length && <span className="onb-step-line" data-done={n < step} />}
          </li>
        );
      })}
    </ol>
  );
}

function Welcome({ w }: { w: OnboardingWizardState }) {
  return (
    <div className="onb-welcome">
      <h1>Welcome to Druvo</h1>
      <p className="onb-lead">Your multi-agent AI command center. Let's detect your tools and get you started.</p>
      <Button className="onb-button" onClick={w.tools.start}>
        Get Started
      </Button>
    </div>
  );
}

function CurrentStep({ w }: { w: OnboardingWizardState }) {
  switch (w.step) {
    case 1:
      return <Welcome w={w} />;
    case 2:
      return <ToolsStep w={w} />;
    case 3:
      return <ConfigureStep w={w} />;
    case 4:
      return <SupportStep w={w} />;
    case 5:
      return <BrandStep w={w} />;
    default:
      return <LaunchStep w={w} />;
  }
}

export function OnboardingWizard(props: OnboardingWizardProps) {
  const w = useOnboardingWizard(props);
  return (
    <div className="onb" data-testid="onboarding-wizard" data-step={stepNames[w.step - 1]}>
      <div className="onb-panel">
        <ProgressRow step={w.step} />
        <main className="onb-body">
          <CurrentStep w={w} />
        </main>
        <Button className="onb-skip" onClick={() => void w.skip()}>
          Skip Setup
        </Button>
      </div>
    </div>
  );
}
