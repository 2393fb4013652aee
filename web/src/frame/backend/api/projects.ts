import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** One computer's folder of a project's clone. */
export interface ProjectDevicePath {
  clientId: string;
  label?: string;
  localPath: string;
}

/** The last git status reading a computer wrote for a project. */
export interface ProjectGitStatus {
  isGitRepo: boolean;
  branch?: string;
  isDirty?: boolean;
  ahead?: number;
  behind?: number;
  lastCommit?: string | null;
  lastScanned?: number;
  hasConflicts?: boolean;
  conflictFiles?: string[];
  remote?: string;
  remoteUrl?: string;
}

/** A repository agents work on, with its folder on each computer. */
export interface Project {
  _id: Id;
  name: string;
  slug: string;
  description?: string;
  repoUrl?: string;
  defaultBranch?: string;
  worktreePath?: string;
  projectType?: string;
  techStack?: string[];
  agentInstructions?: string;
  isActive?: boolean;
  /** The organisation-wide folder of older projects, registered by `sourceDeviceId`. */
  localPath?: string;
  sourceDeviceId?: string;
  devicePaths?: ProjectDevicePath[];
  gitStatus?: ProjectGitStatus;
  // Linking code-host repositories (the integrations page)
  /** Set when the project was linked from a code host's repository. */
  externalRepo?: { provider?: string; workspace?: string; repoSlug?: string; fullName?: string };
}

/** One new project of a batch import. */
export interface ProjectImportItem {
  name: string;
  slug: string;
  localPath: string;
  projectType: string;
  repoUrl?: string;
  defaultBranch?: string;
  description?: string;
}

export interface ImportBatchResult {
  created: number;
  updated: number;
  skipped: number;
}

export interface LinkBatchResult {
  ok: number;
  skipped: number;
  fail: number;
  errors: Array<{ name: string; error: string }>;
}

type DeviceArgs = {
  deviceClientId?: string;
  deviceLabel?: string;
};

type ProjectFields = {
  description?: string;
  repoUrl?: string;
  defaultBranch?: string;
  worktreePath?: string;
  techStack?: string[];
  agentInstructions?: string;
};

export const projects = {
  /** With `activeOnly`, the projects that are not archived. */
  list: query<{ activeOnly?: boolean }, Project[]>("projects:list"),
  // The projects page: adding, editing and linking projects to this computer's folders.
  create: mutation<{ name: string; slug: string; localPath: string; projectType: string } & ProjectFields & DeviceArgs, Id>("projects:create"),
  importBatch: mutation<{ items: ProjectImportItem[] } & DeviceArgs, ImportBatchResult>("projects:importBatch"),
  update: mutation<{ id: Id; projectType: string; name?: string; localPath?: string } & ProjectFields & DeviceArgs, null>("projects:update"),
  setDevicePath: mutation<{ id: Id; deviceClientId: string; localPath: string; deviceLabel?: string }, null>("projects:setDevicePath"),
  updateGitStatus: mutation<{ id: Id; gitStatus: ProjectGitStatus }, null>("projects:updateGitStatus"),
  toggleActive: mutation<{ id: Id }, null>("projects:toggleActive"),
  remove: mutation<{ id: Id }, null>("projects:remove"),
  initDefault: mutation<NoArgs, null>("projects:initDefault"),
  linkProjectsOnThisDevice: mutation<{ deviceClientId: string; deviceLabel?: string; links: Array<{ id: Id; localPath: string }> }, LinkBatchResult>(
    "projects:linkProjectsOnThisDevice",
  ),
};
