import { NotBuiltPage } from "../frame/page/NotBuiltPage";

export interface OnboardingWizardProps {
  onComplete: () => void;
  onSkip: () => void;
}

// The onboarding wizard. Not built yet; skipping ends it for this page.
export function OnboardingWizard({ onSkip }: OnboardingWizardProps) {
  return (
    <div style={{ minHeight: "100vh" }}>
      <NotBuiltPage page="onboarding" name="Welcome to Druvo" />
      <button type="button" className="druvo-button" style={{ marginLeft: "1.5rem" }} onClick={onSkip}>
        Skip for now
      </button>
    </div>
  );
}
