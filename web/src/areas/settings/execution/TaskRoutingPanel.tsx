import type { Routing } from "./executionForm";
import {
  modelsOf,
  pipelineFrom,
  routingBackends,
  routingModeOf,
  routingRecipes,
  shownModel,
  simpleBackends,
  simpleChoice,
  simpleRouting,
  defaultModelOf,
  verifyBackends,
  withPhaseBackend,
  withPhaseModel,
} from "./routingModel";
import { Button, Select } from "../../../frame/design";

// "How tasks run": the organisation's default routing of new tasks, Simple
// (one CLI and model) or Pipeline (Plan → Implement → Verify).

type Phase = "plan" | "implement" | "verify";

function RoutingChoice({
  label,
  value,
  options,
  onChange,
  disabled,
}: {
  label: string;
  value: string;
  options: readonly { id: string; label: string }[];
  onChange(v: string): void;
  disabled?: boolean;
}) {
  return (
    <Select
      fieldClassName="settings-field"
      label={label}
      value={value}
      disabled={disabled}
      onChange={(e) => onChange(e.target.value)}
      options={options.map((o) => ({ value: o.id, label: o.label }))}
    />
  );
}

const phases: { phase: Phase; title: string; hint: string }[] = [
  { phase: "plan", title: "1. Plan", hint: "Architect — short plan/spec" },
  { phase: "implement", title: "2. Implement", hint: "Who types the code" },
  { phase: "verify", title: "3. Verify / review", hint: "Second opinion (prefer different CLI). NEEDS_WORK re-implements." },
];

export function TaskRoutingPanel({ routing, save }: { routing: Routing; save(next: Routing): void }) {
  const mode = routingModeOf(routing);
  const simple = simpleChoice(routing);
  const groups = [...new Set(routingRecipes.map((r) => r.group))];
  return (
    <section className="settings-section" aria-label="How tasks run">
      <h2 className="exec-heading">How tasks run</h2>
      <p className="settings-muted">
        <strong>Simple</strong> = one CLI/model for the whole task. <strong>Pipeline</strong> = Plan → Implement → Verify (different engines per phase).
        Failover / racing live under <em>Reliability</em> below — not a third mode.
      </p>
      <div className="settings-row" role="group" aria-label="Routing mode">
        <Button
          className="exec-choice"
          aria-pressed={mode === "simple"}
          onClick={() => mode === "pipeline" && save(simpleRouting(simple.backend, simple.model))}
        >
          Simple
        </Button>
        <Button className="exec-choice" aria-pressed={mode === "pipeline"} onClick={() => mode === "simple" && save(pipelineFrom(routing))}>
          Pipeline
        </Button>
      </div>
      {mode === "simple" ? (
        <div data-testid="routing-simple">
          <p className="settings-muted">One engine plans and builds. Best for small tasks. No separate verify phase.</p>
          <div className="settings-row">
            <RoutingChoice label="CLI" value={simple.backend} options={simpleBackends} onChange={(b) => save(simpleRouting(b, defaultModelOf(b)))} />
            <RoutingChoice
              label="Model"
              value={shownModel(simple.backend, simple.model)}
              options={modelsOf(simple.backend)}
              onChange={(m) => save({ ...routing, planModel: m, implementModel: m, orchestration: "standard" })}
            />
          </div>
        </div>
      ) : (
        <div data-testid="routing-pipeline">
          <Select
            fieldClassName="settings-field"
            label="Quick recipe"
            value=""
            onChange={(e) => {
              const chosen = routingRecipes.find((r) => r.label === e.target.value);
              if (chosen) save(chosen.routing);
            }}
          >
            <option value="">Apply a recipe…</option>
            {groups.map((g) => (
              <optgroup key={g} label={g}>
                {routingRecipes
                  .filter((r) => r.group === g)
                  .map((r) => (
                    <option key={r.label} value={r.label}>
                      {r.label}
                    </option>
                  ))}
              </optgroup>
            ))}
          </Select>
          {routing.orchestration === "plan-fable-build-codex" && (
            <p className="settings-note">
              Skill pack active: Fable gets explore-unknowns + write-spec; Codex gets implement-spec-with-codex. This is a <em>recipe</em>, not a separate
              product mode.
            </p>
          )}
          {phases.map(({ phase, title, hint }) => {
            const backend = routing[`${phase}Backend`];
            return (
              <div key={phase} className="settings-row settings-spread" role="group" aria-label={title}>
                <div>
                  <div className="settings-label">{title}</div>
                  <div className="settings-muted">{hint}</div>
                </div>
                <div className="settings-row">
                  <RoutingChoice
                    label="CLI"
                    value={backend}
                    options={phase === "verify" ? verifyBackends : routingBackends}
                    onChange={(b) => save(withPhaseBackend(routing, phase, b))}
                  />
                  <RoutingChoice
                    label="Model"
                    value={shownModel(backend, routing[`${phase}Model`])}
                    options={modelsOf(backend)}
                    disabled={backend === "none"}
                    onChange={(m) => save(withPhaseModel(routing, phase, m))}
                  />
                </div>
              </div>
            );
          })}
        </div>
      )}
      <p className="settings-muted">
        Org defaults for new tasks. iOS / Devices can still override per task. CLIs must be logged in on the executor (Claude Code ·{" "}
        <code className="settings-code">codex login</code> · <code className="settings-code">grok login</code>).
      </p>
    </section>
  );
}
