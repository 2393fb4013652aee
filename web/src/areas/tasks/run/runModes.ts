// How autonomously an agent runs a task: the choices of the run-mode picker.

/** The run modes the back end knows. */
export type RunMode = "auto" | "plan" | "agentic";
/** A picker's value: a run mode, or one of the extended choices the creation dialog maps onto "plan". */
export type RunModeChoice = RunMode | "iterative" | "max";

export interface RunModeOption {
  value: RunModeChoice;
  icon: string;
  label: string;
  tagline: string;
}

export const runModes: readonly RunModeOption[] = [
  { value: "auto", icon: "🤖", label: "Auto", tagline: "Execute now. Pings me only for blocking decisions." },
  { value: "plan", icon: "📋", label: "Plan first", tagline: "Drafts a plan I approve before any code is written." },
  { value: "agentic", icon: "🔁", label: "Fully agentic", tagline: "Plans, executes, retries on its own. Only pings me when truly stuck." },
];

export const extendedRunModes: readonly RunModeOption[] = [
  { value: "iterative", icon: "🪜", label: "Iterative plan", tagline: "Plans phase by phase — I approve each phase before it executes." },
  { value: "max", icon: "🚀", label: "Max autonomy", tagline: "Plan once, then continuous runs across backends until I stop it." },
];
