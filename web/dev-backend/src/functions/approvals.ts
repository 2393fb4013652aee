import { seedApprovals, seedInboxApprovals } from "../seed/approvals";
import { seedPendingApprovals } from "../seed/agentRuns";
import type { Doc } from "../store";
import { id, number, oneOf, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, type Ctx } from "./registry";

export const approvals = defineModule(
  "approvals",
  {
    listPending: query({
      args: { agentId: optional(text) },
      handler: (ctx, args) => orgRows(ctx, "approvals").filter((a) => a.status === "pending" && (args.agentId === undefined || a.agentId === args.agentId)),
    }),
    // The agent panel and the plan card.
    listByTask: query({
      args: { taskId: id("tasks") },
      handler: (ctx, args) =>
        orgRows(ctx, "approvals")
          .filter((a) => a.taskId === args.taskId)
          .sort((a, b) => a._creationTime - b._creationTime),
    }),
    approve: mutation({
      args: { id: id("approvals"), approvedBy: optional(text), note: optional(text) },
      handler: (ctx, args) => decide(ctx, args.id, { status: "approved", approvedBy: args.approvedBy ?? "human", responseNote: args.note }),
    }),
    reject: mutation({
      args: { id: id("approvals"), rejectedBy: text, reason: text },
      handler: (ctx, args) => decide(ctx, args.id, { status: "rejected", rejectedBy: args.rejectedBy, responseNote: args.reason }),
    }),
    respond: mutation({
      args: { id: id("approvals"), status: oneOf("approved", "rejected", "changes_requested"), responseNote: optional(text) },
      handler(ctx, args) {
        // Decided elsewhere first (a teammate, a chat channel, the task drawer): say so rather than fail.
        if (orgDoc(ctx, "approvals", args.id).status !== "pending") return { alreadyHandled: true };
        const doc = pending(ctx, args.id);
        // An edited plan becomes the plan the agent runs.
        const content = args.status === "approved" && doc.type === "plan" && args.responseNote !== undefined ? args.responseNote : undefined;
        return decide(ctx, args.id, { status: args.status, responseNote: args.responseNote, content, respondedBy: "human" });
      },
    }),
    // The approvals inbox
    list: query({
      args: { limit: number },
      handler: (ctx, args) =>
        orgRows(ctx, "approvals")
          .sort(newestFirst)
          .slice(0, Math.max(0, Math.floor(args.limit))),
    }),
    editAndApprove: mutation({
      args: { id: id("approvals"), editedContent: text, responseNote: text },
      handler(ctx, args) {
        const editedContent = args.editedContent.trim();
        if (editedContent === "") throw new Error("The edited content is empty");
        return decide(ctx, args.id, { status: "approved", content: editedContent, responseNote: args.responseNote, respondedBy: "human" });
      },
    }),
  },
  (ctx) => {
    seedApprovals(ctx);
    seedPendingApprovals(ctx);
    seedInboxApprovals(ctx);
  },
);

/** An approval of the caller's organisation still waiting for a decision. */
function pending(ctx: Ctx, approvalId: string): Doc {
  const doc = orgDoc(ctx, "approvals", approvalId);
  if (doc.status !== "pending") throw new Error("This approval was already decided");
  return doc;
}

function decide(ctx: Ctx, approvalId: string, fields: Record<string, unknown>): null {
  pending(ctx, approvalId);
  const now = Date.now();
  ctx.db.patch("approvals", approvalId, { ...fields, respondedAt: now, updatedAt: now });
  return null;
}

const newestFirst = (a: Doc, b: Doc) => Number(b.createdAt ?? b._creationTime) - Number(a.createdAt ?? a._creationTime);
