import { OptionCard } from "../common/OptionCard";
import { useOpenCodeEndpoint } from "../common/openCodeEndpoint";
import { ComputersPanel } from "./ComputersPanel";
import { SectionHeading, SwitchRow } from "./controls";
import { agentPermissionModes, autoModeSafetyRules, codexBranchStrategies, fleetPolicies } from "./executionData";
import { splitList } from "./executionForm";
import { ExecutionModeBanner } from "./ExecutionModeBanner";
import type { ExecutionSettings } from "./useExecutionSettings";
import { Checkbox, RadioGroup, Select, TextField } from "../../../frame/design";

// "Execution Backend": the banner and computers, the fleet policies, and the agent controls.

function CodexExecutionMode({ s }: { s: ExecutionSettings }) {
  const stored = s.config;
  if (stored?.useCodexOrchestrator !== true) return null;
  const swarm = stored.codexSwarmMode === "swarm";
  const config = stored.codexSwarmConfig ?? {};
  const sendSwarm = (member: Record<string, unknown>, success: string) => s.send({ codexSwarmConfig: { ...config, ...member } }, success);
  return (
    <div className="exec-block" role="group" aria-label="Codex Execution Mode">
      <div className="settings-label">Codex Execution Mode</div>
      <RadioGroup
        label="Codex Execution Mode"
        className="exec-modes"
        optionClassName="settings-row"
        options={(
          [
            ["single", "Single Agent", "One codex-agent per task"],
            ["swarm", "Multi-Agent Swarm", "Multiple agents coordinate via codex-swarm"],
          ] as const
        ).map(([value, label, hint]) => ({
          value,
          label: (
            <span>
              <strong>{label}</strong> <span className="settings-muted">{hint}</span>
            </span>
          ),
        }))}
        value={swarm ? "swarm" : "single"}
        onChange={(value) => void s.send({ codexSwarmMode: value }, "Execution mode saved!")}
      />
      {swarm && (
        <div className="settings-row">
          <TextField
            fieldClassName="settings-field"
            label="Max Concurrent Agents"
            className="exec-number"
            type="number"
            min={1}
            max={10}
            value={config.maxConcurrentAgents || 3}
            onChange={(e) => void sendSwarm({ maxConcurrentAgents: Number.parseInt(e.target.value, 10) || 3 }, "Swarm config saved!")}
          />
          <Select
            fieldClassName="settings-field"
            label="Branch Strategy"
            value={config.branchStrategy ?? "per-task"}
            onChange={(e) => void sendSwarm({ branchStrategy: e.target.value }, "Branch strategy saved!")}
          >
            {codexBranchStrategies.map((b) => (
              <option key={b.value} value={b.value}>
                {b.label}
              </option>
            ))}
          </Select>
          <Checkbox
            className="settings-row"
            checked={config.autoCreatePR !== false}
            onChange={(checked) => void sendSwarm({ autoCreatePR: checked }, "Auto-create PRs saved!")}
            label="Auto-create PRs"
          />
        </div>
      )}
    </div>
  );
}

