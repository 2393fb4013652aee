import { SectionHeading, SwitchRow, WholeNumberField } from "./controls";
import { parallelEngineOptions, tokenMaxBackendOptions, type EngineOption } from "./executionData";
import { clamp, maxTurnsBounds, notDetected, pollBounds, raceSwitch, tokenMaxSwitch, valueOnLeave, type NumberBounds } from "./executionForm";
import type { ExecutionSettings } from "./useExecutionSettings";
import { TextField, Checkbox } from "../../../frame/design";

// "Executor Tuning" and "Reliability (advanced)": polling and turns; the
// race, Token Max and adaptive switching.

const tuning: { label: string; field: "executorPollIntervalMs" | "executorMaxTurns"; bounds: NumberBounds; step: number; note: string; success: string }[] = [
  {
    label: "Poll interval (ms)",
    field: "executorPollIntervalMs",
    bounds: pollBounds,
    step: 500,
    note: "default 5000 (5 sec) · range 1000–300000",
    success: "Poll interval saved!",
  },
  { label: "Max turns per task", field: "executorMaxTurns", bounds: maxTurnsBounds, step: 1, note: "default 50 · range 1–500", success: "Max turns saved!" },
];

export function ExecutorTuningSection({ s }: { s: ExecutionSettings }) {
  return (
    <section className="settings-section" aria-label="Executor Tuning">
      <SectionHeading title="Executor Tuning" />
      <p className="settings-muted">
        How often the local executor polls Convex for new tasks, and the maximum number of turns an agent gets per task. Used to be env-only (
        <code className="settings-code">POLL_INTERVAL</code>, <code className="settings-code">MAX_TURNS</code>) — now persisted per-org. Env vars still win if
        set on the executor process.
      </p>
      {tuning.map((t) => (
        <div key={t.field} className="settings-row">
          <span className="settings-label">{t.label}</span>
          <WholeNumberField
            label={t.label}
            value={s.form[t.field]}
            min={t.bounds.low}
            max={t.bounds.high}
            step={t.step}
            onType={(v) => s.patch({ [t.field]: v })}
            onLeave={(v) => {
              const sent = valueOnLeave(v, t.bounds);
              s.patch({ [t.field]: sent });
              void s.send({ [t.field]: sent }, t.success);
            }}
          />
          <span className="settings-muted">{t.note}</span>
        </div>
      ))}
      <p className="settings-muted">Restart the executor after changing these values so the new settings take effect.</p>
    </section>
  );
}

function EngineChecks({
  options,
  chosen,
  detected,
  kind,
  s,
}: {
  options: readonly EngineOption[];
  chosen: string[];
  detected: string[] | null;
  kind: "race" | "pool";
  s: ExecutionSettings;
}) {
  return (
    <div className="settings-grid">
      {options.map((o) => {
        const dim = kind === "pool" && notDetected(detected, o.id);
        return (
          <Checkbox
            key={o.id}
            className="settings-row exec-engine"
            data-dimmed={dim}
            title={dim ? `${o.label} is not installed on the executor host. Install the CLI before checking this box.` : undefined}
            checked={chosen.includes(o.id)}
            onChange={(checked) => void s.toggleEngine(kind, o.id, checked)}
            label={
              <>
                <span aria-hidden="true">{o.icon}</span>
                <span>
                  <strong>{o.label}</strong> <span className="settings-muted">{o.description}</span>
                </span>
                {dim && <span className="settings-badge">Not detected</span>}
              </>
            }
          />
        );
      })}
    </div>
  );
}

