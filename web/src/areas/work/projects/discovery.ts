// Finding this computer's folders of the organisation's projects: which
// scanned repositories are noise, which belong to a project, and which are
// worth offering as new projects.
import type { Project } from "../../../frame/backend";
import { type ScannedRepo, repoUrlsMatch } from "../../../frame/desktop";
import { FALLBACK_LABEL, dashedName, remoteRepoName, usablePath } from "./model";

export type MatchHow = "localPath" | "remote" | "slug" | "name";

export const HOW_LABELS: Record<MatchHow, string> = {
  localPath: "known path",
  remote: "git remote",
  slug: "slug",
  name: "folder name",
};

export interface ProjectFolderMatch {
  projectId: string;
  projectName: string;
  slug: string;
  repoUrl?: string;
  path: string;
  how: MatchHow;
  alreadyLinked: boolean;
}

/** A project as discovery reads it: `hasPathOnDevice` when the page has worked it out. */
export type DiscoveryProject = Project & { hasPathOnDevice?: boolean };

const trimmedPath = (path: string): string => path.replace(/\/$/, "").trim();

/** The last part of a path ("/" and "\" both separate), lower-cased. */
export function folderName(path: string): string {
  const parts = path.replace(/\/$/, "").split(/[\\/]/);
  return (parts[parts.length - 1] ?? "").toLowerCase();
}

const NOISE_DOT_FOLDERS = new Set(["claude", "codex", "grok", "sculptor", "npm", "nvm", "cargo", "rustup", "druvo-superagent", "kimi-code", "trash"]);
const NOISE_FOLDERS = new Set(["node_modules", "library", "caches", ".git"]);

/** A repository inside a tool's own folder, a package cache or the trash; the folder itself is not noise. */
export function isNoiseRepoPath(path: string): boolean {
  const parts = path.replace(/\\/g, "/").split("/");
  // Every folder that has a further part after it.
  return parts.slice(0, -1).some((raw, i) => {
    if (parts.slice(i + 1).every((p) => p === "")) return false;
    const part = raw.toLowerCase();
    return NOISE_FOLDERS.has(part) || (part.startsWith(".") && NOISE_DOT_FOLDERS.has(part.slice(1)));
  });
}

export function isLinkedOnDevice(project: DiscoveryProject, deviceId: string | null, path: string): boolean {
  const device = deviceId?.trim() ?? "";
  const paths = project.devicePaths ?? [];
  if (device && paths.some((p) => p.clientId?.trim() === device && usablePath(p.localPath))) return true;
  if (project.hasPathOnDevice === true) return true;
  const wanted = trimmedPath(path);
  if (paths.some((p) => trimmedPath(p.localPath ?? "") === wanted)) return true;
  return paths.length === 0 && usablePath(project.localPath) && device !== "" && project.sourceDeviceId?.trim() === device;
}

const projectSlug = (p: Project): string => p.slug || dashedName(p.name ?? "");

const knownPathsOf = (p: Project): string[] =>
  [p.localPath ?? "", ...(p.devicePaths ?? []).map((d) => d.localPath ?? "")].map(trimmedPath).filter((x) => x !== "");

const byLocale = (a: string, b: string) => a.localeCompare(b);

