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
