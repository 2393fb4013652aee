import { pulseRef } from "../activity/pulseStep";
import type { PipelinePhaseState } from "./logModel";
import "../activity/agents.css";
import "./run.css";

const stateHue = { pending: "grey", active: "blue", done: "emerald", issue: "amber" } as const;

/** A phase of the pipeline: grey pending, blue and pulsing active, emerald done, amber issue. */
export function PhaseChip({ label, state }: { label: string; state: PipelinePhaseState }) {
  return (
    <span data-testid="phase-chip" data-state={state} data-hue={stateHue[state]} className="run-phase-chip">
      <span ref={state === "active" ? pulseRef : undefined} className={state === "active" ? "run-phase-dot act-pulse" : "run-phase-dot"} />
      {label}
    </span>
  );
}
