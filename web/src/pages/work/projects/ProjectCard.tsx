import type { ProjectGitStatus } from "../../../frame/backend/api";
import { Card } from "../../../frame/design/atoms";
import { safeHref } from "../../../frame/design/links";
import { palette } from "../../../frame/design/palette";
import { useThemeTokens } from "../../../frame/design/theme";
import { BranchMenu } from "./BranchMenu";
import { GitStatusBadges } from "./GitStatusBadges";
import { otherMachines, repoHostLabel, repoWebUrl, typeBadge, type ShownProject } from "./model";
import { Badge, Button } from "./ui";

export interface ProjectCardProps {
  project: ShownProject;
  deviceId: string | null;
  label: string;
  /** This computer's latest reading of its folder, when the page has one. */
  reading: ProjectGitStatus | undefined;
  busy: boolean;
  cloning: boolean;
  now: number;
  onLink(): void;
  onClone(): void;
  onScan(): void;
  onToggle(): void;
  onEdit(): void;
  onRemove(): void;
}

function RepoLink({ remote }: { remote: string }) {
  const t = useThemeTokens();
  const web = repoWebUrl(remote);
  const href = safeHref(web);
  if (!web) return null;
  if (!href) return <span style={{ fontFamily: palette.mono, fontSize: 12, color: t.fgMuted }}>{remote}</span>;
  return (
    <a href={href} target="_blank" rel="noopener noreferrer" style={{ color: palette.blue, fontSize: 12 }}>
      {repoHostLabel(web)}
    </a>
  );
}

export function ProjectCard(props: ProjectCardProps) {
  const { project, deviceId, label, reading, busy, cloning, now } = props;
  const t = useThemeTokens();
  const status = reading ?? project.gitStatus;
  const folder = project.localPathForDevice;
  const others = otherMachines(project, deviceId);
  const inactive = project.isActive === false;

  return (
    <div data-testid="project-card" data-project={project.slug} style={{ opacity: inactive ? 0.55 : 1 }}>
      <Card t={t} padding="14px 16px">
        <div style={{ display: "flex", justifyContent: "space-between", gap: 12, alignItems: "flex-start" }}>
          <div style={{ display: "flex", flexDirection: "column", gap: 6, minWidth: 0 }}>
            <div style={{ display: "flex", gap: 8, alignItems: "center", flexWrap: "wrap" }}>
              <strong style={{ fontSize: 15 }}>{project.name}</strong>
              <Badge>{typeBadge(project.projectType)}</Badge>
              {inactive ? <Badge c={palette.inkMuted}>Inactive</Badge> : null}
            </div>
            {project.description ? <div style={{ fontSize: 13, color: t.fgSoft }}>{project.description}</div> : null}
            <div style={{ display: "flex", gap: 8, alignItems: "center", flexWrap: "wrap", fontSize: 12 }}>
              {folder ? (
                <>
                  <code style={{ fontFamily: palette.mono }} data-testid="project-folder">
                    {folder}
                  </code>
                  <span style={{ color: t.fgMuted }}>{label}</span>
                </>
              ) : (
                <>
                  <span style={{ color: t.fgMuted }}>No checkout on this Mac</span>
                  <Button kind="quiet" title="Point at an existing clone on this disk" disabled={busy} onClick={props.onLink}>
                    Link folder
                  </Button>
                  {project.repoUrl ? (
                    <Button kind="quiet" title="git clone the same remote onto this Mac" disabled={busy || cloning} onClick={props.onClone}>
                      Clone here
                    </Button>
                  ) : null}
                </>
              )}
              {others ? (
                <span title={others.tooltip} style={{ color: t.fgMuted }}>
                  {others.text}
                </span>
              ) : null}
            </div>
            <div style={{ display: "flex", gap: 8, alignItems: "center", flexWrap: "wrap", fontSize: 12 }}>
              {project.defaultBranch ? <span style={{ fontFamily: palette.mono }}>{project.defaultBranch}</span> : null}
              {project.repoUrl ? <RepoLink remote={project.repoUrl} /> : null}
              <GitStatusBadges status={status} now={now} />
              {status?.isGitRepo ? <BranchMenu folder={folder || project.localPath || ""} branch={status.branch} /> : null}
            </div>
            {project.techStack && project.techStack.length > 0 ? (
              <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
                {project.techStack.map((tech, i) => (
                  <Badge key={`${tech}-${i}`}>{tech}</Badge>
                ))}
              </div>
            ) : null}
          </div>
          <div style={{ display: "flex", gap: 4 }}>
            <Button kind="quiet" title="Scan git status" label="Scan git status" onClick={props.onScan}>
              ↻
            </Button>
            <Button kind="quiet" title={inactive ? "Activate" : "Deactivate"} label={inactive ? "Activate" : "Deactivate"} onClick={props.onToggle}>
              {inactive ? "▶" : "‖"}
            </Button>
            <Button kind="quiet" title="Edit" label="Edit" onClick={props.onEdit}>
              ✎
            </Button>
            <Button kind="quiet" title="Delete" label="Delete" onClick={props.onRemove}>
              ✕
            </Button>
          </div>
        </div>
      </Card>
    </div>
  );
}