export function matchProjectsToFolders(
  projects: readonly DiscoveryProject[],
  scanned: readonly ScannedRepo[],
  deviceId: string | null,
): { matches: ProjectFolderMatch[]; matchedPaths: Set<string> } {
  const byName = new Map<string, ScannedRepo[]>();
  const byDashedName = new Map<string, ScannedRepo>();
  const byPath = new Map<string, ScannedRepo>();
  for (const repo of scanned) {
    const name = folderName(repo.path);
    byName.set(name, [...(byName.get(name) ?? []), repo]);
    const dashed = name.replace(/_/g, "-");
    if (!byDashedName.has(dashed)) byDashedName.set(dashed, repo);
    const path = trimmedPath(repo.path);
    if (!byPath.has(path)) byPath.set(path, repo);
  }
  const withRemote = scanned.filter((r) => r.remoteUrl);

  const find = (p: DiscoveryProject): { repo: ScannedRepo; how: MatchHow } | null => {
    for (const known of knownPathsOf(p)) {
      const repo = byPath.get(known);
      if (repo) return { repo, how: "localPath" };
    }
    if (p.repoUrl) {
      const repo = withRemote.find((r) => repoUrlsMatch(p.repoUrl, r.remoteUrl));
      if (repo) return { repo, how: "remote" };
    }
    const slug = projectSlug(p);
    const keys = [slug, p.localPath ? folderName(p.localPath) : "", folderName(p.name ?? ""), remoteRepoName(p.repoUrl).toLowerCase()];
    for (const key of [...new Set(keys)].filter((k) => k !== "")) {
      const how: MatchHow = key === slug ? "slug" : "name";
      const indexed = byName.get(key)?.[0] ?? byName.get(key.replace(/_/g, "-"))?.[0];
      if (indexed) return { repo: indexed, how };
      const dashed = byDashedName.get(key.replace(/_/g, "-"));
      if (dashed) return { repo: dashed, how: "name" };
    }
    return null;
  };

  const matches: ProjectFolderMatch[] = [];
  const matchedPaths = new Set<string>();
  for (const p of projects) {
    const found = find(p);
    if (!found) continue;
    matchedPaths.add(trimmedPath(found.repo.path));
    matches.push({
      projectId: p._id,
      projectName: p.name,
      slug: projectSlug(p),
      ...(p.repoUrl ? { repoUrl: p.repoUrl } : {}),
      path: found.repo.path,
      how: found.how,
      alreadyLinked: isLinkedOnDevice(p, deviceId, found.repo.path),
    });
  }
  matches.sort((a, b) => Number(a.alreadyLinked) - Number(b.alreadyLinked) || byLocale(a.projectName, b.projectName));
  return { matches, matchedPaths };
}

/** The scanned repositories offered as new projects. */
export function importCandidates(projects: readonly Project[], scanned: readonly ScannedRepo[], matchedPaths: ReadonlySet<string>): ScannedRepo[] {
  const known = new Set(projects.flatMap(knownPathsOf));
  return scanned
    .filter((r) => !isNoiseRepoPath(r.path))
    .filter((r) => {
      const path = trimmedPath(r.path);
      return !matchedPaths.has(path) && !known.has(path);
    })
    .sort((a, b) => byLocale(a.name, b.name));
}

const GOOD_PARTS = new Set(["dev", "src", "code", "work", "projects", "documents", "github"]);
const BAD_PARTS = new Set(["vendor", "third_party", "deps", "packages", "apps", "examples", "fixtures"]);

export function importScore(repo: Pick<ScannedRepo, "path" | "remoteUrl">): number {
  const parts = repo.path
    .replace(/\\/g, "/")
    .split("/")
    .filter((p) => p !== "");
  const n = parts.length;
  const lower = parts.map((p) => p.toLowerCase());
  let score = n <= 4 ? 12 : n === 5 ? 8 : n === 6 ? 3 : -n;
  if (repo.remoteUrl) score += 4;
  if (lower.some((p) => GOOD_PARTS.has(p))) score += 3;
  if (lower.some((p) => BAD_PARTS.has(p))) score -= 2;
  return score;
}

/** The candidates most likely to be real projects, best first, ties in the candidates' order. */
export function suggestImportFolders(candidates: readonly ScannedRepo[], limit = 40): string[] {
  return candidates
    .map((repo, index) => ({ path: repo.path, score: importScore(repo), index }))
    .filter((c) => c.score > 0)
    .sort((a, b) => b.score - a.score || a.index - b.index)
    .slice(0, limit)
    .map((c) => c.path);
}

export function slugifyFolderName(name: string): string {
  const slug = name
    .toLowerCase()
    .replace(/[^a-z0-9_-]+/g, "-")
    .replace(/-+/g, "-")
    .replace(/^-/, "")
    .replace(/-$/, "")
    .slice(0, 48);
  return slug || "project";
}

export function projectRepoKey(project: Pick<Project, "slug" | "name" | "repoUrl">): string {
  const fromUrl = project.repoUrl ? remoteRepoName(project.repoUrl) : "";
  return (fromUrl || project.slug || dashedName(project.name ?? "")).toLowerCase();
}

