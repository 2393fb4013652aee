import { useState } from "react";
import { callMessage } from "../../../frame/backend/callMessage";
import { toast } from "sonner";
import { api, type Project, type ProjectGitStatus } from "../../../frame/backend/api";
import { useMutation } from "../../../frame/backend/hooks";
import { findLocalRepo, gitClone, inDesktop, openFolderDialog } from "../../../frame/desktop";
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
    if (!inDesktop) return void toast.info("Git scanning requires the desktop app");
    if (!project.localPathForDevice) return void toast.error("No folder on this Mac — Link folder or Clone here first");
    try {
      await readAndWrite(project, updateGitStatus, keep);
      toast.success(`Git status updated for ${project.name}`);
    } catch {
      toast.error("Failed to scan git status");
    }
  };

  const link = async (project: ShownProject) => {
    if (!inDesktop) return void toast.info("Use Druvo Desktop to pick a local folder");
    if (!deviceId) return void toast.error(NOT_REGISTERED);
    setBusyId(project._id);
    try {
      const folder = await openFolderDialog();
      if (!folder) return;
      await setDevicePath({ id: project._id, deviceClientId: deviceId, localPath: folder, deviceLabel });
      toast.success(`Linked on ${label}: ${folder}`);
    } catch (e) {
      toast.error(callMessage(e, "Failed to link folder"));
    } finally {
      setBusyId(null);
    }
  };

  const cloneHere = async (project: ShownProject) => {
    if (!inDesktop) return void toast.info("Cloning requires Druvo Desktop");
    if (!deviceId) return void toast.error(NOT_REGISTERED);
    setBusyId(project._id);
    try {
      toast.message("Choose the parent folder — repo will be cloned into a subfolder");
      const parent = await openFolderDialog();
      if (!parent) return;
      const target = cloneTarget(parent, project, slugifyFolderName);
      setCloning(true);
      await gitClone(project.repoUrl ?? "", target, project.defaultBranch || undefined);
      await setDevicePath({ id: project._id, deviceClientId: deviceId, localPath: target, deviceLabel });
      toast.success(`Cloned on ${label}: ${target}`);
    } catch (e) {
      toast.error(callMessage(e, "Clone failed — check git credentials for Bitbucket/GitHub"));
    } finally {
      setCloning(false);
      setBusyId(null);
    }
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
    if (tab === "clone" && inDesktop && clone.repoUrl && clone.targetPath) {
      setCloning(true);
      try {
        await gitClone(clone.repoUrl, clone.targetPath, clone.branch || undefined);
      } catch (e) {
        toast.error(`Clone failed: ${callMessage(e, "")}`);
        return;
      } finally {
        setCloning(false);
      }
    }
    try {
      await create(createArgs(form, source, device));
      toast.success(deviceId ? "Project saved for this Mac (linked if it already existed in the org)" : "Project created");
    } catch (first) {
      const firstText = callMessage(first, "");
      if (!retriesAsImport(firstText)) return void toast.error(firstText || "Failed to add project");
      try {
        const result = await importBatch({ items: [importFallbackItem(form, source)], ...device });
        toast.success(importFallbackToast(result));
      } catch (second) {
        return void toast.error(callMessage(second, firstText || "Failed to add project"));
      }
    }
    resetAfterSave(true);
  };

  const save = async (project: ShownProject) => {
    const source = chosenSource(form, clone, tab);
    try {
      if (source.folder && deviceId) await setDevicePath({ id: project._id, deviceClientId: deviceId, localPath: source.folder, deviceLabel });
      await update(updateArgs(project._id, form, source, device));
      resetAfterSave(false);
    } catch {
      // the dialog stays open with what was typed
    }
  };

  const detect = async () => {
    const key = detectKey(form.slug, form.name, form.repoUrl);
    try {
      const found = await findLocalRepo(key, form.repoUrl || undefined);
      if (found.found && found.path) {
        setForm((f) => ({ ...f, localPath: found.path! }));
        toast.success(`Found at ${found.path}`);
      } else {
        toast.error("Could not find repo locally");
      }
    } catch {
      toast.error("Detection failed");
    }
  };

  const browse = async () => {
    try {
      const folder = await openFolderDialog();
      if (folder) setForm((f) => ({ ...f, localPath: folder }));
    } catch (e) {
      console.warn("Browse failed:", e);
    }
  };

  const quiet = (run: () => Promise<unknown>) => () => void run().catch(() => {});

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
    toggle: (p: Project) => quiet(() => toggleActive({ id: p._id }))(),
    remove: (p: Project) => {
      if (window.confirm("Delete this project?")) quiet(() => remove({ id: p._id }))();
    },
    initDefault: quiet(() => initDefault({})),
  };
}
