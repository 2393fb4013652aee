import type { Project, Task, TaskTracks } from "../../frame/backend/api";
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
    <section className="druvo-drawer-card" data-testid="collaboration-panel">
      <div style={{ display: "flex", alignItems: "center", gap: 8, marginBottom: 8 }}>
        <strong>Collaborative Execution{tracks.preset ? ` (${words(tracks.preset)})` : ""}</strong>
        <span style={{ flex: 1 }} />
        {task.parallelStatus === "merging" && (
          <button type="button" className="druvo-drawer-button" onClick={() => void actions.completeCollaboration(id)}>
            Complete &amp; Review
          </button>
        )}
        <button type="button" className="druvo-drawer-button" onClick={() => void actions.cancelCollaboration(id)}>
          Cancel
        </button>
      </div>
      {tracks.tracks.map((track) => (
        <div key={track.id} data-testid="collab-track" style={{ padding: "6px 0", opacity: track.status === "blocked" ? 0.5 : 1 }}>
          <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
            <span aria-hidden="true">{icons[track.status] ?? "•"}</span>
            <strong>{track.name}</strong>
            {track.assignedTo && <span className="druvo-hint">@{track.assignedTo}</span>}
            <span style={{ flex: 1 }} />
            {track.status === "ready" && track.assignedTo && (
              <button type="button" className="druvo-drawer-button" onClick={() => void actions.startTrack(id, track.assignedTo!)}>
                Start
              </button>
            )}
            {track.status === "in_progress" && track.assignedTo && (
              <button type="button" className="druvo-drawer-button" onClick={() => void actions.completeTrack(id, track.assignedTo!)}>
                Complete
              </button>
            )}
            <span className="druvo-hint">{words(track.status)}</span>
          </div>
          {(track.status === "waiting" || track.status === "ready") && active.length > 0 && (
            <label className="druvo-hint" style={{ display: "flex", gap: 6, alignItems: "center", marginLeft: 24 }}>
              Project:
              <select aria-label={`Project of ${track.name}`} value={track.projectId ?? ""} onChange={(e) => void actions.setTrackProject(id, track.id, e.target.value || undefined)}>
                <option value="">Inherit from task</option>
                {active.map((p) => (
                  <option key={p._id} value={p._id}>
                    {p.name} ({p.slug})
                  </option>
                ))}
              </select>
            </label>
          )}
          {(track.status === "in_progress" || track.status === "completed") && track.projectId && (
            <div className="druvo-hint" style={{ marginLeft: 24 }}>{active.find((p) => p._id === track.projectId)?.slug ?? "project"}</div>
          )}
          {track.status === "waiting" && track.dependencies.length > 0 && <div className="druvo-hint" style={{ marginLeft: 24 }}>Waiting for: {track.dependencies.join(", ")}</div>}
        </div>
      ))}
      <div className="druvo-hint" style={{ marginTop: 6 }}>
        {completed} of {tracks.tracks.length} tracks complete{failed > 0 ? `, ${failed} failed` : ""}
      </div>
    </section>
  );
}