export function ReliabilitySection({ s }: { s: ExecutionSettings }) {
  const { form } = s;
  return (
    <section className="settings-section" aria-label="Reliability">
      <SectionHeading title="Reliability " suffix="(advanced)" />
      <p className="settings-muted">
        What happens when an engine stalls, rate-limits, or you want to race several CLIs. These do <strong>not</strong> replace Simple / Pipeline above — they
        sit underneath and only affect how backends are picked or failed over <em>within</em> a run.
      </p>
      <div className="exec-block" role="group" aria-label="Parallel Multi-Engine">
        <SectionHeading title="Parallel Multi-Engine" />
        <p className="settings-muted">
          Race multiple AI engines on the same task in parallel. First successful result wins. All engines receive Obsidian and Superpowers instructions when
          enabled.
        </p>
        <SwitchRow
          label="Enable Parallel Execution"
          hint="Run Claude Code, Codex, and Gemini simultaneously — fastest successful result is used"
          on={form.parallelEnginesEnabled}
          onChange={(on) => void s.exclusive(raceSwitch(form, on))}
        />
        {form.parallelEnginesEnabled && (
          <>
            <div className="settings-label">Engines to race</div>
            <EngineChecks options={parallelEngineOptions} chosen={form.parallelEngines} detected={s.detectedBackends} kind="race" s={s} />
            <p className="settings-note">
              Each engine runs in its own git worktree. Requires selected CLIs installed on the executor machine. Uses more compute.
            </p>
          </>
        )}
      </div>
      <div className="exec-block" role="group" aria-label="Token Max">
        <SectionHeading title="Token Max" badge="Beta" />
        <p className="settings-muted">
          Spread tasks across multiple CLI subscriptions (Claude Max, ChatGPT Plus/Pro, Gemini Advanced, Grok Build, Duvoviride) using round-robin selection of
          the least-recently-used backend. Rate-limited backends enter cooldown automatically. Different from Parallel — that races every engine per task; this
          picks one.
        </p>
        <SwitchRow
          label="Enable Token Max routing"
          hint={`Picks the least-recently-used backend for every task. On rate-limit, marks that backend cooling-down for ${form.tokenMaxCooldownMinutes} min and routes future tasks elsewhere.`}
          on={form.tokenMaxEnabled}
          onChange={(on) => void s.exclusive(tokenMaxSwitch(form, on))}
        />
        {form.tokenMaxEnabled && (
          <>
            <div className="settings-label">Backends to rotate between</div>
            <EngineChecks options={tokenMaxBackendOptions} chosen={form.tokenMaxBackends} detected={s.detectedBackends} kind="pool" s={s} />
            <p className="settings-note">
              Each selected backend must be installed on the executor machine. Tasks pinned to a specific backend via per-agent Backend dropdown bypass Token
              Max routing.
            </p>
            <div className="settings-row">
              <span className="settings-label">Cooldown after rate-limit</span>
              <TextField
                hideLabel
                label="Cooldown after rate-limit"
                className="exec-number"
                type="number"
                min={1}
                max={1440}
                value={form.tokenMaxCooldownMinutes}
                onChange={(e) => {
                  const v = Number(e.target.value);
                  if (Number.isInteger(v) && v >= 1 && v <= 1440) s.patch({ tokenMaxCooldownMinutes: v });
                }}
                onBlur={() => void s.send({ tokenMaxCooldownMinutes: form.tokenMaxCooldownMinutes }, null)}
              />
              <span>minutes</span>
            </div>
            <p className="settings-muted">Claude Pro window ≈ 5h · ChatGPT Plus ≈ 1h · default 60min is a safe middle.</p>
            {form.parallelEnginesEnabled && (
              <p className="exec-box" data-tone="amber">
                ⚠ Parallel Multi-Engine is also on. When both are enabled, Parallel wins — it races every engine per task regardless of Token Max's rotation.
                Disable one or the other.
              </p>
            )}
          </>
        )}
      </div>
      <div className="exec-block" role="group" aria-label="Adaptive backend switching">
        <SectionHeading title="Adaptive backend switching" badge="New" />
        <p className="settings-muted">
          Move a <em>live</em> task between backends when one stalls, taps out, or errors. Failover within a phase — does not change Plan → Implement → Verify
          structure.
        </p>
        <SwitchRow
          label="Enable adaptive in-flight switching"
          hint={
            <>
              Hand off on stall ({form.adaptiveSwitchStallMinutes} min), <code className="settings-code">SWITCH-BACKEND:</code>, or hard fail.
            </>
          }
          on={form.adaptiveSwitchEnabled}
          onChange={(on) => void s.flip("adaptiveSwitchEnabled", on, `Adaptive switching ${s.stateWord(on)}`)}
        />
        {form.adaptiveSwitchEnabled && (
          <div className="settings-row">
            <span className="settings-label">Stall window (min)</span>
            <WholeNumberField
              label="Stall window (min)"
              value={form.adaptiveSwitchStallMinutes}
              min={1}
              max={60}
              onType={(v) => s.patch({ adaptiveSwitchStallMinutes: clamp(v, 1, 60) })}
              onLeave={(v) => void s.send({ adaptiveSwitchStallMinutes: v || 5 }, "Stall window saved")}
            />
          </div>
        )}
      </div>
    </section>
  );
}
