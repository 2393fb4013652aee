import type { Id } from "./records";
import { mutation, query, type NoArgs } from "./reference";

/** One person in a workroom, from their last heartbeat. */
export interface WorkroomPresence {
  userId: Id;
  displayName?: string;
  email?: string;
  isEditing?: boolean;
}

/** One member of the organisation and the room they are in now, if any. */
export interface RosterMember {
  userId: Id;
  name?: string;
  role?: string;
  /** In some room now. */
  present?: boolean;
  inRoomTaskId?: Id;
}

/** The one shared draft of a room; `version` grows with every accepted save. */
export interface WorkroomDraft {
  content: string;
  version: number;
  updatedByName?: string;
}

export const workrooms = {
  listTeamRoster: query<NoArgs, RosterMember[]>("workrooms:listTeamRoster"),
  listPresent: query<{ taskId: Id }, WorkroomPresence[]>("workrooms:listPresent"),
  heartbeat: mutation<{ taskId: Id; isEditing?: boolean }, null>("workrooms:heartbeat"),
  leave: mutation<{ taskId: Id }, null>("workrooms:leave"),
  setGoal: mutation<{ taskId: Id; goal: string }, null>("workrooms:setGoal"),
  getDraft: query<{ taskId: Id }, WorkroomDraft | null>("workrooms:getDraft"),
  /** Refused when `expectedVersion` is older than the stored draft, or left out while one exists. */
  upsertDraft: mutation<{ taskId: Id; content: string; expectedVersion?: number }, { version: number }>("workrooms:upsertDraft"),
};
