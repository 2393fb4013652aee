import type { Doc } from "../store";
import { id, number, optional, text } from "./args";
import { defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// The AI Browse publish queue. The browser agent that publishes lives in the
// desktop application and the sites outside this program; here runs only
// move by the user's decisions, and a test moves them further by seeding.

const newestFirst = (a: Doc, b: Doc) => Number(b.createdAt) - Number(a.createdAt) || b._creationTime - a._creationTime;

function publicRun(row: Doc) {
  const { _id, platform, accountLabel, contentTitle, status, twoFactorPrompt, resultUrl, errorMessage } = row;
  // A message cleared by a retry is stored as "", which is none.
  return { _id, platform, accountLabel, contentTitle, status, twoFactorPrompt, resultUrl, errorMessage: errorMessage || undefined };
}

/** Moves a run of the caller's organisation on, refusing one not in a state `from` allows. */
function move(ctx: Ctx, runId: string, from: readonly string[], to: string, fields: Record<string, unknown> = {}): null {
  const run = orgDoc(ctx, "publishRuns", runId);
  if (!from.includes(String(run.status)))
    throw new Error(`This publish is ${String(run.status).replace(/_/g, " ")}, not ${from.map((s) => s.replace(/_/g, " ")).join(" or ")}`);
  ctx.db.patch("publishRuns", runId, { status: to, ...fields, updatedAt: Date.now() });
  return null;
}

export const publishRuns = defineModule("publishRuns", {
  listForUI: query({
    args: { limit: optional(number) },
    handler: (ctx, args) =>
      orgRows(ctx, "publishRuns")
        .sort(newestFirst)
        .slice(0, Math.max(0, args.limit ?? 25))
        .map(publicRun),
  }),
  // The first publish with a login waits for the user's approval.
  enqueue: mutation({
    args: { publishingAccountId: id("publishingAccounts"), content: text, contentTitle: optional(text) },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const account = orgDoc(ctx, "publishingAccounts", args.publishingAccountId);
      if (args.content.trim() === "") throw new Error("Nothing to publish");
      const earlier = orgRows(ctx, "publishRuns").some((r) => r.publishingAccountId === account._id);
      const status = earlier ? "queued" : "awaiting_approval";
      const title = args.contentTitle?.trim();
      ctx.db.insert("publishRuns", {
        organizationId,
        publishingAccountId: account._id,
        platform: account.platform ?? "custom",
        accountLabel: account.label,
        content: args.content,
        ...(title ? { contentTitle: title } : {}),
        status,
        createdAt: Date.now(),
      });
      return { status };
    },
  }),
  approvePublishRun: mutation({
    args: { runId: id("publishRuns") },
    handler: (ctx, args) => move(ctx, args.runId, ["awaiting_approval"], "queued"),
  }),
  rejectPublishRun: mutation({
    args: { runId: id("publishRuns") },
    handler: (ctx, args) => move(ctx, args.runId, ["awaiting_approval"], "rejected"),
  }),
  retryPublishRun: mutation({
    args: { runId: id("publishRuns") },
    handler: (ctx, args) => move(ctx, args.runId, ["failed", "rejected"], "queued", { errorMessage: "" }),
  }),
  // The code is kept for the agent to type; it is never listed.
  submitTwoFactorCode: mutation({
    args: { runId: id("publishRuns"), code: text },
    handler(ctx, args) {
      const code = args.code.trim();
      if (code === "") throw new Error("Enter the code first");
      return move(ctx, args.runId, ["awaiting_2fa"], "running", { twoFactorCode: code });
    },
  }),
});
