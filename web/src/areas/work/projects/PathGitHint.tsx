import type { ProjectGitStatus } from "../../../frame/backend";

/** Under Local Path: what the page knows of the folder's repository. */
export function PathGitHint({ path, mode, status }: { path: string; mode: "add" | "edit"; status: ProjectGitStatus | undefined }) {
  if (!path) return null;
  let text: string;
  if (mode === "add") text = "Git status will be detected after project creation";
  else if (!status) text = "Git status not yet scanned for this path";
  else if (status.isGitRepo) text = `Git repo detected${status.branch ? ` · ${status.branch}` : ""}`;
  else text = "No git repository";
  return <div className="pj-path-hint">{text}</div>;
}
