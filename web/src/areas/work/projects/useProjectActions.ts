import { useState } from "react";
import { toast } from "sonner";
import { api, type Project, type ProjectGitStatus, runCall, useMutation } from "../../../frame/backend";
import { findLocalRepo, gitClone, isDesktop, openFolderDialog } from "../../../frame/desktop";
import { slugifyFolderName } from "./discovery";
import {
  chosenSource,
  cloneTarget,
  createArgs,
  detectKey,
  emptyCloneForm,
  emptyForm,
  formFromProject,
  importFallbackItem,
  importFallbackToast,
  retriesAsImport,
  sentLabel,
  updateArgs,
  type CloneForm,
  type ProjectForm,
  type ShownProject,
  type SourceTab,
} from "./model";
import { readAndWrite } from "./useGitStatusPass";
import { askToConfirm } from "../../../frame/design";

const NOT_REGISTERED = "This machine is not registered yet — wait for the executor to connect";

export interface ActionContext {
  deviceId: string | null;
  label: string;
  keep(id: string, status: ProjectGitStatus): void;
}

/** Everything the page's buttons and its form do. */
export function useProjectActions({ deviceId, label, keep }: ActionContext) {
  const create = useMutation(api.projects.create);
  const importBatch = useMutation(api.projects.importBatch);
  const update = useMutation(api.projects.update);
  const setDevicePath = useMutation(api.projects.setDevicePath);
  const updateGitStatus = useMutation(api.projects.updateGitStatus);
  const toggleActive = useMutation(api.projects.toggleActive);
  const remove = useMutation(api.projects.remove);
  const initDefault = useMutation(api.projects.initDefault);

  const [busyId, setBusyId] = useState<string | null>(null);
  const [cloning, setCloning] = useState(false);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<ShownProject | null>(null);
  const [form, setForm] = useState<ProjectForm>(emptyForm);
  const [clone, setClone] = useState<CloneForm>(emptyCloneForm);
  const [tab, setTab] = useState<SourceTab>("local");

  const deviceLabel = sentLabel(label);
  const device = deviceId ? { deviceClientId: deviceId, deviceLabel } : {};

  const scan = async (project: ShownProject) => {
    if (!isDesktop()) return void toast.info("Git scanning requires the desktop app");
    if (!project.localPathForDevice) return void toast.error("No folder on this Mac — Link folder or Clone here first");
    await runCall(() => readAndWrite(project, updateGitStatus, keep), {
      fallback: "Failed to scan git status",
      success: `Git status updated for ${project.name}`,
    });
  };

  const link = async (project: ShownProject) => {
    if (!isDesktop()) return void toast.info("Use Druvo Desktop to pick a local folder");
    if (!deviceId) return void toast.error(NOT_REGISTERED);
    setBusyId(project._id);
    await runCall(
      async () => {
        const folder = await openFolderDialog();
        if (folder) await setDevicePath({ id: project._id, deviceClientId: deviceId, localPath: folder, deviceLabel });
        return folder;
      },
      { fallback: "Failed to link folder", success: (folder) => (folder ? `Linked on ${label}: ${folder}` : "") },
    );
    setBusyId(null);
  };

  const cloneHere = async (project: ShownProject) => {
    if (!isDesktop()) return void toast.info("Cloning requires Druvo Desktop");
    if (!deviceId) return void toast.error(NOT_REGISTERED);
    setBusyId(project._id);
    await runCall(
      async () => {
        toast.message("Choose the parent folder — repo will be cloned into a subfolder");
        const parent = await openFolderDialog();
        if (!parent) return null;
        const target = cloneTarget(parent, project, slugifyFolderName);
        setCloning(true);
        await gitClone(project.repoUrl ?? "", target, project.defaultBranch || undefined);
        await setDevicePath({ id: project._id, deviceClientId: deviceId, localPath: target, deviceLabel });
        return target;
      },
      { fallback: "Clone failed — check git credentials for Bitbucket/GitHub", success: (target) => (target ? `Cloned on ${label}: ${target}` : "") },
    );
    setCloning(false);
    setBusyId(null);
  };

  const resetAfterSave = (clearForm: boolean) => {
    setDialogOpen(false);
    setEditing(null);
    setTab("local");
    setClone(emptyCloneForm());
    if (clearForm) setForm(emptyForm());
  };

  const add = async () => {
    const source = chosenSource(form, clone, tab);
    if (!form.name || !form.slug || !source.folder) return;
    if (tab === "clone" && isDesktop() && clone.repoUrl && clone.targetPath) {
      setCloning(true);
      const cloned = await runCall(() => gitClone(clone.repoUrl, clone.targetPath, clone.branch || undefined), {
        fallback: "",
        shown: (m) => `Clone failed: ${m}`,
      });
      setCloning(false);
      if (!cloned.ok) return;
    }
    const created = await runCall(() => create(createArgs(form, source, device)), {
      fallback: "Failed to add project",
      quiet: true,
      success: deviceId ? "Project saved for this Mac (linked if it already existed in the org)" : "Project created",
    });
    if (!created.ok) {
      // A project the organisation already has is linked to this computer's folder through the batch import.
      if (!retriesAsImport(created.message)) return void toast.error(created.message);
      const imported = await runCall(() => importBatch({ items: [importFallbackItem(form, source)], ...device }), {
        fallback: created.message,
        success: importFallbackToast,
      });
      if (!imported.ok) return;
    }
    resetAfterSave(true);
  };

  const save = async (project: ShownProject) => {
    const source = chosenSource(form, clone, tab);
    // A failure keeps the dialog open with what was typed.
    const saved = await runCall(
      async () => {
        if (source.folder && deviceId) await setDevicePath({ id: project._id, deviceClientId: deviceId, localPath: source.folder, deviceLabel });
        await update(updateArgs(project._id, form, source, device));
      },
      { fallback: "Failed to save project" },
    );
    if (saved.ok) resetAfterSave(false);
  };

  const detect = async () => {
    const key = detectKey(form.slug, form.name, form.repoUrl);
    const found = await runCall(() => findLocalRepo(key, form.repoUrl || undefined), { fallback: "Detection failed" });
    if (!found.ok) return;
    const path = found.value.found ? found.value.path : null;
    if (!path) return void toast.error("Could not find repo locally");
    setForm((f) => ({ ...f, localPath: path }));
    toast.success(`Found at ${path}`);
  };

  const browse = async () => {
    const picked = await runCall(() => openFolderDialog(), { fallback: "Browse failed" });
    if (picked.ok && picked.value) setForm((f) => ({ ...f, localPath: picked.value! }));
  };

  return {
    busyId,
    cloning,
    form: { open: dialogOpen || editing !== null, editing, form, setForm, clone, setClone, tab, setTab },
    openAdd: () => {
      setEditing(null);
      setDialogOpen(true);
    },
    openEdit: (project: ShownProject) => {
      setForm(formFromProject(project));
      setTab("local");
      setClone(emptyCloneForm());
      setEditing(project);
    },
    closeForm: () => {
      setDialogOpen(false);
      setEditing(null);
      setTab("local");
      setClone(emptyCloneForm());
    },
    submit: () => void (editing ? save(editing) : add()),
    scan: (p: ShownProject) => void scan(p),
    link: (p: ShownProject) => void link(p),
    cloneHere: (p: ShownProject) => void cloneHere(p),
    detect: () => void detect(),
    browse: () => void browse(),
    toggle: (p: Project) => void runCall(() => toggleActive({ id: p._id }), { fallback: "Failed to update project" }),
    remove: async (p: Project) => {
      if (await askToConfirm("Delete this project?")) void runCall(() => remove({ id: p._id }), { fallback: "Failed to delete project" });
    },
    initDefault: () => void runCall(() => initDefault({}), { fallback: "Failed to initialize default projects" }),
  };
}
