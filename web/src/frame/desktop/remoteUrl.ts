// Comparing git remote addresses written in different forms.

export function normalizeRemoteUrl(url: string | null | undefined): string {
  if (!url) return "";
  let s = url.trim().toLowerCase();
  if (s.endsWith(".git")) s = s.slice(0, -4);
  s = s.replace(/^git@([^:]+):/, "$1/");
  if (s.startsWith("ssh://git@")) s = s.slice("ssh://git@".length);
  s = s.replace(/^https?:\/\//, "");
  if (s.startsWith("git://")) s = s.slice("git://".length);
  s = s.replace(/\/+$/, "");
  return s;
}

/** Equal after normalising, or one a plain suffix of the other (no boundary check). */
export function repoUrlsMatch(a: string | null | undefined, b: string | null | undefined): boolean {
  const na = normalizeRemoteUrl(a);
  const nb = normalizeRemoteUrl(b);
  if (!na || !nb) return false;
  return na === nb || na.endsWith(nb) || nb.endsWith(na);
}
