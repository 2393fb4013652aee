import type { AccountHealth, CampaignStats, CreateCampaignArgs } from "../../../frame/backend";
import { accentVar, themeVar } from "../../../frame/design";

// The growth campaigns page's pure rules: the campaign payload, the stats
// line, the cost estimates, the warm-up fields and the status colours.

export const growthPlatforms = ["reddit", "linkedin", "x", "medium"] as const;

export interface CampaignFormState {
  name: string;
  objective: string;
  /** In the order they were switched on. */
  platforms: string[];
  targets: string;
  /** In the order they were chosen. */
  accountIds: string[];
  budget: string;
  slackChannel: string;
}

export const newCampaignForm = (): CampaignFormState => ({
  name: "",
  objective: "",
  platforms: ["reddit"],
  targets: "",
  accountIds: [],
  budget: "50",
  slackChannel: "",
});

/** Switches an entry on (at the end) or off. */
export const toggled = (list: readonly string[], value: string) => (list.includes(value) ? list.filter((v) => v !== value) : [...list, value]);

/** " r/SaaS , ,r/startups" → ["r/SaaS", "r/startups"]. */
export const targetsOf = (text: string) =>
  text
    .split(",")
    .map((t) => t.trim())
    .filter((t) => t !== "");

/** The monthly cap in dollars: 50 when empty, 0 or not a number. */
export function budgetOf(text: string): number {
  const n = Number(text);
  return text.trim() === "" || !Number.isFinite(n) || n === 0 ? 50 : n;
}

export const canCreate = (f: CampaignFormState) => f.name.trim() !== "" && f.objective.trim() !== "" && f.platforms.length > 0;

export function campaignPayload(f: CampaignFormState): CreateCampaignArgs {
  const slack = f.slackChannel.trim();
  return {
    name: f.name,
    objective: f.objective,
    platforms: [...f.platforms],
    targets: targetsOf(f.targets),
    accountIds: [...f.accountIds],
    ...(slack !== "" ? { slackChannelId: slack } : {}),
    guardrails: { budgetUsd: budgetOf(f.budget), requireApproval: true },
  };
}

export interface StatsLine {
  counts: string;
  awaiting: number;
  failed: number;
  lastResultUrl?: string;
}

/** The stats under a campaign; null without stats or with none recorded. */
export function statsLine(stats: CampaignStats | undefined): StatsLine | null {
  if (!stats || !(stats.total > 0)) return null;
  return {
    counts: `${stats.research} researched · ${stats.replies} replies · ${stats.posts} posts`,
    awaiting: stats.awaiting,
    failed: stats.failed,
    ...(stats.lastResultUrl ? { lastResultUrl: stats.lastResultUrl } : {}),
  };
}

const costEstimates: Readonly<Record<string, string>> = { research: "~$0.02", reply: "~$0.07", post: "~$0.12", monitor: "~$0.02" };
export const actionCostEstimate = (kind: string) => (Object.hasOwn(costEstimates, kind) ? costEstimates[kind]! : "~$0.05");

/** Activate for every status but active, which offers Pause. */
export const statusMove = (status: string): { label: string; to: "active" | "paused" } =>
  status === "active" ? { label: "⏸ Pause", to: "paused" } : { label: "▶ Activate", to: "active" };

/** A finding's score to two decimals, "—" without one. */
export const scoreText = (score: number | undefined) => (typeof score === "number" && Number.isFinite(score) ? score.toFixed(2) : "—");

export const warmupText = (value: number | undefined) => (value === undefined ? "" : String(value));

/** Whether "Save" has something to send: a field differs from the record as text. */
export const warmupChanged = (a: AccountHealth, karma: string, age: string) => karma !== warmupText(a.karma) || age !== warmupText(a.accountAgeDays);

export function warmupArgs(accountId: string, karma: string, age: string): { accountId: string; karma?: number; accountAgeDays?: number } {
  return {
    accountId,
    ...(karma.trim() !== "" ? { karma: Number(karma) } : {}),
    ...(age.trim() !== "" ? { accountAgeDays: Number(age) } : {}),
  };
}

export const notWarmed = (a: AccountHealth) => a.karma === undefined || a.accountAgeDays === undefined;

/** "reddit · flagged · 3/24h". */
export const accountLine = (a: AccountHealth) => [a.platform, a.status, ...(a.actionsLast24h > 0 ? [`${a.actionsLast24h}/24h`] : [])].join(" · ");

// Greys follow the theme, so that they stay visible on the dark one.
const grey = themeVar("fgMuted");
const darkGrey = themeVar("fgSoft");

const colours = (map: Record<string, string>, other: string) => (status: string) => (Object.hasOwn(map, status) ? map[status]! : other);
export const campaignColour = colours({ draft: grey, active: accentVar("green"), paused: accentVar("amber"), stopped: accentVar("coral") }, grey);
export const actionColour = colours(
  {
    queued: accentVar("blue"),
    running: accentVar("blue"),
    done: accentVar("green"),
    failed: accentVar("coral"),
    skipped: grey,
    awaiting_approval: accentVar("amber"),
  },
  grey,
);
export const accountColour = colours({ healthy: accentVar("green"), cooling: accentVar("amber"), flagged: accentVar("coral"), banned: darkGrey }, grey);

/** How the page's calls report a failure: "Failed: " and the service's words. */
export const failedCall = { fallback: "Something went wrong", shown: (message: string) => `Failed: ${message}` };
