// The agents' vault picker of the "Knowledge" tab: chip labels, the full path
// guessed for a browsed folder, and the folder's subfolders offered as the
// project folder.

/** The text after the path's last "/"; a path without one (written with backslashes) is its own label. */
export function vaultLabel(path: string): string {
  const at = path.lastIndexOf("/");
  return at === -1 ? path : path.slice(at + 1);
}

/**
 * Where a browsed folder probably is: beside the first known vault (that
 * path up to its last "/", then "/" and the folder's name); empty with no
 * known vault, since the browser does not tell the folder's full path.
 */
export function guessVaultPath(known: readonly string[], folderName: string): string {
  const first = known[0];
  if (first === undefined) return "";
  const at = first.lastIndexOf("/");
  return `${at === -1 ? "" : first.slice(0, at)}/${folderName}`;
}

/** The subfolders a project folder can be, without hidden ones (".obsidian", ".git"), in plain text order. */
export function projectSubfolders(names: readonly string[]): string[] {
  return names.filter((n) => !n.startsWith(".")).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}
