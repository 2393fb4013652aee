import type { Id } from "./records";
import { query, type NoArgs } from "./reference";

export interface Task {
  _id: Id;
  title?: string;
  status?: string;
  hasPendingQuestion?: boolean;
  // read by the home dashboards
  /** The agent's `agentId` (or document id) the task is assigned to. */
  assignedTo?: string;
  /** The assigned agent's document id. */
  assignedAgent?: Id;
  createdAt?: number;
  updatedAt?: number;
  completedAt?: number;
}

export const tasks = {
  list: query<NoArgs, Task[]>("tasks:list"),
};