export function ExecutionBackendSection({ s }: { s: ExecutionSettings }) {
  const { form, patch } = s;
  const endpoint = useOpenCodeEndpoint();
  return (
    <section className="settings-section" aria-label="Execution Backend">
      <SectionHeading title="Execution Backend" />
      <p className="settings-muted">
        Configure how agents execute collaborative tasks. These settings control the execution layer for multi-agent coordination.
      </p>
      <ExecutionModeBanner />
      <ComputersPanel />
      <div className="exec-block" role="group" aria-label="Enterprise policy">
        <SectionHeading title="Enterprise policy" badge="Thin" />
        <p className="settings-muted">Guardrails for multi-computer fleets. Prefer a named Mac, block cloud sandboxes, and keep plan approvals on.</p>
        {fleetPolicies.map((p) => (
          <SwitchRow key={p.field} label={p.label} hint={p.hint} on={form.policies[p.field]} onChange={(on) => void s.flipPolicy(p.field, p.label, on)} />
        ))}
      </div>
      <SwitchRow
        label="Auto-Execute Tasks"
        hint="Automatically start tasks when assigned to an agent. If off, tasks wait in Todo until manually started."
        on={form.autoExecuteTasks}
        onChange={(on) => void s.flip("autoExecuteTasks", on, `Auto-execute ${s.stateWord(on)}`)}
      />
      <div className="exec-block" role="group" aria-label="Agent Permission Mode">
        <div className="settings-label">Agent Permission Mode</div>
        <p className="settings-muted">Controls how much autonomy agents have when executing tasks. Inspired by Claude Code permission modes.</p>
        <div className="settings-grid">
          {agentPermissionModes.map((m) => (
            <span key={m.id} className="exec-accent" data-tone={m.accent}>
              <OptionCard
                selected={form.agentPermissionMode === m.id}
                check
                title={m.label}
                description={m.description}
                icon={m.icon}
                onClick={() => {
                  patch({ agentPermissionMode: m.id });
                  void s.send({ agentPermissionMode: m.id }, `Permission mode set to "${m.label}"`);
                }}
              />
            </span>
          ))}
        </div>
        {form.agentPermissionMode === "auto" && (
          <div className="exec-box" data-tone="purple" role="group" aria-label="Auto Mode Safety Rules">
            <strong>Auto Mode Safety Rules</strong>
            {autoModeSafetyRules.map((r) => (
              <Checkbox
                key={r.field}
                className="settings-row"
                checked={form[r.field]}
                onChange={(checked) => void s.toggleSafetyRule(r.field, checked)}
                label={r.label}
              />
            ))}
            <TextField
              fieldClassName="settings-field"
              label="Trusted Repos (agents can push freely)"
              placeholder="org/repo1, org/repo2"
              value={form.trustedRepos}
              onChange={(e) => patch({ trustedRepos: e.target.value })}
              onBlur={() => void s.send({ autoModeTrustedRepos: splitList(form.trustedRepos) }, null, undefined, true)}
            />
            <TextField
              fieldClassName="settings-field"
              label="Trusted API Domains (agents can call freely)"
              placeholder="api.stripe.com, api.github.com"
              value={form.trustedDomains}
              onChange={(e) => patch({ trustedDomains: e.target.value })}
              onBlur={() => void s.send({ autoModeTrustedDomains: splitList(form.trustedDomains) }, null, undefined, true)}
            />
          </div>
        )}
        {form.agentPermissionMode === "bypassPermissions" && (
          <div className="exec-box" data-tone="red" role="alert">
            <strong>Warning: No safety checks</strong>
            <div>
              Agents will execute all actions without any verification. Only use this in isolated containers or VMs where agents cannot cause damage to
              production systems.
            </div>
          </div>
        )}
      </div>
      <SwitchRow
        label="Agent Teams"
        hint="Use Claude Code Agent Teams for coordinated multi-agent execution"
        on={form.useAgentTeams}
        onChange={(on) => void s.flip("useAgentTeams", on, "Execution settings saved!")}
      />
      <SwitchRow
        label="Codex Orchestrator"
        hint="Route tasks to OpenAI Codex agents via tmux sessions"
        on={form.useCodexOrchestrator}
        onChange={(on) => void s.flip("useCodexOrchestrator", on, "Execution settings saved!")}
      />
      <SwitchRow
        label="OpenCode"
        hint="Use OpenCode (Go CLI) as an alternative execution backend"
        on={form.useOpenCode}
        onChange={(on) => void s.flip("useOpenCode", on, "Execution settings saved!")}
      />
      {form.useOpenCode && (
        <TextField
          fieldClassName="settings-field"
          label="OpenCode Endpoint"
          placeholder="http://localhost:4096"
          value={endpoint.value}
          onChange={(e) => endpoint.setValue(e.target.value)}
          onBlur={() => void endpoint.save()}
        />
      )}
      <CodexExecutionMode s={s} />
    </section>
  );
}
