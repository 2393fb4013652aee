// The shell's onboarding gate shows this wizard.
export { OnboardingWizard, type OnboardingWizardProps } from "./onboarding/OnboardingWizard";
