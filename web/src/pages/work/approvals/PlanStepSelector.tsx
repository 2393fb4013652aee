import { useThemeTokens } from "../../../frame/design";
import type { PlanStep } from "./planSteps";

export function PlanStepSelector({ steps, selected, onChange }: { steps: readonly PlanStep[]; selected: ReadonlySet<number>; onChange: (next: Set<number>) => void }) {
  const t = useThemeTokens();
  const count = steps.filter((s) => selected.has(s.step)).length;
  const toggle = (n: number) => {
    const next = new Set(selected);
    if (next.has(n)) next.delete(n);
    else next.add(n);
    onChange(next);
  };
  const link = { font: "inherit", fontSize: 12, background: "none", border: "none", color: t.fgSoft, cursor: "pointer", textDecoration: "underline" } as const;
  return (
    <div data-testid="plan-steps" style={{ display: "grid", gap: 6 }}>
      <div style={{ display: "flex", gap: 8, alignItems: "center", fontSize: 12 }}>
        <span style={{ flex: 1 }} data-testid="steps-count">
          {count} of {steps.length} steps selected
        </span>
        <button type="button" style={link} onClick={() => onChange(new Set(steps.map((s) => s.step)))}>
          Select All
        </button>
        <button type="button" style={link} onClick={() => onChange(new Set())}>
          Deselect All
        </button>
      </div>
      {steps.map((s, i) => {
        const on = selected.has(s.step);
        return (
          <label key={`${s.step}-${i}`} style={{ display: "flex", gap: 8, alignItems: "flex-start", padding: "6px 8px", borderRadius: 8, border: `1px solid ${t.line}`, background: on ? t.bgSoft : "transparent", cursor: "pointer" }}>
            <input type="checkbox" checked={on} onChange={() => toggle(s.step)} aria-label={`Step ${s.step}`} />
            <span style={{ display: "grid", gap: 2 }}>
              <span style={{ fontSize: 11, color: t.fgMuted }}>Step {s.step}</span>
              <span style={{ fontSize: 13, fontWeight: 600, textDecoration: on ? "none" : "line-through", color: on ? t.fg : t.fgMuted }}>{s.title}</span>
              {s.description !== "" && <span style={{ fontSize: 12, color: t.fgSoft, whiteSpace: "pre-wrap" }}>{s.description}</span>}
            </span>
          </label>
        );
      })}
    </div>
  );
}
