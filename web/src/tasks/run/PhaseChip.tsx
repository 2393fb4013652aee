import { useThemeTokens } from "../../frame/design";
import { hues, tint } from "../hues";
import type { PipelinePhaseState } from "./logModel";
import "../agents/agents.css";

const stateHue = { pending: "grey", active: "blue", done: "emerald", issue: "amber" } as const;

/** A phase of the pipeline: grey pending, blue and pulsing active, emerald done, amber issue. */
export function PhaseChip({ label, state }: { label: string; state: PipelinePhaseState }) {
  const t = useThemeTokens();
  const color = hues[stateHue[state]];
  return (
    <span data-testid="phase-chip" data-state={state} style={{ display: "inline-flex", alignItems: "center", gap: 4, padding: "1px 7px", borderRadius: 999, fontSize: 10, fontWeight: 700, textTransform: "uppercase", color: state === "pending" ? t.fgSoft : color, background: tint(color, 14), boxShadow: state === "active" ? `0 0 0 1px ${color}` : undefined }}>
      <span className={state === "active" ? "druvo-pulse" : undefined} style={{ width: 6, height: 6, borderRadius: "50%", background: color }} />
      {label}
    </span>
  );
}
