import { mutation, query, type NoArgs } from "./reference";
import type { Id } from "./records";

export type GrowthPlatform = "reddit" | "linkedin" | "x" | "medium";
export type CampaignStatus = "draft" | "active" | "paused" | "stopped";

/** A campaign of the growth agent; created as "draft" by the service. */
export interface GrowthCampaign {
  _id: Id;
  name: string;
  objective: string;
  platforms: string[];
  /** Communities such as subreddit names. */
  targets: string[];
  status: CampaignStatus | string;
}

/** One campaign's action counts. */
export interface CampaignStats {
  campaignId: Id;
  total: number;
  research: number;
  replies: number;
  posts: number;
  awaiting: number;
  failed: number;
  lastResultUrl?: string;
}

export interface GrowthFinding {
  score?: number;
  url: string;
  title?: string;
}

/** One step of a campaign: research, a reply, a post or a monitoring pass. */
export interface GrowthAction {
  _id: Id;
  kind: string;
  platform: string;
  status: string;
  targetUrl?: string;
  resultUrl?: string;
  reason?: string;
  errorMessage?: string;
  findings?: GrowthFinding[];
}

/** The campaign form's payload; `slackChannelId` left out when empty. */
export type CreateCampaignArgs = {
  name: string;
  objective: string;
  platforms: string[];
  targets: string[];
  accountIds: Id[];
  slackChannelId?: string;
  guardrails: { budgetUsd: number; requireApproval: true };
};

export const growthCampaigns = {
  listCampaigns: query<NoArgs, GrowthCampaign[]>("growthCampaigns:listCampaigns"),
  listCampaignStats: query<NoArgs, CampaignStats[]>("growthCampaigns:listCampaignStats"),
  getGrowthTos: query<NoArgs, { acknowledged: boolean }>("growthCampaigns:getGrowthTos"),
  acknowledgeGrowthTos: mutation<NoArgs, null>("growthCampaigns:acknowledgeGrowthTos"),
  createCampaign: mutation<CreateCampaignArgs, Id>("growthCampaigns:createCampaign"),
  setCampaignStatus: mutation<{ id: Id; status: CampaignStatus }, null>("growthCampaigns:setCampaignStatus"),
  removeCampaign: mutation<{ id: Id }, null>("growthCampaigns:removeCampaign"),
  queueResearch: mutation<{ campaignId: Id }, null>("growthCampaigns:queueResearch"),
  listActions: query<{ campaignId: Id; limit: number }, GrowthAction[]>("growthCampaigns:listActions"),
  decideAction: mutation<{ actionId: Id; approve: boolean }, null>("growthCampaigns:decideAction"),
};
