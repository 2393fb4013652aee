import type { Id } from "./records";
import { query } from "./reference";

/** One entry of a room's activity: an agent's step, a person's action, an error, an approval. */
export interface RoomActivityItem {
  id: string;
  type: string;
  authorKind: "user" | "agent";
  authorId?: string;
  body: string;
}

export const workroomFeed = {
  listActivity: query<{ taskId: Id; limit?: number; includeChildren?: boolean }, RoomActivityItem[]>("workroomFeed:listActivity"),
};
