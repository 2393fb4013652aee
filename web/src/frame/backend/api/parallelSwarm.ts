import type { Id } from "./records";
import { mutation, query } from "./reference";

/** One parallel track of a collaborative task. */
export interface CollabTrack {
  id: string;
  name: string;
  status: string;
  assignedTo?: string;
  projectId?: Id;
  dependencies: string[];
  /** What the track delivered, once it ran. */
  execution?: { deliverables?: Array<{ type: string; path?: string; content?: string }> };
}

export interface TaskTracks {
  preset?: string;
  tracks: CollabTrack[];
}

export const parallelSwarm = {
  getTaskTracks: query<{ taskId: Id }, TaskTracks | null>("parallelSwarm:getTaskTracks"),
  completeCollaboration: mutation<{ taskId: Id }, unknown>("parallelSwarm:completeCollaboration"),
  cancelCollaboration: mutation<{ taskId: Id }, unknown>("parallelSwarm:cancelCollaboration"),
  startTrack: mutation<{ taskId: Id; agentId: string }, unknown>("parallelSwarm:startTrack"),
  reportTrackComplete: mutation<{ taskId: Id; agentId: string }, unknown>("parallelSwarm:reportTrackComplete"),
  setTrackProject: mutation<{ taskId: Id; trackId: string; projectId?: Id }, unknown>("parallelSwarm:setTrackProject"),
};
