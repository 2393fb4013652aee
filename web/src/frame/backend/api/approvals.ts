import type { Id } from "./records";
import { mutation, query } from "./reference";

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
  listPending: query<{ agentId?: string }, Approval[]>("approvals:listPending"),
  // The agent panel and the plan card.
  listByTask: query<{ taskId: Id }, Approval[]>("approvals:listByTask"),
  approve: mutation<{ id: Id; approvedBy?: string; note?: string }, unknown>("approvals:approve"),
  reject: mutation<{ id: Id; rejectedBy: string; reason: string }, unknown>("approvals:reject"),
  respond: mutation<ApprovalResponseArgs, unknown>("approvals:respond"),
  // The approvals inbox
  list: query<{ limit: number }, Approval[]>("approvals:list"),
  editAndApprove: mutation<{ id: Id; editedContent: string; responseNote: string }, null>("approvals:editAndApprove"),
};

// The plan card: a plan's text and what became of it.
export interface Approval {
  status?: string;
  content?: string;
  updatedAt?: number;
  agentId?: string;
  responseNote?: string;
}

export type ApprovalResponseArgs = { id: Id; status: "approved" | "rejected" | "changes_requested"; responseNote?: string };

// The approvals inbox and the devices page's list.
export interface Approval {
  description?: string;
  reason?: string;
  contentType?: string;
  expiresAt?: number;
  estimatedCostUsd?: number;
  retryCount?: number;
  metadata?: Record<string, unknown>;
  respondedBy?: string;
  respondedVia?: string;
  respondedAt?: number;
}

/** What `approvals.respond` answers: `alreadyHandled` when someone decided it first. */
export interface ApprovalResponse {
  alreadyHandled?: boolean;
}
