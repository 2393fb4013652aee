import type { Skill } from "../../../frame/backend";
import { Button, Chip, Dialog, Select, TextArea, TextField } from "../../../frame/design";
import { agentLevels, mcpServerOf } from "./model";
import { VerifiedBadge } from "./SkillCards";
import type { AgentDialog } from "./useSkillLibrary";
import type { AgentForm } from "./model";

interface DetailProps {
  skill: Skill;
  onClose(): void;
  onToggle(): void;
  onUninstall(): void;
  onInstall(): void;
}

// The skill as it was when the dialog opened.
export function SkillDetailDialog({ skill, onClose, onToggle, onUninstall, onInstall }: DetailProps) {
  const installed = skill.status === "installed" || skill.status === "disabled";
  return (
    <Dialog bare title={skill.displayName ?? skill.slug} onClose={onClose} testId="skill-detail">
      <div className="sk-line">
        <span className="sk-icon sk-big">{skill.icon}</span>
        <h2 className="sk-title">{skill.displayName ?? skill.slug}</h2>
        <VerifiedBadge skill={skill} />
      </div>
      <p>{skill.description}</p>
      <p className="sk-muted">
        {skill.author && `by ${skill.author} `}
        {skill.category && `· #${skill.category}`}
      </p>
      <div className="sk-tags">
        {(skill.tags ?? []).map((tag) => (
          <Chip key={tag}>#{tag}</Chip>
        ))}
      </div>
      {skill.installedAgentId && <p className="sk-muted">Linked agent: {skill.installedAgentId}</p>}
      <div className="sk-buttons">
        {installed ? (
          <>
            <Button className="sk-button" onClick={onToggle}>
              {skill.status === "disabled" ? "Enable" : "Disable"}
            </Button>
            <Button className="sk-button" onClick={onUninstall}>
              Uninstall
            </Button>
          </>
        ) : (
          <Button kind="primary" className="sk-button" onClick={onInstall}>
            Install
          </Button>
        )}
      </div>
    </Dialog>
  );
}

// Before an MCP server skill is installed: the command every agent of the
// organisation will run, exactly as it will be stored, and where it comes from.
export function McpInstallConfirm({ skill, onConfirm, onCancel }: { skill: Skill; onConfirm(): void; onCancel(): void }) {
  const server = mcpServerOf(skill);
  const official = skill.source === "official";
  return (
    <Dialog bare title="Install MCP server" onClose={onCancel} testId="mcp-confirm" width={520}>
      <h2 className="sk-title">Install {server.name}?</h2>
      <p>Installing adds this MCP server to your organization. Your agents will start it with:</p>
      <dl className="sk-command">
        <dt>Command</dt>
        <dd>
          <code data-testid="mcp-command">{server.command}</code>
        </dd>
        <dt>Arguments</dt>
        <dd data-testid="mcp-args">
          {server.args.length === 0 ? <span className="sk-muted">(none)</span> : server.args.map((a, i) => <code key={i}>{JSON.stringify(a)}</code>)}
        </dd>
      </dl>
      <p data-testid="mcp-source" className="sk-source" data-official={official}>
        {official ? "Official source (verified)" : `Not an official source${skill.source ? ` (${skill.source})` : ""} — check the command before you install.`}
      </p>
      <div className="sk-buttons">
        <Button kind="primary" className="sk-button" onClick={onConfirm}>
          Install and add server
        </Button>
        <Button className="sk-button" onClick={onCancel}>
          Cancel
        </Button>
      </div>
    </Dialog>
  );
}

interface AgentProps {
  dialog: AgentDialog;
  onChange(patch: Partial<AgentForm>): void;
  onSubmit(): void;
  onClose(): void;
}

export function CreateAgentDialog({ dialog, onChange, onSubmit, onClose }: AgentProps) {
  const { skill, form, busy, error } = dialog;
  const field = (label: string, key: keyof AgentForm, placeholder?: string) => (
    <TextField label={label} fieldClassName="sk-field" value={form[key]} placeholder={placeholder} onChange={(e) => onChange({ [key]: e.target.value })} />
  );
  return (
    <Dialog bare title="Create Agent" onClose={onClose} testId="create-agent">
      <h2 className="sk-title">Create Agent</h2>
      <p className="sk-muted">
        <span className="sk-icon">{skill.icon}</span> {skill.displayName ?? skill.slug} installed
      </p>
      {error && (
        <p role="alert" className="sk-error">
          {error}
        </p>
      )}
      {field("Agent ID", "agentId", "e.g. pdf-agent")}
      {field("Name", "name")}
      <TextArea label="Persona" fieldClassName="sk-field" rows={2} value={form.persona} onChange={(e) => onChange({ persona: e.target.value })} />
      <Select
        label="Level"
        fieldClassName="sk-field"
        value={form.level}
        onChange={(e) => onChange({ level: e.target.value })}
        options={agentLevels.map((l) => ({ value: l, label: l }))}
      />
      {field("Capabilities", "capabilities", "comma separated")}
      <div className="sk-buttons">
        <Button kind="primary" className="sk-button" disabled={form.agentId === "" || form.name === ""} busy={busy} busyLabel="Creating…" onClick={onSubmit}>
          Create Agent
        </Button>
        <Button className="sk-button" onClick={onClose}>
          Skip
        </Button>
      </div>
    </Dialog>
  );
}

export function CustomSkillDialog({ onClose }: { onClose(): void }) {
  return (
    <Dialog bare title="Create custom skill" onClose={onClose} testId="custom-skill" width={480}>
      <h2 className="sk-title">Create custom skill</h2>
      <p className="sk-muted">Paste a markdown file with frontmatter, or compose inline.</p>
      <p>
        Full skill editor ships in a follow-up — for now the catalog handles authoring. Drop your <code>SKILL.md</code> in the Hermes vendor folder and run{" "}
        <strong>Sync</strong> to pick it up.
      </p>
      <Button kind="primary" className="sk-button" onClick={onClose}>
        Got it
      </Button>
    </Dialog>
  );
}
