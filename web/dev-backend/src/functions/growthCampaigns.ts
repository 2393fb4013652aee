import { seedGrowth } from "../seed/growth";
import type { Doc } from "../store";
import { boolean, id, list, number, object, oneOf, optional, text } from "./args";
import { currentUser, defineModule, mutation, orgDoc, orgRows, query, requireOrg, type Ctx } from "./registry";

// Growth campaigns: the service's growth agent researches, posts and replies
// under guardrails. The stand-in records what the page writes; queued
// research is done a moment later with two findings.

const platform = oneOf("reddit", "linkedin", "x", "medium");

/** How long queued research waits before the stand-in finishes it. */
export const researchDelayMs = 1_200;

function campaignOf(c: Doc) {
  const { _id, name, objective, platforms, targets, status } = c;
  return { _id, name, objective, platforms, targets, status };
}

function statsOf(ctx: Ctx, campaignId: string) {
  const actions = orgRows(ctx, "growthActions").filter((a) => a.campaignId === campaignId);
  const count = (test: (a: Doc) => boolean) => actions.filter(test).length;
  const latest = actions.filter((a) => typeof a.resultUrl === "string").sort((a, b) => (b.createdAt as number) - (a.createdAt as number))[0];
  return {
    campaignId,
    total: actions.length,
    research: count((a) => a.kind === "research" && a.status === "done"),
    replies: count((a) => a.kind === "reply" && a.status === "done"),
    posts: count((a) => a.kind === "post" && a.status === "done"),
    awaiting: count((a) => a.status === "awaiting_approval"),
    failed: count((a) => a.status === "failed"),
    ...(latest ? { lastResultUrl: latest.resultUrl } : {}),
  };
}

function tos(ctx: Ctx): boolean {
  const user = currentUser(ctx);
  return user ? ctx.db.get("organizations", user.organizationId as string)?.growthTosAcknowledged === true : false;
}

export const growthCampaigns = defineModule(
  "growthCampaigns",
  {
    listCampaigns: query((ctx) =>
      orgRows(ctx, "growthCampaigns")
        .sort((a, b) => a._creationTime - b._creationTime)
        .map(campaignOf),
    ),
    listCampaignStats: query((ctx) => orgRows(ctx, "growthCampaigns").map((c) => statsOf(ctx, c._id))),
    getGrowthTos: query((ctx) => ({ acknowledged: tos(ctx) })),
    acknowledgeGrowthTos: mutation((ctx) => {
      ctx.db.patch("organizations", requireOrg(ctx), { growthTosAcknowledged: true });
      return null;
    }),
    createCampaign: mutation({
      args: {
        name: text,
        objective: text,
        platforms: list(platform),
        targets: list(text),
        accountIds: list(id("publishingAccounts")),
        slackChannelId: optional(text),
        guardrails: object({ budgetUsd: number, requireApproval: boolean }),
      },
      handler(ctx, args) {
        const organizationId = requireOrg(ctx);
        if (!tos(ctx)) throw new Error("Acknowledge the platforms' terms before creating a campaign");
        if (args.name.trim() === "" || args.objective.trim() === "") throw new Error("A campaign needs a name and an objective");
        if (args.platforms.length === 0) throw new Error("Choose at least one platform");
        if (!args.guardrails.requireApproval) throw new Error("Campaigns always require approval of the first action per account");
        for (const a of args.accountIds) orgDoc(ctx, "publishingAccounts", a);
        const { name, objective, platforms, targets, accountIds, slackChannelId, guardrails } = args;
        return ctx.db.insert("growthCampaigns", {
          organizationId,
          name,
          objective,
          platforms,
          targets,
          accountIds,
          slackChannelId,
          guardrails,
          status: "draft",
        });
      },
    }),
    setCampaignStatus: mutation({
      args: { id: id("growthCampaigns"), status: oneOf("draft", "active", "paused", "stopped") },
      handler(ctx, args) {
        orgDoc(ctx, "growthCampaigns", args.id);
        ctx.db.patch("growthCampaigns", args.id, { status: args.status });
        return null;
      },
    }),
    removeCampaign: mutation({
      args: { id: id("growthCampaigns") },
      handler(ctx, args) {
        orgDoc(ctx, "growthCampaigns", args.id);
        for (const a of orgRows(ctx, "growthActions").filter((a) => a.campaignId === args.id)) ctx.db.delete("growthActions", a._id);
        ctx.db.delete("growthCampaigns", args.id);
        return null;
      },
    }),
    queueResearch: mutation({
      args: { campaignId: id("growthCampaigns") },
      handler(ctx, args) {
        const campaign = orgDoc(ctx, "growthCampaigns", args.campaignId);
        const platforms = campaign.platforms as string[];
        const actionId = ctx.db.insert("growthActions", {
          organizationId: campaign.organizationId,
          campaignId: args.campaignId,
          kind: "research",
          platform: platforms[0] ?? "reddit",
          status: "queued",
          createdAt: Date.now(),
        });
        const timer = setTimeout(() => {
          if (!ctx.db.get("growthActions", actionId)) return;
          ctx.db.patch("growthActions", actionId, {
            status: "done",
            findings: [
              { score: 0.87, url: "https://www.reddit.com/r/SaaS/comments/new001/", title: "Looking for an agent platform" },
              { score: 0.42, url: "https://www.reddit.com/r/startups/comments/new002/", title: "Ops tooling thread" },
            ],
          });
          ctx.written?.();
        }, researchDelayMs);
        timer.unref();
        return null;
      },
    }),
    listActions: query({
      args: { campaignId: id("growthCampaigns"), limit: number },
      handler(ctx, args) {
        const rows = orgRows(ctx, "growthActions").filter((a) => a.campaignId === args.campaignId);
        return rows
          .sort((a, b) => (b.createdAt as number) - (a.createdAt as number) || b._creationTime - a._creationTime)
          .slice(0, Math.max(0, args.limit))
          .map(({ _id, kind, platform, status, targetUrl, resultUrl, reason, errorMessage, findings }) => ({
            _id,
            kind,
            platform,
            status,
            targetUrl,
            resultUrl,
            reason,
            errorMessage,
            findings,
          }));
      },
    }),
    decideAction: mutation({
      args: { actionId: id("growthActions"), approve: boolean },
      handler(ctx, args) {
        const row = orgDoc(ctx, "growthActions", args.actionId);
        if (row.status !== "awaiting_approval") throw new Error("This action is not waiting for approval");
        ctx.db.patch("growthActions", args.actionId, args.approve ? { status: "queued" } : { status: "skipped", reason: "Rejected by a reviewer" });
        return null;
      },
    }),
  },
  seedGrowth,
);
