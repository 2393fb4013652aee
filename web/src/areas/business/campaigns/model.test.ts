import { describe, expect, it } from "vitest";
import type { AccountHealth, CampaignStats } from "../../../frame/backend";
import { accentVar, themeVar } from "../../../frame/design";
import {
  accountColour,
  accountLine,
  actionColour,
  actionCostEstimate,
  campaignColour,
  campaignPayload,
  canCreate,
  newCampaignForm,
  notWarmed,
  scoreText,
  statsLine,
  statusMove,
  toggled,
  warmupArgs,
  warmupChanged,
  type CampaignFormState,
} from "./model";

const form = (patch: Partial<CampaignFormState>): CampaignFormState => ({ ...newCampaignForm(), name: "N", objective: "O", ...patch });
const stats = (patch: Partial<CampaignStats>): CampaignStats => ({
  campaignId: "c",
  total: 4,
  research: 1,
  replies: 2,
  posts: 1,
  awaiting: 0,
  failed: 0,
  ...patch,
});
const account = (patch: Partial<AccountHealth>): AccountHealth => ({ accountId: "a", platform: "reddit", status: "healthy", actionsLast24h: 0, ...patch });

describe("the campaign payload", () => {
  it("trims targets, drops empty ones, keeps platforms in switch-on order and leaves an empty Slack channel out", () => {
    const platforms = toggled(toggled(toggled(["reddit"], "x"), "reddit"), "reddit");
    expect(platforms).toEqual(["x", "reddit"]);
    expect(campaignPayload(form({ targets: " r/SaaS , ,r/startups", platforms, accountIds: ["p2", "p1"], slackChannel: "  " }))).toEqual({
      name: "N",
      objective: "O",
      platforms: ["x", "reddit"],
      targets: ["r/SaaS", "r/startups"],
      accountIds: ["p2", "p1"],
      guardrails: { budgetUsd: 50, requireApproval: true },
    });
  });

  it.each([
    ["empty", "", 50],
    ["zero", "0", 50],
    ["not a number", "x", 50],
    ["a number", "120", 120],
  ])("budget %s → %s", (_t, budget, want) => expect(campaignPayload(form({ budget })).guardrails.budgetUsd).toBe(want));

  it("sends a trimmed Slack channel", () => expect(campaignPayload(form({ slackChannel: " C01 " })).slackChannelId).toBe("C01"));

  it.each([
    ["filled", form({}), true],
    ["blank name", form({ name: "  " }), false],
    ["blank objective", form({ objective: " " }), false],
    ["no platform", form({ platforms: [] }), false],
  ])("create allowed: %s", (_t, f, want) => expect(canCreate(f)).toBe(want));
});

describe("rows and feed", () => {
  it.each([
    ["no stats", undefined, null],
    ["total 0 even with a result", stats({ total: 0, lastResultUrl: "https://x.test" }), null],
    ["counts", stats({ awaiting: 2 }), { counts: "1 researched · 2 replies · 1 posts", awaiting: 2, failed: 0 }],
  ])("stats line: %s", (_t, s, want) => expect(statsLine(s)).toEqual(want));

  it.each([
    ["stopped", "Activate", "active"],
    ["draft", "Activate", "active"],
    ["paused", "Activate", "active"],
    ["active", "Pause", "paused"],
  ])("a %s campaign offers %s", (status, label, to) => {
    const move = statusMove(status);
    expect(move.label).toContain(label);
    expect(move.to).toBe(to);
  });

  it.each([
    ["research", "~$0.02"],
    ["reply", "~$0.07"],
    ["post", "~$0.12"],
    ["monitor", "~$0.02"],
    ["crosspost", "~$0.05"],
    ["toString", "~$0.05"],
  ])("cost of %s", (kind, want) => expect(actionCostEstimate(kind)).toBe(want));

  it.each([
    [0.914, "0.91"],
    [undefined, "—"],
  ])("score %s", (score, want) => expect(scoreText(score)).toBe(want));

  it.each([
    ["campaign active", campaignColour("active"), accentVar("green")],
    ["campaign stopped", campaignColour("stopped"), accentVar("coral")],
    ["action awaiting", actionColour("awaiting_approval"), accentVar("amber")],
    ["action running", actionColour("running"), accentVar("blue")],
    ["campaign draft", campaignColour("draft"), themeVar("fgMuted")],
    ["account banned", accountColour("banned"), themeVar("fgSoft")],
    ["account unknown", accountColour("mystery"), themeVar("fgMuted")],
  ])("colour: %s", (_t, got, want) => expect(got).toBe(want));
});

describe("account warm-up", () => {
  it.each([
    ["both fields", "50", "30", { accountId: "a", karma: 50, accountAgeDays: 30 }],
    ["an empty age is left out", "120", "", { accountId: "a", karma: 120 }],
    ["both empty", "", " ", { accountId: "a" }],
  ])("save sends %s", (_t, karma, age, want) => expect(warmupArgs("a", karma, age)).toEqual(want));

  it.each([
    ["unchanged missing values", account({}), "", "", false],
    ["unchanged recorded values", account({ karma: 5, accountAgeDays: 9 }), "5", "9", false],
    ["a typed karma", account({ karma: 5 }), "6", "", true],
  ])("changed: %s", (_t, a, karma, age, want) => expect(warmupChanged(a, karma, age)).toBe(want));

  it.each([
    ["karma without age", account({ karma: 120 }), true],
    ["both", account({ karma: 1, accountAgeDays: 2 }), false],
  ])("not warmed: %s", (_t, a, want) => expect(notWarmed(a)).toBe(want));

  it.each([
    ["with actions", account({ status: "flagged", actionsLast24h: 3 }), "reddit · flagged · 3/24h"],
    ["without", account({}), "reddit · healthy"],
  ])("account line %s", (_t, a, want) => expect(accountLine(a)).toBe(want));
});
