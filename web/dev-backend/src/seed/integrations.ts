import { bitbucketAccount, integrationCatalogue } from "../standins/integrationCatalogue";
import { minute, type SeedContext } from "./context";

// The ten integrations of Northwind Labs in every state the page draws:
// connected by key (Linear, with a team), by OAuth (GitHub, Google Drive, Bitbucket with
// its repository cache and one repository linked to a project), the mailbox,
// one syncing (Notion), one in error (HubSpot) and the rest not connected;
// and sync runs of every status.

type Seeded = {
  status: "connected" | "disconnected" | "syncing" | "error";
  errorMessage?: string;
  lastSyncAgo?: number;
  itemsCount?: number;
  config?: Record<string, unknown>;
  syncRules?: Array<{ id: string; name: string; source: string; destination: string; enabled: boolean; filter?: unknown }>;
  secret?: { apiKey?: string; accessToken?: string };
};

export function seedIntegrations(ctx: SeedContext): void {
  const { db, organizationId, now } = ctx;
  const states: Record<string, Seeded> = {
    linear: {
      status: "connected",
      lastSyncAgo: 42 * minute,
      itemsCount: 312,
      config: { apiKeyLast4: "7f3a", linearTeamName: "Platform", autoSync: true, syncInterval: 30 },
      syncRules: [
        { id: "rule-linear-issues", name: "Sync Issues → Tasks", source: "linear.issues", destination: "convex.tasks", enabled: true },
        { id: "rule-linear-comments", name: "Sync Comments → Activity", source: "linear.comments", destination: "convex.activities", enabled: false },
      ],
      secret: { apiKey: "lin_api_dev_0000007f3a" },
    },
    slack: { status: "disconnected" },
    github: {
      status: "connected",
      lastSyncAgo: 3 * 60 * minute,
      itemsCount: 1284,
      config: { hasAccessToken: true, autoSync: false, syncInterval: 15 },
      syncRules: [
        { id: "rule-gh-prs", name: "PRs → Review Tasks", source: "github.pulls", destination: "convex.tasks", enabled: true },
        {
          id: "rule-gh-issues",
          name: "Issues → Backlog",
          source: "github.issues",
          destination: "convex.tasks",
          enabled: true,
          filter: { labels: ["bug", "customer"] },
        },
        { id: "rule-gh-commits", name: "Commits → Activity", source: "github.commits", destination: "convex.activities", enabled: false },
        { id: "rule-gh-releases", name: "Releases → Activity", source: "github.releases", destination: "convex.activities", enabled: true },
        { id: "rule-gh-reviews", name: "Reviews → Activity", source: "github.reviews", destination: "convex.activities", enabled: true },
      ],
      secret: { accessToken: "dev-oauth-github-seeded" },
    },
    hubspot: {
      status: "error",
      errorMessage: "HubSpot refused the token: it expired on the provider's side",
      itemsCount: 86,
      config: { apiKeyLast4: "c0de", autoSync: true, syncInterval: 60 },
      secret: { apiKey: "pat-eu1-dev-c0de" },
    },
    gitlab: { status: "disconnected" },
    bitbucket: {
      status: "connected",
      lastSyncAgo: 26 * 60 * minute,
      itemsCount: 5,
      config: {
        hasAccessToken: true,
        autoSync: false,
        syncInterval: 15,
        cachedWorkspaces: bitbucketAccount.workspaces,
        cachedRepos: bitbucketAccount.repos,
        repoCacheUpdatedAt: now - 26 * 60 * minute,
      },
      secret: { accessToken: "dev-oauth-bitbucket-seeded" },
    },
    gdrive: {
      status: "connected",
      lastSyncAgo: 5 * 60 * minute,
      itemsCount: 37,
      config: { hasAccessToken: true, autoSync: true, syncInterval: 15 },
      secret: { accessToken: "dev-oauth-gdrive-seeded" },
    },
    telegram: { status: "disconnected" },
    notion: {
      status: "syncing",
      lastSyncAgo: 2 * minute,
      itemsCount: 58,
      config: { apiKeyLast4: "n0t1", autoSync: true, syncInterval: 10 },
      secret: { apiKey: "secret_dev_n0t1" },
    },
    email: {
      status: "connected",
      lastSyncAgo: 4 * minute,
      itemsCount: 19,
      config: { autoSync: true, syncInterval: 5 },
      syncRules: [{ id: "rule-email-inbox", name: "Inbox → Support Tickets", source: "imap.inbox", destination: "convex.supportTickets", enabled: true }],
    },
  };

  for (const e of integrationCatalogue) {
    const s = states[e.name]!;
    const id = db.insert("integrations", {
      organizationId,
      name: e.name,
      displayName: e.displayName,
      description: e.description,
      icon: e.icon,
      status: s.status,
      errorMessage: s.errorMessage,
      lastSync: s.lastSyncAgo === undefined ? undefined : now - s.lastSyncAgo,
      itemsCount: s.itemsCount ?? 0,
      config: s.config ?? { autoSync: false, syncInterval: 15 },
      syncRules: s.syncRules ?? [],
    });
    if (s.secret) db.insert("integrationSecrets", { organizationId, integrationId: id, ...s.secret });
  }

  const runs: Array<[string, string, number, number, number | undefined]> = [
    ["linear", "success", 20, 2, 2310],
    ["linear", "partial", 7, 6, 4120],
    ["github", "success", 140, 0, 5230],
    ["github", "success", 96, 1, 3904],
    ["email", "success", 6, 0, 1234],
    ["email", "partial", 3, 1, 2875],
    ["email", "failed", 0, 4, undefined],
    ["email", "success", 2, 0, 980],
  ];
  for (const [integrationName, status, itemsSynced, itemsFailed, duration] of runs) {
    db.insert("syncLogs", { organizationId, integrationName, status, itemsSynced, itemsFailed, duration });
  }

  const linked = bitbucketAccount.repos.northwind!.find((r) => r.slug === "billing-api")!;
  const billing = ctx.projects["billing-service"];
  if (billing) {
    db.patch("projects", billing, {
      externalRepo: {
        provider: "bitbucket",
        workspace: "northwind",
        repoSlug: linked.slug,
        fullName: linked.fullName,
        htmlUrl: linked.htmlUrl,
        isPrivate: linked.isPrivate,
        language: linked.language,
      },
    });
  }
}
