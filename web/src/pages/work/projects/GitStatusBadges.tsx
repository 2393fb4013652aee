import type { ProjectGitStatus } from "../../../frame/backend/api";
import { palette } from "../../../frame/design/palette";
import { scanAge, shortCommit } from "./model";
import { Badge } from "./ui";

export function GitStatusBadges({ status, now }: { status: ProjectGitStatus | undefined; now: number }) {
  if (!status) return null;
  if (!status.isGitRepo) return <Badge c={palette.inkMuted}>No Git</Badge>;
  return (
    <span data-testid="git-badges" style={{ display: "inline-flex", flexWrap: "wrap", gap: 6 }}>
      {status.branch ? <Badge c={palette.blue}>{status.branch}</Badge> : null}
      {status.isDirty ? <Badge c={palette.amber}>Dirty</Badge> : <Badge c={palette.green}>Clean</Badge>}
      {(status.ahead ?? 0) > 0 ? <Badge>↑{status.ahead}</Badge> : null}
      {(status.behind ?? 0) > 0 ? <Badge>↓{status.behind}</Badge> : null}
      {status.lastCommit ? <Badge title={status.lastCommit}>{shortCommit(status.lastCommit)}</Badge> : null}
      {typeof status.lastScanned === "number" ? <Badge title="Last scanned">{scanAge(status.lastScanned, now)}</Badge> : null}
    </span>
  );
}
