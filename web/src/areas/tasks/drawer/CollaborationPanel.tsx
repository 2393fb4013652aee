import type { Project, Task, TaskTracks } from "../../../frame/backend";
import { Button, Select } from "../../../frame/design";
import type { DrawerActions } from "./useDrawerActions";

const icons: Record<string, string> = { waiting: "⏳", ready: "▶️", in_progress: "🔄", completed: "✅", failed: "❌", blocked: "🚫" };
const words = (s: string) => s.replaceAll("_", " ");

export interface CollaborationPanelProps {
  task: Task;
  tracks: TaskTracks;
  projects: readonly Project[] | undefined;
  actions: DrawerActions;
}

/** The parallel tracks of a collaborative task: start, complete, pick a project, merge or cancel. */
export function CollaborationPanel({ task, tracks, projects, actions }: CollaborationPanelProps) {
  const id = task._id;
  const active = projects ?? [];
  const completed = tracks.tracks.filter((t) => t.status === "completed").length;
  const failed = tracks.tracks.filter((t) => t.status === "failed").length;
  return (
    <section className="drawer-card" data-testid="collaboration-panel">
      <div className="drawer-collab-head">
        <strong>Collaborative Execution{tracks.preset ? ` (${words(tracks.preset)})` : ""}</strong>
        <span className="drawer-grow" />
        {task.parallelStatus === "merging" && (
          <Button className="drawer-button" onClick={() => void actions.completeCollaboration(id)}>
            Complete &amp; Review
          </Button>
        )}
        <Button className="drawer-button" onClick={() => void actions.cancelCollaboration(id)}>
          Cancel
        </Button>
      </div>
      {tracks.tracks.map((track) => (
        <div key={track.id} data-testid="collab-track" data-status={track.status} className="drawer-collab-track">
          <div className="drawer-collab-row">
            <span aria-hidden="true">{icons[track.status] ?? "•"}</span>
            <strong>{track.name}</strong>
            {track.assignedTo && <span className="tc-hint">@{track.assignedTo}</span>}
            <span className="drawer-grow" />
            {track.status === "ready" && track.assignedTo && (
              <Button className="drawer-button" onClick={() => void actions.startTrack(id, track.assignedTo!)}>
                Start
              </Button>
            )}
            {track.status === "in_progress" && track.assignedTo && (
              <Button className="drawer-button" onClick={() => void actions.completeTrack(id, track.assignedTo!)}>
                Complete
              </Button>
            )}
            <span className="tc-hint">{words(track.status)}</span>
          </div>
          {(track.status === "waiting" || track.status === "ready") && active.length > 0 && (
            <div className="tc-hint drawer-track-project">
              Project:
              <Select
                label={`Project of ${track.name}`}
                hideLabel
                value={track.projectId ?? ""}
                onChange={(e) => void actions.setTrackProject(id, track.id, e.target.value || undefined)}
              >
                <option value="">Inherit from task</option>
                {active.map((p) => (
                  <option key={p._id} value={p._id}>
                    {p.name} ({p.slug})
                  </option>
                ))}
              </Select>
            </div>
          )}
          {(track.status === "in_progress" || track.status === "completed") && track.projectId && (
            <div className="tc-hint drawer-collab-indent">{active.find((p) => p._id === track.projectId)?.slug ?? "project"}</div>
          )}
          {track.status === "waiting" && track.dependencies.length > 0 && (
            <div className="tc-hint drawer-collab-indent">Waiting for: {track.dependencies.join(", ")}</div>
          )}
        </div>
      ))}
      <div className="tc-hint drawer-collab-foot">
        {completed} of {tracks.tracks.length} tracks complete{failed > 0 ? `, ${failed} failed` : ""}
      </div>
    </section>
  );
}
