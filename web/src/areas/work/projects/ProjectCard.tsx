import type { ProjectGitStatus } from "../../../frame/backend";
import { Badge, Button, Card, safeHref } from "../../../frame/design";
import { BranchMenu } from "./BranchMenu";
import { GitStatusBadges, INK_MUTED } from "./GitStatusBadges";
import { otherMachines, repoHostLabel, repoWebUrl, typeBadge, type ShownProject } from "./model";
import { OutsideLink } from "../../../frame/page";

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
  const web = repoWebUrl(remote);
  const href = safeHref(web);
  if (!web) return null;
  if (!href) return <span className="pj-remote">{remote}</span>;
  return (
    <OutsideLink href={href} className="pj-repo-link">
      {repoHostLabel(web)}
    </OutsideLink>
  );
}

export function ProjectCard(props: ProjectCardProps) {
  const { project, deviceId, label, reading, busy, cloning, now } = props;
  const status = reading ?? project.gitStatus;
  const folder = project.localPathForDevice;
  const others = otherMachines(project, deviceId);
  const inactive = project.isActive === false;

  return (
    <div data-testid="project-card" data-project={project.slug} data-inactive={inactive} className="pj-card">
      <Card padding="14px 16px">
        <div className="pj-card-row">
          <div className="pj-card-main">
            <div className="pj-line">
              <strong className="pj-name">{project.name}</strong>
              <Badge>{typeBadge(project.projectType)}</Badge>
              {inactive ? <Badge tone={INK_MUTED}>Inactive</Badge> : null}
            </div>
            {project.description ? <div className="pj-soft">{project.description}</div> : null}
            <div className="pj-line pj-line-small">
              {folder ? (
                <>
                  <code className="pj-mono" data-testid="project-folder">
                    {folder}
                  </code>
                  <span className="pj-muted">{label}</span>
                </>
              ) : (
                <>
                  <span className="pj-muted">No checkout on this Mac</span>
                  <Button emphasis="soft" kind="quiet" title="Point at an existing clone on this disk" disabled={busy} onClick={props.onLink}>
                    Link folder
                  </Button>
                  {project.repoUrl ? (
                    <Button emphasis="soft" kind="quiet" title="git clone the same remote onto this Mac" disabled={busy || cloning} onClick={props.onClone}>
                      Clone here
                    </Button>
                  ) : null}
                </>
              )}
              {others ? (
                <span title={others.tooltip} className="pj-muted">
                  {others.text}
                </span>
              ) : null}
            </div>
            <div className="pj-line pj-line-small">
              {project.defaultBranch ? <span className="pj-mono">{project.defaultBranch}</span> : null}
              {project.repoUrl ? <RepoLink remote={project.repoUrl} /> : null}
              <GitStatusBadges status={status} now={now} />
              {status?.isGitRepo ? <BranchMenu folder={folder || project.localPath || ""} branch={status.branch} /> : null}
            </div>
            {project.techStack && project.techStack.length > 0 ? (
              <div className="pj-tags">
                {project.techStack.map((tech, i) => (
                  <Badge key={`${tech}-${i}`}>{tech}</Badge>
                ))}
              </div>
            ) : null}
          </div>
          <div className="pj-card-buttons">
            <Button emphasis="soft" kind="quiet" title="Scan git status" aria-label="Scan git status" onClick={props.onScan}>
              ↻
            </Button>
            <Button
              emphasis="soft"
              kind="quiet"
              title={inactive ? "Activate" : "Deactivate"}
              aria-label={inactive ? "Activate" : "Deactivate"}
              onClick={props.onToggle}
            >
              {inactive ? "▶" : "‖"}
            </Button>
            <Button emphasis="soft" kind="quiet" title="Edit" aria-label="Edit" onClick={props.onEdit}>
              ✎
            </Button>
            <Button emphasis="soft" kind="quiet" title="Delete" aria-label="Delete" onClick={props.onRemove}>
              ✕
            </Button>
          </div>
        </div>
      </Card>
    </div>
  );
}
