import type { Id } from "./records";
import { query, type NoArgs } from "./reference";

export interface Approval {
  _id: Id;
  title?: string;
  type?: string;
  priority?: string;
  requestedBy?: string;
  createdAt?: number;
  taskId?: Id;
  proposedAction?: string;
}

export const approvals = {
  listPending: query<NoArgs, Approval[]>("approvals:listPending"),
};
