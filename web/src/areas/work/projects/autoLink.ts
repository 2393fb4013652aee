// Linking projects to this computer's folders without asking: known paths
// first, then one shared scan, then the shell's lookup for what is left.
import type { Project } from "../../../frame/backend";
import { findLocalRepo, gitScanRepos, verifyGitPath } from "../../../frame/desktop";
import { autoLinkLabel, findProjectFolderInScan, parentFolder, projectRepoKey } from "./discovery";
import { usablePath } from "./model";

const AUTO_LINK_SCAN_LIMIT = 180;

export interface AutoLinkInput {
  projects: readonly Project[];
  deviceId: string;
  deviceLabel: string;
  setDevicePath(args: { id: string; deviceClientId: string; localPath: string; deviceLabel?: string }): Promise<unknown>;
  /** Asked before each project and before the scan; a newer run answers true for the older one. */
  cancelled(): boolean;
}

/** The projects without a folder on this computer yet. */
export function unlinkedProjects(projects: readonly Project[], deviceId: string): Project[] {
  return projects.filter((p) => !(p.devicePaths ?? []).some((d) => d.clientId === deviceId && usablePath(d.localPath)));
}

function candidatePaths(project: Project): string[] {
  const paths = [project.localPath, ...(project.devicePaths ?? []).map((d) => d.localPath)].map((p) => (p ?? "").trim()).filter(usablePath);
  return [...new Set(paths)];
}

/** The number of folders stored. */
export async function autoLinkProjects({ projects, deviceId, deviceLabel, setDevicePath, cancelled }: AutoLinkInput): Promise<number> {
  const label = autoLinkLabel(deviceLabel);
  const store = (project: Project, localPath: string) =>
    setDevicePath({ id: project._id, deviceClientId: deviceId, localPath, ...(label !== undefined ? { deviceLabel: label } : {}) });
  let stored = 0;
  const left: Project[] = [];
  const scanRoots: string[] = [];

  for (const project of unlinkedProjects(projects, deviceId)) {
    if (cancelled()) return stored;
    let folder: string | null = null;
    for (const path of candidatePaths(project)) {
      folder = await verifyGitPath(path);
      if (folder) break;
      const parent = parentFolder(path);
      if (parent && !scanRoots.includes(parent)) scanRoots.push(parent);
    }
    if (!folder) {
      left.push(project);
      continue;
    }
    try {
      await store(project, folder);
      stored += 1;
    } catch (error) {
      console.warn("[auto-link] setDevicePath", project.name, error);
      left.push(project);
    }
  }
  if (left.length === 0) return stored;

  if (cancelled()) return stored;
  let scanned: Awaited<ReturnType<typeof gitScanRepos>> = [];
  try {
    scanned = await gitScanRepos(scanRoots, AUTO_LINK_SCAN_LIMIT);
  } catch (error) {
    console.warn("[auto-link] scan", error);
  }

  for (const project of left) {
    if (cancelled()) return stored;
    let folder = findProjectFolderInScan(project, scanned);
    if (!folder) {
      try {
        const found = await findLocalRepo(projectRepoKey(project), project.repoUrl);
        if (found.found && found.path) folder = found.path;
      } catch (error) {
        console.warn("[auto-link] findLocalRepo", project.name, error);
      }
    }
    if (!folder) continue;
    try {
      await store(project, folder);
      stored += 1;
    } catch (error) {
      console.warn("[auto-link] setDevicePath", project.name, error);
    }
  }
  return stored;
}

export const autoLinkToast = (n: number): string => `Auto-found ${n} local folder${n === 1 ? "" : "s"} on this Mac`;
