import type { ProjectGitStatus } from "../../../frame/backend";
import { accentVar, Badge } from "../../../frame/design";
import { scanAge, shortCommit } from "./model";

export const INK_MUTED = "var(--pj-ink-muted)";

export function GitStatusBadges({ status, now }: { status: ProjectGitStatus | undefined; now: number }) {
  if (!status) return null;
  if (!status.isGitRepo) return <Badge tone={INK_MUTED}>No Git</Badge>;
  return (
    <span data-testid="git-badges" className="pj-badges">
      {status.branch ? <Badge tone={accentVar("blue")}>{status.branch}</Badge> : null}
      {status.isDirty ? <Badge tone={accentVar("amber")}>Dirty</Badge> : <Badge tone={accentVar("green")}>Clean</Badge>}
      {(status.ahead ?? 0) > 0 ? <Badge>↑{status.ahead}</Badge> : null}
      {(status.behind ?? 0) > 0 ? <Badge>↓{status.behind}</Badge> : null}
      {status.lastCommit ? <Badge title={status.lastCommit}>{shortCommit(status.lastCommit)}</Badge> : null}
      {typeof status.lastScanned === "number" ? <Badge title="Last scanned">{scanAge(status.lastScanned, now)}</Badge> : null}
    </span>
  );
}
