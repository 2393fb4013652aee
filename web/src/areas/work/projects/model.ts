// The projects page's rules: which folder a project has on this computer,
// who this computer is, what a card shows, and what each call sends.
import type { Project, ProjectGitStatus } from "../../../frame/backend";
import type { RepoStatus } from "../../../frame/desktop";
import { relativeAge } from "../../../frame/design";

/** A project with the values this page derives for this computer. */
export interface ShownProject extends Project {
  localPathForDevice: string;
  hasPathOnDevice: boolean;
}

/** The label that stands for this computer when nothing better is known; never sent. */
export const FALLBACK_LABEL = "this Mac";

export const usablePath = (path: string | null | undefined): path is string => typeof path === "string" && path.trim() !== "" && path.trim() !== ".";

/** This computer's folder of the project: its own entry, or the older org-wide folder it registered. */
export function localPathForDevice(project: Project, deviceId: string | null): string {
  if (!deviceId) return "";
  const paths = project.devicePaths ?? [];
  const own = paths.find((p) => p.clientId === deviceId && usablePath(p.localPath));
  if (own) return own.localPath;
  if (paths.length === 0 && project.sourceDeviceId?.trim() === deviceId && usablePath(project.localPath)) return project.localPath;
  return "";
}

export function deriveProjects(projects: readonly Project[], deviceId: string | null): ShownProject[] {
  return projects.map((p) => {
    const path = localPathForDevice(p, deviceId);
    return { ...p, localPathForDevice: path, hasPathOnDevice: path !== "" };
  });
}

/** The list shown: everything, or with "This Mac only" the projects with a folder here (none while unidentified). */
export function shownProjects(projects: readonly ShownProject[], thisMacOnly: boolean, deviceId: string | null): ShownProject[] {
  if (!thisMacOnly) return [...projects];
  return deviceId ? projects.filter((p) => p.hasPathOnDevice) : [];
}

// ---- identity ----

const QUALIFYING_EXECUTOR_ID = /^(druvo-)?desktop-/;

export interface ResolvedIdentity {
  deviceId: string | null;
  /** Both ids when the executor reports a different qualifying one. */
  conflict?: { identity: string; executor: string };
}

/** The install identity wins; the executor's id only fills in when it has the desktop form. */
export function resolveIdentity(installId: string | null, executorId: string | null | undefined): ResolvedIdentity {
  const executor = typeof executorId === "string" && QUALIFYING_EXECUTOR_ID.test(executorId) ? executorId : null;
  if (!installId) return { deviceId: executor };
  if (executor && executor !== installId) return { deviceId: installId, conflict: { identity: installId, executor } };
  return { deviceId: installId };
}

export function deviceLabel(
  devices: ReadonlyArray<{ clientId?: string; label?: string }> | undefined,
  deviceId: string | null,
  deviceName: string | null,
): string {
  const listed = deviceId ? devices?.find((d) => d.clientId === deviceId)?.label : undefined;
  return listed || deviceName || FALLBACK_LABEL;
}

/** The label as a call sends it: left out when it is the fallback. */
export const sentLabel = (label: string): string | undefined => (label === FALLBACK_LABEL ? undefined : label);

// ---- card ----

export const PROJECT_TYPES = [
  { value: "frontend", select: "Frontend", badge: "Frontend" },
  { value: "backend", select: "Backend", badge: "Backend" },
  { value: "fullstack", select: "Full Stack", badge: "Full Stack" },
  { value: "library", select: "Library", badge: "Library" },
  { value: "docs", select: "Documentation", badge: "Docs" },
  { value: "infrastructure", select: "Infrastructure", badge: "Infra" },
  { value: "other", select: "Other", badge: "Other" },
] as const;

export function typeBadge(projectType: string | undefined): string {
  return PROJECT_TYPES.find((t) => t.value === projectType)?.badge ?? "Other";
}

/** The other computers' folders: "+1 other Mac" and one "label: path" line each. */
export function otherMachines(project: Project, deviceId: string | null): { text: string; tooltip: string } | null {
  const others = (project.devicePaths ?? []).filter((p) => p.clientId !== deviceId);
  if (others.length === 0) return null;
  return {
    text: `+${others.length} other ${others.length === 1 ? "Mac" : "Macs"}`,
    tooltip: others.map((p) => `${p.label || p.clientId}: ${p.localPath}`).join("\n"),
  };
}

