import { minute, type SeedContext } from "./context";

const hour = 60 * minute;

/**
 * Northwind's growth campaigns: one in every status, the active one with
 * actions in every state (two waiting for approval, one of a kind the page
 * does not know) and stats whose latest result address is not a web
 * address; the guardrails' account health: Reddit and X accounts, one
 * flagged with its karma recorded but not its age, one never warmed, one
 * healthy and warmed.
 */
export function seedGrowth({ db, organizationId, now }: SeedContext): void {
  const campaign = (name: string, status: string, fields: Record<string, unknown> = {}) =>
    db.insert("growthCampaigns", {
      organizationId,
      name,
      status,
      objective: `${name}: reach SaaS founders with the Druvo command center.`,
      platforms: ["reddit"],
      targets: [],
      accountIds: [],
      guardrails: { budgetUsd: 50, requireApproval: true },
      ...fields,
    });
  const active = campaign("Founders on Reddit", "active", { platforms: ["reddit", "x"], targets: ["r/SaaS", "r/startups"] });
  campaign("LinkedIn launch draft", "draft", { platforms: ["linkedin"] });
  campaign("Medium essays", "paused", { platforms: ["medium"], targets: ["medium:ai"] });
  campaign("Old X thread test", "stopped", { platforms: ["x"] });

  const action = (fields: Record<string, unknown>, at: number) =>
    db.insert("growthActions", { organizationId, campaignId: active, createdAt: now - at, ...fields });
  action(
    {
      kind: "reply",
      platform: "reddit",
      status: "awaiting_approval",
      targetUrl: "https://www.reddit.com/r/SaaS/comments/abc123/how_do_you_automate_ops/",
      reason: "Thread asks for ops automation tools",
    },
    5 * minute,
  );
  action({ kind: "crosspost", platform: "x", status: "awaiting_approval", reason: "Quote the launch thread" }, 8 * minute);
  action({ kind: "post", platform: "reddit", status: "done", resultUrl: "javascript:alert(1)", reason: "Weekly show-and-tell" }, 2 * hour);
  action(
    {
      kind: "research",
      platform: "reddit",
      status: "done",
      findings: [
        { score: 0.914, url: "https://www.reddit.com/r/startups/comments/def456/", title: "What tools run your back office?" },
        { url: "https://www.reddit.com/r/SaaS/comments/ghi789/" },
      ],
    },
    3 * hour,
  );
  action({ kind: "reply", platform: "x", status: "failed", errorMessage: "Rate limited by the platform" }, 4 * hour);
  action({ kind: "monitor", platform: "reddit", status: "skipped", reason: "Account cooling" }, 5 * hour);

  const accounts: Array<[string, string, string, number, Record<string, unknown>]> = [
    ["Founder Reddit", "reddit", "flagged", 3, { karma: 120 }],
    ["Growth X", "x", "healthy", 0, {}],
    ["Research Reddit", "reddit", "healthy", 1, { karma: 640, accountAgeDays: 410 }],
  ];
  for (const [label, platform, status, actionsLast24h, warmup] of accounts) {
    db.insert("growthAccountHealth", {
      organizationId,
      accountId: `acct-${label.toLowerCase().replace(/\s+/g, "-")}`,
      label,
      platform,
      status,
      actionsLast24h,
      ...warmup,
    });
  }
}
