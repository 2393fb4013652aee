import type { Doc } from "../store";
import { id, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, type Ctx } from "./registry";

// The parallel tracks of a collaborative task: one "taskTracks" row per task
// holding the preset and the tracks; the task's own `tracks` summary and
// `parallelStatus` follow every change.

function trackRow(ctx: Ctx, taskId: string): Doc {
  orgDoc(ctx, "tasks", taskId);
  const row = orgRows(ctx, "taskTracks").find((r) => r.taskId === taskId);
  if (!row) throw new Error("This task runs no parallel tracks");
  return row;
}

type Track = { id: string; name: string; status: string; assignedTo?: string; projectId?: string; dependencies: string[] };

function saveTracks(ctx: Ctx, row: Doc, tracks: Track[]): null {
  ctx.db.patch("taskTracks", row._id, { tracks });
  const done = tracks.every((t) => t.status === "completed");
  ctx.db.patch("tasks", String(row.taskId), {
    tracks: tracks.map((t) => ({ status: t.status })),
    parallelStatus: done ? "merging" : "executing",
    updatedAt: Date.now(),
  });
  return null;
}

/** The tracks with the one assigned to `agentId` moved from `from` to `to`; refused when there is none. */
function moved(row: Doc, agentId: string, from: string, to: string): Track[] {
  const tracks = (row.tracks as Track[]).map((t) => ({ ...t }));
  const track = tracks.find((t) => t.assignedTo === agentId && t.status === from);
  if (!track) throw new Error(`No ${from.replace("_", " ")} track for @${agentId}`);
  track.status = to;
  // Tracks waiting only for completed ones become ready.
  if (to === "completed") {
    for (const t of tracks) {
      if (t.status === "waiting" && t.dependencies.every((d) => tracks.find((o) => o.id === d)?.status === "completed")) t.status = "ready";
    }
  }
  return tracks;
}

export const parallelSwarm = defineModule("parallelSwarm", {
  getTaskTracks: query({
    args: { taskId: id("tasks") },
    handler(ctx, args) {
      const row = orgRows(ctx, "taskTracks").find((r) => r.taskId === args.taskId);
      return row ? { preset: row.preset, tracks: row.tracks } : null;
    },
  }),
  completeCollaboration: mutation({
    args: { taskId: id("tasks") },
    handler(ctx, args) {
      trackRow(ctx, args.taskId);
      ctx.db.patch("tasks", args.taskId, { parallelStatus: "completed", status: "review", updatedAt: Date.now() });
      return null;
    },
  }),
  cancelCollaboration: mutation({
    args: { taskId: id("tasks") },
    handler(ctx, args) {
      trackRow(ctx, args.taskId);
      ctx.db.patch("tasks", args.taskId, { parallelStatus: "cancelled", updatedAt: Date.now() });
      return null;
    },
  }),
  startTrack: mutation({
    args: { taskId: id("tasks"), agentId: text },
    handler(ctx, args) {
      const row = trackRow(ctx, args.taskId);
      return saveTracks(ctx, row, moved(row, args.agentId, "ready", "in_progress"));
    },
  }),
  reportTrackComplete: mutation({
    args: { taskId: id("tasks"), agentId: text },
    handler(ctx, args) {
      const row = trackRow(ctx, args.taskId);
      return saveTracks(ctx, row, moved(row, args.agentId, "in_progress", "completed"));
    },
  }),
  setTrackProject: mutation({
    args: { taskId: id("tasks"), trackId: text, projectId: optional(id("projects")) },
    handler(ctx, args) {
      const row = trackRow(ctx, args.taskId);
      if (args.projectId !== undefined) orgDoc(ctx, "projects", args.projectId);
      const tracks = (row.tracks as Track[]).map((t) => ({ ...t }));
      const track = tracks.find((t) => t.id === args.trackId);
      if (!track) throw new Error(`Track ${args.trackId} not found`);
      if (args.projectId === undefined) delete track.projectId;
      else track.projectId = args.projectId;
      ctx.db.patch("taskTracks", row._id, { tracks });
      return null;
    },
  }),
});
