import type { ProjectGitStatus } from "../../../frame/backend";
import { isDesktop } from "../../../frame/desktop";
import { useId } from "react";
import { Button, Dialog, Select, TabList, TabPanel, TextArea, TextField } from "../../../frame/design";
import { PROJECT_TYPES, canSubmit, typedSlug, type CloneForm, type ProjectForm, type SourceTab } from "./model";
import { PathGitHint } from "./PathGitHint";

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

const field = "pj-field";
const sourceTabs = [
  { id: "local", label: "Use Existing Folder" },
  { id: "clone", label: "Clone from URL" },
] as const;
/** The chosen tab of the projects' dialogs is drawn as the primary button. */
export const chosenTabLook = (chosen: boolean) => ({ emphasis: "soft" as const, kind: chosen ? ("primary" as const) : ("plain" as const) });

export function ProjectFormDialog(props: ProjectFormDialogProps) {
  const { mode, form, onForm, clone, onClone, tab, onTab, cloning } = props;
  const set = (patch: Partial<ProjectForm>) => onForm({ ...form, ...patch });
  const setClone = (patch: Partial<CloneForm>) => onClone({ ...clone, ...patch });
  const title = mode === "add" ? "Add Project" : "Edit Project";
  const submitText = cloning ? "Cloning..." : mode === "edit" ? "Save Changes" : "Add Project";
  const disabled = cloning || !canSubmit(form, clone, tab);
  const tabsId = useId();

  return (
    <Dialog bare title={title} onClose={props.onClose} width={620} testId="project-form">
      <form
        className="pj-form"
        onSubmit={(e) => {
          e.preventDefault();
          if (!disabled) props.onSubmit();
        }}
      >
        <h2>{title}</h2>
        <TextField fieldClassName={field} label="Name *" placeholder="Backend API" value={form.name} onChange={(e) => set({ name: e.target.value })} />
        <TextField
          fieldClassName={field}
          label="Slug *"
          placeholder="backend"
          value={form.slug}
          readOnly={mode === "edit"}
          onChange={(e) => set({ slug: typedSlug(e.target.value) })}
        />
        <TextField
          fieldClassName={field}
          label="Description"
          placeholder="Node.js REST API with Prisma"
          value={form.description}
          onChange={(e) => set({ description: e.target.value })}
        />
        <div className="pj-source">
          <span className="pj-source-label">Source</span>
          <TabList idBase={tabsId} className="pj-tabs" tabProps={chosenTabLook} tabs={sourceTabs} selected={tab} onSelect={onTab} />
        </div>
        <TabPanel idBase={tabsId} selected={tab} className="pj-source-panel">
          {tab === "local" ? (
            <div className="pj-local">
              <span className="pj-path">
                <TextField
                  fieldClassName={`${field} pj-grow`}
                  label="Local Path *"
                  placeholder="/Users/you/projects/backend"
                  value={form.localPath}
                  onChange={(e) => set({ localPath: e.target.value })}
                />
                <Button emphasis="soft" className="pj-path-button" onClick={props.onDetect}>
                  Detect
                </Button>
                {isDesktop() ? (
                  <Button emphasis="soft" className="pj-path-button" onClick={props.onBrowse}>
                    Browse
                  </Button>
                ) : null}
              </span>
              <PathGitHint path={form.localPath} mode={mode} status={props.status} />
            </div>
          ) : (
            <>
              <TextField
                fieldClassName={field}
                label="Repository URL *"
                type="url"
                placeholder="https://github.com/username/repo.git"
                value={clone.repoUrl}
                onChange={(e) => setClone({ repoUrl: e.target.value })}
              />
              <TextField
                fieldClassName={field}
                label="Target Directory *"
                hint="Where to clone the repository"
                placeholder={form.slug ? `~/projects/${form.slug}` : "~/projects/my-repo"}
                value={clone.targetPath}
                onChange={(e) => setClone({ targetPath: e.target.value })}
              />
              <TextField
                fieldClassName={field}
                label="Branch"
                hint="Leave empty to use default branch"
                placeholder="main (default)"
                value={clone.branch}
                onChange={(e) => setClone({ branch: e.target.value })}
              />
            </>
          )}
        </TabPanel>
        <div className="pj-pair">
          <TextField
            fieldClassName={field}
            label="Default Branch"
            placeholder="main"
            value={form.defaultBranch}
            onChange={(e) => set({ defaultBranch: e.target.value })}
          />
          <Select
            fieldClassName={field}
            label="Project Type"
            value={form.projectType}
            onChange={(e) => set({ projectType: e.target.value })}
            options={PROJECT_TYPES.map((type) => ({ value: type.value, label: type.select }))}
          />
        </div>
        {tab === "local" ? (
          <TextField
            fieldClassName={field}
            label="Repository URL"
            type="url"
            placeholder="https://github.com/username/repo"
            value={form.repoUrl}
            onChange={(e) => set({ repoUrl: e.target.value })}
          />
        ) : null}
        <TextField
          fieldClassName={field}
          label="Worktree Path"
          hint="Directory for agent worktrees (e.g., .trees/coder-1)"
          placeholder=".trees"
          value={form.worktreePath}
          onChange={(e) => set({ worktreePath: e.target.value })}
        />
        <TextField
          fieldClassName={field}
          label="Tech Stack"
          hint="Comma-separated list"
          placeholder="node, typescript, prisma, postgres"
          value={form.techStack}
          onChange={(e) => set({ techStack: e.target.value })}
        />
        <TextArea
          fieldClassName={field}
          label="AGENT.md — project rules for every agent"
          hint="Injected into every agent's prompt when they work on this project. Overlays the agent's persona — use for project-specific tone, do/don't rules, deployment caveats."
          rows={6}
          placeholder={AGENT_RULES_PLACEHOLDER}
          value={form.agentInstructions}
          onChange={(e) => set({ agentInstructions: e.target.value })}
        />
        <div className="pj-form-buttons">
          <Button emphasis="soft" onClick={props.onClose}>
            Cancel
          </Button>
          <Button emphasis="soft" kind="primary" type="submit" disabled={disabled}>
            {submitText}
          </Button>
        </div>
      </form>
    </Dialog>
  );
}