/** The browser address of a git remote; the link itself goes through safeHref. */
export function repoWebUrl(remote: string | undefined): string | undefined {
  const url = remote?.trim();
  if (!url) return undefined;
  if (/^https?:\/\//i.test(url)) return url;
  const scp = /^git@([^:/]+):(.+)$/.exec(url);
  const ssh = /^ssh:\/\/git@([^/]+)\/(.+)$/i.exec(url);
  const parts = scp ?? ssh;
  if (parts) return `https://${parts[1]}/${parts[2]!.replace(/\.git$/i, "")}`;
  return url;
}

export function repoHostLabel(webUrl: string): string {
  if (webUrl.includes("bitbucket.org")) return "Bitbucket";
  if (webUrl.includes("gitlab.com")) return "GitLab";
  return "GitHub";
}

export function shortCommit(message: string): string {
  return message.length > 40 ? `${message.slice(0, 40)}...` : message;
}

export function scanAge(lastScanned: number, now: number): string {
  return relativeAge(lastScanned, { compact: { now, recent: { under: 60_000, text: "just now" } } });
}

/** What the page writes for a `git_status` reading; optional fields without a value are left out. */
export function gitStatusFromReply(reply: RepoStatus & { isGitRepo?: boolean }, now: number): ProjectGitStatus {
  const status: ProjectGitStatus = {
    isGitRepo: typeof reply.isGitRepo === "boolean" ? reply.isGitRepo : true,
    branch: reply.branch,
    isDirty: reply.isDirty,
    ahead: reply.ahead,
    behind: reply.behind,
    lastScanned: now,
    hasConflicts: reply.hasConflicts,
    conflictFiles: reply.conflictFiles ?? [],
  };
  if (typeof reply.lastCommit === "string") status.lastCommit = reply.lastCommit;
  return status;
}

export const hasConflicts = (reply: RepoStatus): boolean => reply.hasConflicts === true && (reply.conflictFiles?.length ?? 0) > 0;

// ---- folders and names ----

/** A name as a folder or slug: lower case, white-space runs as "-". */
export const dashedName = (name: string): string => name.toLowerCase().replace(/\s+/g, "-");

/** The last "/" part of a remote without ".git". */
export function remoteRepoName(url: string | undefined): string {
  if (!url) return "";
  const last = url.trim().split("/").pop() ?? "";
  return last.replace(/\.git$/, "");
}

/** A plain folder name: no separator, not "." or "..", nothing a path would read as more than one step. */
export function isPlainFolderName(name: string): boolean {
  return name !== "" && name !== "." && name !== ".." && !/[\\/:]/.test(name) && name.trim() === name;
}

/**
 * The folder a project is cloned into: directly under the chosen parent,
 * named after the slug (or the name) when that is a plain folder name, else
 * after its slugified form, so shared data cannot point the clone elsewhere.
 */
export function cloneTarget(parent: string, project: { slug?: string; name: string }, slugify: (s: string) => string): string {
  const raw = project.slug || dashedName(project.name);
  const folder = isPlainFolderName(raw) ? raw : slugify(raw);
  return `${parent.replace(/\/$/, "")}/${folder}`;
}

/** The key Detect looks up: the slug or name, replaced by the remote's repository name when there is one. */
export function detectKey(slug: string, name: string, repoUrl: string): string {
  const fromUrl = repoUrl.trim() ? remoteRepoName(repoUrl) : "";
  return fromUrl || slug || dashedName(name);
}

// ---- the form ----

export interface ProjectForm {
  name: string;
  slug: string;
  description: string;
  repoUrl: string;
  localPath: string;
  defaultBranch: string;
  worktreePath: string;
  projectType: string;
  techStack: string;
  agentInstructions: string;
}

export interface CloneForm {
  repoUrl: string;
  targetPath: string;
  branch: string;
}

export type SourceTab = "local" | "clone";

export const emptyForm = (): ProjectForm => ({
  name: "",
  slug: "",
  description: "",
  repoUrl: "",
  localPath: "",
  defaultBranch: "main",
  worktreePath: "",
  projectType: "fullstack",
  techStack: "",
  agentInstructions: "",
});

export const emptyCloneForm = (): CloneForm => ({ repoUrl: "", targetPath: "", branch: "" });

export function formFromProject(project: ShownProject): ProjectForm {
  return {
    name: project.name ?? "",
    slug: project.slug ?? "",
    description: project.description ?? "",
    repoUrl: project.repoUrl ?? "",
    localPath: project.localPathForDevice,
    defaultBranch: project.defaultBranch || "main",
    worktreePath: project.worktreePath ?? "",
    projectType: project.projectType || "fullstack",
    techStack: (project.techStack ?? []).join(", "),
    agentInstructions: project.agentInstructions ?? "",
  };
}

/** What is typed into Slug: lower case, each white-space character as "-". */
export const typedSlug = (value: string): string => value.toLowerCase().replace(/\s/g, "-");

/** Add keeps only non-empty parts; edit keeps every part, empty ones too. */
export function splitTechStack(text: string, mode: "add" | "edit"): string[] {
  const parts = text.split(",").map((p) => p.trim());
  return mode === "add" ? parts.filter((p) => p !== "") : parts;
}

/** Folder, remote and branch as the submit reads them from the tab in use. */
export function chosenSource(form: ProjectForm, clone: CloneForm, tab: SourceTab) {
  const onClone = tab === "clone";
  return {
    folder: onClone ? clone.targetPath : form.localPath,
    remote: onClone ? clone.repoUrl : form.repoUrl,
    branch: onClone && clone.branch ? clone.branch : form.defaultBranch,
  };
}

export function canSubmit(form: ProjectForm, clone: CloneForm, tab: SourceTab): boolean {
  if (!form.name || !form.slug) return false;
  return tab === "clone" ? clone.repoUrl !== "" && clone.targetPath !== "" : form.localPath !== "";
}

const nonEmpty = (value: string | undefined): string | undefined => (value ? value : undefined);

export interface DeviceFields {
  deviceClientId?: string;
  deviceLabel?: string;
}

export function createArgs(form: ProjectForm, source: ReturnType<typeof chosenSource>, device: DeviceFields) {
  const techStack = splitTechStack(form.techStack, "add");
  return {
    name: form.name,
    slug: form.slug,
    localPath: source.folder,
    projectType: form.projectType,
    description: nonEmpty(form.description),
    repoUrl: nonEmpty(source.remote),
    defaultBranch: nonEmpty(source.branch),
    worktreePath: nonEmpty(form.worktreePath),
    techStack: techStack.length > 0 ? techStack : undefined,
    agentInstructions: nonEmpty(form.agentInstructions),
    deviceClientId: device.deviceClientId,
    deviceLabel: device.deviceLabel,
  };
}

export function importFallbackItem(form: ProjectForm, source: ReturnType<typeof chosenSource>) {
  return {
    name: form.name,
    slug: form.slug,
    localPath: source.folder,
    projectType: form.projectType,
    repoUrl: nonEmpty(source.remote),
    defaultBranch: nonEmpty(source.branch),
    description: nonEmpty(form.description),
  };
}

export function updateArgs(id: string, form: ProjectForm, source: ReturnType<typeof chosenSource>, device: DeviceFields) {
  return {
    id,
    name: nonEmpty(form.name),
    description: nonEmpty(form.description),
    repoUrl: nonEmpty(source.remote),
    localPath: device.deviceClientId ? undefined : nonEmpty(source.folder),
    deviceClientId: device.deviceClientId,
    deviceLabel: device.deviceLabel,
    defaultBranch: nonEmpty(source.branch),
    worktreePath: nonEmpty(form.worktreePath),
    projectType: form.projectType,
    techStack: form.techStack ? splitTechStack(form.techStack, "edit") : undefined,
    agentInstructions: nonEmpty(form.agentInstructions),
  };
}

/** Whether a failed create is retried as a batch import (a known slug, an older back end). */
export function retriesAsImport(text: string): boolean {
  return /already exists|could not find public function|importbatch|argumentvalidation/i.test(text);
}

export function importFallbackToast(result: { created?: number; updated?: number } | null | undefined): string {
  if ((result?.created ?? 0) > 0) return "Project created for this Mac";
  if ((result?.updated ?? 0) > 0) return "Linked existing org project to this Mac’s path";
  return "Project already linked on this Mac";
}

// ---- conflicts ----

/**
 * The folder to show for a conflicting file: the file's own folder inside
 * the repository. Only relative paths without ".." are accepted, so a
 * path from a status reply cannot reach outside the repository.
 */
export function conflictFolder(repoFolder: string, file: string): string | null {
  const parts = file.replace(/\\/g, "/").split("/");
  if (file.startsWith("/") || /^[a-zA-Z]:/.test(file) || parts.some((p) => p === "..")) return null;
  const dirs = parts.slice(0, -1).filter((p) => p !== "" && p !== ".");
  const base = repoFolder.replace(/[\\/]+$/, "");
  return dirs.length > 0 ? `${base}/${dirs.join("/")}` : base;
}
