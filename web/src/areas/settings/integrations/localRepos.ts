// Which local clone, from one repository scan, belongs to each repository of
// a code host: the lookup's match test, applied per repository. Pure.
import type { ScannedRepo } from "../../../frame/desktop";

const REMOTE_PREFIXES = ["ssh://git@", "ssh://", "https://", "http://", "git://"] as const;

/** A remote address in the form that compares across HTTPS, SSH and "git@" spellings. */
export function normalizeLookupRemote(url: string): string {
  let s = url.trim().toLowerCase();
  if (s.endsWith(".git")) s = s.slice(0, -4);
  if (s.startsWith("git@")) {
    s = s.slice(4);
    const colon = s.indexOf(":");
    if (colon !== -1) s = `${s.slice(0, colon)}/${s.slice(colon + 1)}`;
  } else {
    const prefix = REMOTE_PREFIXES.find((p) => s.startsWith(p));
    if (prefix) s = s.slice(prefix.length);
  }
  return s.replace(/\/+$/, "");
}

/** Two remotes name the same repository: equal once normalised, or one ends with the other. */
export function sameRepoPath(a: string, b: string): boolean {
  const na = normalizeLookupRemote(a);
  const nb = normalizeLookupRemote(b);
  if (!na || !nb) return false;
  return na === nb || na.endsWith(nb) || nb.endsWith(na);
}

export const lookupSlug = (slug: string) => slug.trim().toLowerCase();

function lastComponent(path: string): string | null {
  const parts = path.replace(/[\\/]+$/, "").split(/[\\/]/);
  const last = parts[parts.length - 1];
  return last && last !== ".." && last !== "." ? last : null;
}

// The repository's side may write spaces as "-"; the slug's own spaces stay.
function equalsSlug(name: string, slug: string): boolean {
  const lower = name.toLowerCase();
  return lower === slug || lower.replaceAll(" ", "-") === slug;
}

/** Whether a scanned repository is the one asked for by any of the four tests. `slug` is a lookup slug. */
export function repoMatches(repo: ScannedRepo, slug: string, normalizedCloneUrl: string | null): boolean {
  if (slug !== "") {
    if (equalsSlug(repo.name, slug)) return true;
    const folder = lastComponent(repo.path);
    if (folder !== null && equalsSlug(folder, slug)) return true;
  }
  if (!repo.remoteUrl) return false;
  if (normalizedCloneUrl && sameRepoPath(normalizedCloneUrl, repo.remoteUrl)) return true;
  return slug !== "" && normalizeLookupRemote(repo.remoteUrl).endsWith(`/${slug}`);
}

/** The folder of the first repository of the scan (in its order) that matches, or null. */
export function findRepoMatch(scanned: readonly ScannedRepo[], slug: string, cloneUrl?: string | null): string | null {
  const wanted = lookupSlug(slug);
  const normalized = cloneUrl ? normalizeLookupRemote(cloneUrl) : null;
  return scanned.find((r) => repoMatches(r, wanted, normalized))?.path ?? null;
}

/** The local folder of each repository that has one, by slug. */
export function localFolders(repos: readonly { slug: string; cloneUrl?: string }[], scanned: readonly ScannedRepo[]): Record<string, string> {
  const out: Record<string, string> = {};
  for (const r of repos) {
    const path = findRepoMatch(scanned, r.slug, r.cloneUrl);
    if (path) out[r.slug] = path;
  }
  return out;
}