export function findProjectFolderInScan(project: Pick<Project, "slug" | "name" | "repoUrl">, scanned: readonly ScannedRepo[]): string | null {
  const key = projectRepoKey(project);
  const hit = scanned.find((r) => {
    if (repoUrlsMatch(project.repoUrl, r.remoteUrl)) return true;
    if (dashedName(r.name ?? "") === key) return true;
    const remote = (r.remoteUrl ?? "").toLowerCase().replace(/\.git$/, "");
    return remote !== "" && (remote.endsWith(`/${key}`) || remote.endsWith(`:${key}`));
  });
  return hit ? hit.path : null;
}

export function providerLabel(provider: string | null | undefined): string {
  switch (provider) {
    case "github":
      return "GitHub";
    case "bitbucket":
      return "Bitbucket";
    case "gitlab":
      return "GitLab";
    default:
      return provider ? provider : "local";
  }
}

/** The label the dialog sends: left out when it is the fallback or longer than 80 characters. */
export const dialogLabel = (label: string): string | undefined => (label === FALLBACK_LABEL || label.length > 80 ? undefined : label);

/** The label auto-link sends: cut to 80 characters, left out when it is the fallback. */
export const autoLinkLabel = (label: string): string | undefined => (label === FALLBACK_LABEL ? undefined : label.slice(0, 80));

/** One new project per imported folder. */
export function importItem(repo: ScannedRepo) {
  return {
    name: repo.name,
    slug: slugifyFolderName(repo.name),
    localPath: repo.path,
    ...(repo.remoteUrl ? { repoUrl: repo.remoteUrl } : {}),
    defaultBranch: repo.branch || "main",
    description: repo.remoteUrl ? `Imported · ${providerLabel(repo.provider)}` : "Imported from Discover on this Mac",
    projectType: "other",
  };
}

export interface SaveCounts {
  ok: number;
  skipped: number;
  fail: number;
  created: number;
  updated: number;
  importSkipped: number;
}

export function saveSummary(c: SaveCounts): string {
  const parts: Array<[number, string]> = [
    [c.ok, `linked ${c.ok}`],
    [c.skipped, `${c.skipped} already on this Mac`],
    [c.created, `imported ${c.created} new`],
    [c.updated, `updated ${c.updated}`],
    [c.importSkipped, `skipped ${c.importSkipped}`],
    [c.fail, `${c.fail} link failed`],
  ];
  return parts
    .filter(([n]) => n > 0)
    .map(([, text]) => text)
    .join(" · ");
}

export function primaryButtonLabel(linkCount: number, importCount: number, tab: "link" | "import", saving: boolean): string {
  if (saving) return "Working…";
  const parts = [
    ...(linkCount > 0 ? [`Link ${linkCount}`] : []),
    ...(importCount > 0 ? [`Import ${importCount} as ${importCount === 1 ? "project" : "projects"}`] : []),
  ];
  if (parts.length > 0) return parts.join(" · ");
  return tab === "import" ? "Select folders to add" : "Select items";
}

/** The parent folder of a path that no longer holds a repository, when it is an absolute one. */
export function parentFolder(path: string): string | null {
  const parent = path
    .replace(/\/+$/, "")
    .replace(/\/[^/]*$/, "")
    .replace(/\/+$/, "");
  return parent !== "" && parent.startsWith("/") ? parent : null;
}

/**
 * What an auto-link run depends on: the device, its label, and each
 * project's names, remote and other computers' folders. This computer's own
 * entries (the run's results) and git status are left out.
 */
export function autoLinkKey(projects: readonly Project[], deviceId: string, deviceLabel: string): string {
  return JSON.stringify([
    deviceId,
    deviceLabel,
    projects.map((p) => [
      p._id,
      p.name,
      p.slug,
      p.repoUrl ?? "",
      p.localPath ?? "",
      p.sourceDeviceId ?? "",
      (p.devicePaths ?? []).filter((d) => d.clientId !== deviceId).map((d) => [d.clientId, d.localPath]),
    ]),
  ]);
}
