import type { Id } from "./records";
import { query } from "./reference";

export interface ActivityRecord {
  _id: Id;
  type?: string;
  message?: string;
  agentName?: string;
  timestamp?: number;
  [field: string]: unknown;
}

export const activities = {
  recent: query<{ limit?: number }, ActivityRecord[]>("activities:recent"),
};

// The activity feed.
export interface ActivityRecord {
  type?: string;
  message?: string;
  agentId?: string;
  taskId?: Id;
  metadata?: Record<string, unknown> & { executionBlock?: string };
  timestamp?: number;
}
