// The desktop commands the pages use, each with its fixed fallback.
import { isDesktop } from "./detect";
import { desktopInvoke, type ProgramResult } from "./desktopInvoke";
import { openExternalLink } from "./externalLinks";
import type { CloneResult, DeviceIdentity, LocalRepoMatch, ObsidianNote, RepoStatus, ScannedRepo } from "./nativeContract";

export type { CloneResult, DeviceIdentity, LocalRepoMatch, ObsidianNote, RepoStatus, ScannedRepo } from "./nativeContract";

function usableClientId(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed && trimmed !== "desktop" ? trimmed : null;
}

function usableName(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed ? trimmed : null;
}

export async function getDeviceIdentity(): Promise<DeviceIdentity> {
  if (!isDesktop()) return { clientId: null, deviceName: null };
  try {
    const reply = await desktopInvoke<{ clientId?: unknown; deviceName?: unknown } | null>("get_device_identity", {});
    return { clientId: usableClientId(reply?.clientId), deviceName: usableName(reply?.deviceName) };
  } catch {
    try {
      const id = await desktopInvoke<unknown>("config_get", { key: "clientId" });
      return { clientId: usableClientId(id), deviceName: null };
    } catch {
      return { clientId: null, deviceName: null };
    }
  }
}

export function gitClone(url: string, path: string, branch?: string): Promise<CloneResult> {
  return desktopInvoke<ProgramResult<"git_clone">>("git_clone", { url, path, branch });
}

export function gitStatus(path: string): Promise<RepoStatus> {
  return desktopInvoke<ProgramResult<"git_status">>("git_status", { path });
}

export function gitCreateBranch(path: string, branchName: string): Promise<string> {
  return desktopInvoke<ProgramResult<"git_create_branch">>("git_create_branch", { path, branchName });
}

export async function findLocalRepo(slug: string, cloneUrl?: string): Promise<LocalRepoMatch> {
  if (isDesktop()) return desktopInvoke<ProgramResult<"find_local_repo">>("find_local_repo", { slug, cloneUrl });
  const notFound: LocalRepoMatch = { found: false, path: null };
  try {
    const query = new URLSearchParams({ slug });
    if (cloneUrl) query.set("cloneUrl", cloneUrl);
    const reply = await fetch(`/__find-repo?${query.toString()}`);
    if (!reply.ok) return notFound;
    const body = (await reply.json()) as Partial<LocalRepoMatch>;
    return { found: body.found === true, path: typeof body.path === "string" ? body.path : null };
  } catch {
    return notFound;
  }
}

export async function gitScanRepos(extraRoots?: string[], maxRepos?: number): Promise<ScannedRepo[]> {
  if (!isDesktop()) return [];
  try {
    return await desktopInvoke<ProgramResult<"git_scan_repos">>("git_scan_repos", {
      extraRoots: (extraRoots ?? []).filter((root) => root !== ""),
      maxRepos: maxRepos ?? 150,
    });
  } catch (error) {
    console.warn("[gitScanRepos]", error);
    return [];
  }
}

export function openFolderDialog(): Promise<string | null> {
  return desktopInvoke<ProgramResult<"open_folder_dialog">>("open_folder_dialog", {});
}

/** Every Markdown note under the vault folder, in the order of the walk; rejects with the command's text. */
export function readObsidianVault(path: string): Promise<ObsidianNote[]> {
  return desktopInvoke<ProgramResult<"read_obsidian_vault">>("read_obsidian_vault", { path });
}

// The shell has no such commands: its dispatcher answers that it does not
// know them, and the caller shows that text.
export async function gitStashAndPull(path: string): Promise<void> {
  await desktopInvoke("git_stash_and_pull", { path });
}

export async function gitAcceptTheirs(path: string, files: string[]): Promise<void> {
  await desktopInvoke("git_accept_theirs", { path, files });
}

export async function verifyGitPath(path: string): Promise<string | null> {
  if (!isDesktop() || !path || path === ".") return null;
  try {
    const status = await desktopInvoke<unknown>("git_status", { path });
    return status !== null && typeof status === "object" ? path : null;
  } catch {
    return null;
  }
}

export function openExternal(url: string): Promise<void> {
  return openExternalLink(url);
}

export { normalizeRemoteUrl, repoUrlsMatch } from "./remoteUrl";
