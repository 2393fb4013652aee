import { OptionCard } from "../common/OptionCard";
import { OutsideLink } from "../../../frame/page";
import { Button, TextField, Checkbox } from "../../../frame/design";
import type { WorkspaceSettings } from "./useWorkspaceSettings";
import { credentialBlocks, credentialPlaceholder, currentGitLine, gitProviders, type CredentialBlock } from "./workspaceForm";

function CredentialField({ s, block }: { s: WorkspaceSettings; block: CredentialBlock }) {
  const shown = s.gitForm.shown[block.field];
  const id = `workspace-${block.field}`;
  return (
    <div className="settings-field">
      <label className="settings-label" htmlFor={id}>
        {block.label}
      </label>
      <div className="settings-row">
        <TextField
          hideLabel
          label={block.label}
          id={id}
          fieldClassName="settings-key-input"
          type={shown ? "text" : "password"}
          autoComplete="off"
          spellCheck={false}
          placeholder={credentialPlaceholder(block, s.git)}
          value={s.gitForm[block.field]}
          onChange={(e) => {
            const text = e.target.value;
            s.setGitForm((f) => ({ ...f, [block.field]: text }));
          }}
        />
        <Button onClick={() => s.setGitForm((f) => ({ ...f, shown: { ...f.shown, [block.field]: !f.shown[block.field] } }))}>{shown ? "Hide" : "Show"}</Button>
      </div>
      <p className="settings-muted">
        {block.hint} <code className="settings-code">{block.scope}</code> scope at{" "}
        <OutsideLink className="settings-link" href={block.page}>
          {block.page.replace(/^https:\/\//, "")}
        </OutsideLink>
      </p>
    </div>
  );
}

export function GitSection({ s }: { s: WorkspaceSettings }) {
  const { gitForm: form, frame } = s;
  const block = credentialBlocks[form.provider];
  return (
    <section className="settings-section" aria-labelledby="workspace-git-heading">
      <h2 id="workspace-git-heading">Git Configuration</h2>
      <h3>Git Provider</h3>
      <div className="settings-grid settings-grid-4" role="group" aria-label="Git Provider">
        {gitProviders.map((p) => (
          <OptionCard
            key={p.id}
            selected={form.provider === p.id}
            recommended={p.recommended === true}
            icon={p.mark}
            title={p.title}
            description={p.description}
            onClick={() => s.setGitForm((f) => ({ ...f, provider: p.id }))}
          />
        ))}
      </div>
      {s.git && <p className="settings-muted">{currentGitLine(s.git)}</p>}
      {block ? (
        <CredentialField s={s} block={block} />
      ) : (
        form.provider === "local" && (
          <div className="settings-note">
            <strong>Local Git Only</strong>
            <p>Agents will commit changes locally but won&apos;t push to remote. You can push changes manually or switch to a remote provider.</p>
          </div>
        )
      )}
      <div className="workspace-git-options">
        <TextField
          fieldClassName="settings-field"
          id="workspace-default-branch"
          label="Default Branch"
          value={form.defaultBranch}
          onChange={(e) => {
            const text = e.target.value;
            s.setGitForm((f) => ({ ...f, defaultBranch: text }));
          }}
        />
        <fieldset className="settings-field workspace-options">
          <legend className="settings-label">Options</legend>
          <Checkbox checked={form.autoCreatePR} onChange={(checked) => s.setGitForm((f) => ({ ...f, autoCreatePR: checked }))} label="Auto-create PRs" />
          <Checkbox checked={form.autoPush} onChange={(checked) => s.setGitForm((f) => ({ ...f, autoPush: checked }))} label="Auto-push branches" />
        </fieldset>
      </div>
      <div className="settings-row settings-actions">
        <Button kind="primary" disabled={frame.saving} onClick={() => void s.saveGit()}>
          {frame.saving ? "Saving..." : "Save Git Settings"}
        </Button>
        <Button disabled={frame.testing} onClick={() => void s.testGit()}>
          {frame.testing ? "Testing..." : "Test Connection"}
        </Button>
      </div>
    </section>
  );
}
