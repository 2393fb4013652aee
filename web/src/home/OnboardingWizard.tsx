// The shell's onboarding gate shows this wizard.
export { OnboardingWizard, type OnboardingWizardProps } from "../areas/home/onboarding/OnboardingWizard";
