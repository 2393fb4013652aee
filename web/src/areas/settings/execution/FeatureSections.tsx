import { OutsideLink } from "../../../frame/page";
import { SectionHeading, SwitchRow } from "./controls";
import { gstackSkills, superpowersSkills } from "./executionData";
import type { ExecutionSettings } from "./useExecutionSettings";

// "Memory-driven routing", "Full access (never ask)", "Skills auto-discovery", "Superpowers" and "Gstack".

const code = (text: string) => <code className="settings-code">{text}</code>;

function Chips({ skills }: { skills: readonly (readonly [string, string])[] }) {
  return (
    <div className="settings-row exec-chips">
      {skills.map(([icon, label]) => (
        <span key={label} className="settings-badge">
          {icon} {label}
        </span>
      ))}
    </div>
  );
}

export function MemoryRoutingSection({ s }: { s: ExecutionSettings }) {
  const on = s.form.memoryDrivenBackendEnabled;
  return (
    <section className="settings-section" aria-label="Memory-driven routing">
      <SectionHeading title="Memory-driven routing" badge="Hermes Phase A.6" />
      <p className="settings-muted">
        Let each agent's memory layer steer the executor's backend pick at task start. When a recalled memory says "for this kind of task Codex works better
        than Claude Code", the executor uses Codex instead of the default — without waiting for a rate-limit to force the handoff. Memories tag their preferred
        backend via {code("metadata.preferredBackend")}; the agent learns over time.
      </p>
      <SwitchRow
        label="Enable memory-driven backend selection"
        hint={
          <>
            At task start, consult {code("agentMemories.recallForTask")}. If a recalled memory carries a preferred backend that's available, override the
            default pick. Takes priority over Token Max and disables the parallel race for that run.
          </>
        }
        on={on}
        onChange={(v) => void s.flip("memoryDrivenBackendEnabled", v, `Memory-driven routing ${s.stateWord(v)}`)}
      />
      {on && (
        <div className="exec-box">
          <strong>How it works</strong>
          <ul>
            <li>Each task fetches the top 5 memories for the assigned agent.</li>
            <li>If the highest-scoring memory has {code("metadata.preferredBackend")}, that backend wins.</li>
            <li>Per-agent backend overrides still win (user choice beats learned preference).</li>
            <li>
              Task card shows <span className="settings-badge">🧠 routed by memory → codex</span> when active.
            </li>
          </ul>
        </div>
      )}
    </section>
  );
}

export function FullAccessSection({ s }: { s: ExecutionSettings }) {
  const on = s.form.fullAutonomyDefault;
  return (
    <section className="settings-section" aria-label="Full access (never ask)">
      <SectionHeading title="Full access (never ask)" badge="Danger" tone="red" />
      <p className="settings-muted">
        Org-wide autonomy default. When ON, <strong>every</strong> task skips plan approval and runs end-to-end without asking permission — no plan-review gate,
        no "may I?" pauses. {code("/druvo autonomy on|off")} in Slack flips the same switch.
      </p>
      <SwitchRow
        label="Full access — never ask for permission"
        hint="Applies to every new task in the org. Owner/admin only. Turn OFF to restore the normal plan-approval flow."
        on={on}
        onChange={(v) => void s.flipFullAccess(v)}
      />
      {on && (
        <p className="exec-box" data-tone="amber">
          Full access is ON — every new task executes immediately with no plan approval and no permission prompts. Flip this toggle or run{" "}
          {code("/druvo autonomy off")} in Slack to turn it back off.
        </p>
      )}
    </section>
  );
}

export function SkillsDiscoverySection({ s }: { s: ExecutionSettings }) {
  return (
    <section className="settings-section" aria-label="Skills auto-discovery">
      <SectionHeading title="Skills auto-discovery" badge="New" />
      <p className="settings-muted">
        At task start, the executor scores every skill against the task description (tag matches weigh strongest, then name + description, then popularity and
        recency). The top 3 above threshold get auto-attached to the prompt as a "Skills available for this task" block. Additive to per-agent installed skills
        — both can coexist.
      </p>
      <SwitchRow
        label="Auto-discover skills (per-task)"
        hint={<>On every task, query {code("skills.recallForTask")} and inject the top matches. Tag matches get a ×1.30 boost — the strongest signal.</>}
        on={s.form.skillsAutoDiscoveryEnabled}
        onChange={(v) => void s.flip("skillsAutoDiscoveryEnabled", v, `Skills auto-discovery ${s.stateWord(v)}`)}
      />
    </section>
  );
}

export function SkillPackSections({ s }: { s: ExecutionSettings }) {
  return (
    <>
      <section className="settings-section" aria-label="Superpowers">
        <SectionHeading title="Superpowers" badge="by Jesse Vincent" />
        <p className="settings-muted">
          Inject battle-tested workflow skills into every agent: TDD, systematic debugging, structured planning, and code quality principles.{" "}
          <OutsideLink className="settings-link" href="https://github.com/obra/superpowers">
            View on GitHub
          </OutsideLink>
        </p>
        <SwitchRow
          label="Enable Superpowers"
          hint="Adds TDD, systematic debugging, brainstorming, planning, and code quality instructions to all agent prompts"
          on={s.form.superpowersEnabled}
          onChange={(v) => void s.flip("superpowersEnabled", v, `Superpowers ${s.stateWord(v)}`)}
        />
        {s.form.superpowersEnabled && (
          <>
            <div className="settings-label">Active Skills</div>
            <Chips skills={superpowersSkills} />
          </>
        )}
      </section>
      <section className="settings-section" aria-label="Gstack">
        <SectionHeading title="Gstack" badge="by Garry Tan" />
        <p className="settings-muted">
          A 28-skill software factory by Garry Tan. Full sprint lifecycle: plan, review, QA, security, deploy, retrospective.{" "}
          <OutsideLink className="settings-link" href="https://github.com/garrytan/gstack">
            View on GitHub
          </OutsideLink>
        </p>
        <SwitchRow
          label="Enable Gstack"
          hint="Adds 28 dev lifecycle skills to all agent prompts. Auto-installs on first enable."
          on={s.form.gstackEnabled}
          onChange={(v) => void s.flip("gstackEnabled", v, `Gstack ${s.stateWord(v)}`)}
        />
        {s.form.gstackEnabled && (
          <>
            <div className="settings-label">Active Skills (28)</div>
            <Chips skills={gstackSkills} />
          </>
        )}
      </section>
    </>
  );
}
