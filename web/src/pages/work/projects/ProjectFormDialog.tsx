import type { ProjectGitStatus } from "../../../frame/backend/api";
import { inDesktop } from "../../../frame/desktop";
import { useThemeTokens } from "../../../frame/design/theme";
import { PROJECT_TYPES, canSubmit, typedSlug, type CloneForm, type ProjectForm, type SourceTab } from "./model";
import { PathGitHint } from "./PathGitHint";
import { Button, Field, Modal, buttonStyle, fieldStyle } from "./ui";

export interface ProjectFormDialogProps {
  mode: "add" | "edit";
  form: ProjectForm;
  onForm(form: ProjectForm): void;
  clone: CloneForm;
  onClone(clone: CloneForm): void;
  tab: SourceTab;
  onTab(tab: SourceTab): void;
  cloning: boolean;
  /** The edited project's status, for the hint under Local Path. */
  status?: ProjectGitStatus;
  onSubmit(): void;
  onClose(): void;
  onDetect(): void;
  onBrowse(): void;
}

const AGENT_RULES_PLACEHOLDER = [
  "- Run the linter before committing",
  "- Prefer small, focused functions",
  "- Never touch .env.production",
  "- Write user-facing copy in a friendly, plain voice",
].join("\n");

export function ProjectFormDialog(props: ProjectFormDialogProps) {
  const { mode, form, onForm, clone, onClone, tab, onTab, cloning } = props;
  const t = useThemeTokens();
  const set = (patch: Partial<ProjectForm>) => onForm({ ...form, ...patch });
  const setClone = (patch: Partial<CloneForm>) => onClone({ ...clone, ...patch });
  const title = mode === "add" ? "Add Project" : "Edit Project";
  const submitText = cloning ? "Cloning..." : mode === "edit" ? "Save Changes" : "Add Project";
  const disabled = cloning || !canSubmit(form, clone, tab);
  const input = fieldStyle(t);
  const tabButton = (value: SourceTab, text: string) => (
    <button type="button" role="tab" aria-selected={tab === value} onClick={() => onTab(value)} style={buttonStyle(t, tab === value ? "primary" : "plain")}>
      {text}
    </button>
  );

  return (
    <Modal title={title} onClose={props.onClose} width={620} testId="project-form">
      <form
        onSubmit={(e) => {
          e.preventDefault();
          if (!disabled) props.onSubmit();
        }}
        style={{ display: "flex", flexDirection: "column", gap: 12 }}
      >
        <h2 style={{ margin: 0, fontSize: 18 }}>{title}</h2>
        <Field label="Name *">
          <input style={input} placeholder="Backend API" value={form.name} onChange={(e) => set({ name: e.target.value })} />
        </Field>
        <Field label="Slug *">
          <input style={input} placeholder="backend" value={form.slug} readOnly={mode === "edit"} onChange={(e) => set({ slug: typedSlug(e.target.value) })} />
        </Field>
        <Field label="Description">
          <input style={input} placeholder="Node.js REST API with Prisma" value={form.description} onChange={(e) => set({ description: e.target.value })} />
        </Field>
        <div style={{ display: "flex", flexDirection: "column", gap: 6 }}>
          <span style={{ fontSize: 12, fontWeight: 600 }}>Source</span>
          <div role="tablist" style={{ display: "flex", gap: 6 }}>
            {tabButton("local", "Use Existing Folder")}
            {tabButton("clone", "Clone from URL")}
          </div>
        </div>
        {tab === "local" ? (
          <Field label="Local Path *">
            <span style={{ display: "flex", gap: 6 }}>
              <input style={input} placeholder="/Users/you/projects/backend" value={form.localPath} onChange={(e) => set({ localPath: e.target.value })} />
              <Button onClick={props.onDetect}>Detect</Button>
              {inDesktop ? <Button onClick={props.onBrowse}>Browse</Button> : null}
            </span>
            <PathGitHint path={form.localPath} mode={mode} status={props.status} />
          </Field>
        ) : (
          <>
            <Field label="Repository URL *">
              <input type="url" style={input} placeholder="https://github.com/username/repo.git" value={clone.repoUrl} onChange={(e) => setClone({ repoUrl: e.target.value })} />
            </Field>
            <Field label="Target Directory *" hint="Where to clone the repository">
              <input style={input} placeholder={form.slug ? `~/projects/${form.slug}` : "~/projects/my-repo"} value={clone.targetPath} onChange={(e) => setClone({ targetPath: e.target.value })} />
            </Field>
            <Field label="Branch" hint="Leave empty to use default branch">
              <input style={input} placeholder="main (default)" value={clone.branch} onChange={(e) => setClone({ branch: e.target.value })} />
            </Field>
          </>
        )}
        <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 12 }}>
          <Field label="Default Branch">
            <input style={input} placeholder="main" value={form.defaultBranch} onChange={(e) => set({ defaultBranch: e.target.value })} />
          </Field>
          <Field label="Project Type">
            <select style={input} value={form.projectType} onChange={(e) => set({ projectType: e.target.value })}>
              {PROJECT_TYPES.map((type) => (
                <option key={type.value} value={type.value}>
                  {type.select}
                </option>
              ))}
            </select>
          </Field>
        </div>
        {tab === "local" ? (
          <Field label="Repository URL">
            <input type="url" style={input} placeholder="https://github.com/username/repo" value={form.repoUrl} onChange={(e) => set({ repoUrl: e.target.value })} />
          </Field>
        ) : null}
        <Field label="Worktree Path" hint="Directory for agent worktrees (e.g., .trees/coder-1)">
          <input style={input} placeholder=".trees" value={form.worktreePath} onChange={(e) => set({ worktreePath: e.target.value })} />
        </Field>
        <Field label="Tech Stack" hint="Comma-separated list">
          <input style={input} placeholder="node, typescript, prisma, postgres" value={form.techStack} onChange={(e) => set({ techStack: e.target.value })} />
        </Field>
        <Field
          label="AGENT.md — project rules for every agent"
          hint="Injected into every agent's prompt when they work on this project. Overlays the agent's persona — use for project-specific tone, do/don't rules, deployment caveats."
        >
          <textarea rows={6} style={input} placeholder={AGENT_RULES_PLACEHOLDER} value={form.agentInstructions} onChange={(e) => set({ agentInstructions: e.target.value })} />
        </Field>
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 8 }}>
          <Button onClick={props.onClose}>Cancel</Button>
          <Button kind="primary" type="submit" disabled={disabled}>
            {submitText}
          </Button>
        </div>
      </form>
    </Modal>
  );
}
