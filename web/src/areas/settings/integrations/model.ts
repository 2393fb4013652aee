// The integrations page's rules: labels, providers, rule templates, the key
// map, the success rate, the OAuth return and the link arguments. No React,
// no back end.
import type { BitbucketRepo, Integration, IntegrationStatus, SyncLog, SyncRule, LinkBitbucketRepoArgs, SyncResult } from "../../../frame/backend";

export const statusLabels: Record<IntegrationStatus, string> = {
  connected: "Connected",
  disconnected: "Not Connected",
  syncing: "Syncing...",
  error: "Error",
};

export const statusLabel = (status: string) => statusLabels[status as IntegrationStatus] ?? status;

export interface OAuthProvider {
  button: string;
  apiKeyHint?: string;
}

export const oauthProviders: Readonly<Record<string, OAuthProvider>> = {
  linear: { button: "Connect with Linear", apiKeyHint: "Get your API key from Linear Settings → API → Personal API Keys" },
  slack: { button: "Connect with Slack" },
  github: { button: "Connect with GitHub", apiKeyHint: "Get your token from GitHub Settings → Developer Settings → Personal Access Tokens" },
  hubspot: { button: "Connect with HubSpot", apiKeyHint: "Get your API key from HubSpot Settings → Integrations → Private Apps" },
  gitlab: { button: "Connect with GitLab", apiKeyHint: "Get your token from GitLab Settings → Access Tokens → Personal Access Tokens" },
  bitbucket: { button: "Connect with Bitbucket", apiKeyHint: "Get your App Password from Bitbucket Settings → Personal Settings → App Passwords" },
  gdrive: { button: "Connect with Google" },
};

/** Hints under the key field of integrations that connect by key only. */
export const apiKeyOnlyHints: Readonly<Record<string, string>> = {
  telegram: "Get your bot token from @BotFather on Telegram",
  notion: "Get your integration token from Notion Settings → Integrations",
};

export const oauthProviderOf = (name: string): OAuthProvider | undefined => (Object.hasOwn(oauthProviders, name) ? oauthProviders[name] : undefined);

export interface RuleTemplate {
  name: string;
  source: string;
  destination: string;
}

const t = (name: string, source: string, destination: string): RuleTemplate => ({ name, source, destination });

export const syncRuleTemplates: Readonly<Record<string, readonly RuleTemplate[]>> = {
  slack: [
    t("Task Created → Notify", "convex.tasks.created", "slack.channel"),
    t("Errors → Alert", "convex.activities.error", "slack.channel"),
    t("Approvals → Notify", "convex.approvals.pending", "slack.channel"),
    t("Messages → Activity", "slack.messages", "convex.activities"),
  ],
  github: [
    t("PRs → Review Tasks", "github.pulls", "convex.tasks"),
    t("Issues → Backlog", "github.issues", "convex.tasks"),
    t("Commits → Activity", "github.commits", "convex.activities"),
  ],
  gitlab: [
    t("MRs → Review Tasks", "gitlab.merge_requests", "convex.tasks"),
    t("Issues → Backlog", "gitlab.issues", "convex.tasks"),
    t("Pipelines → Activity", "gitlab.pipelines", "convex.activities"),
  ],
  bitbucket: [t("PRs → Review Tasks", "bitbucket.pullrequests", "convex.tasks"), t("Issues → Backlog", "bitbucket.issues", "convex.tasks")],
  linear: [
    t("Sync Issues → Tasks", "linear.issues", "convex.tasks"),
    t("Sync Comments → Activity", "linear.comments", "convex.activities"),
    t("Sync Labels → Tags", "linear.labels", "convex.tasks.tags"),
  ],
  hubspot: [
    t("Sync Contacts → Leads", "hubspot.contacts", "convex.leads"),
    t("Sync Deals → Opportunities", "hubspot.deals", "convex.opportunities"),
    t("Sync Companies → Accounts", "hubspot.companies", "convex.accounts"),
  ],
  notion: [t("Pages → Knowledge", "notion.pages", "convex.knowledge"), t("Databases → Tasks", "notion.databases", "convex.tasks")],
  telegram: [t("Task Created → Notify", "convex.tasks.created", "telegram.channel"), t("Error → Alert", "convex.activities.error", "telegram.channel")],
  gdrive: [t("Deliverables → Docs", "convex.deliverables", "gdrive.docs")],
  email: [t("Inbox → Support Tickets", "imap.inbox", "convex.supportTickets"), t("Replies → Send via SMTP", "convex.supportTickets.reply", "smtp.outbound")],
};

/** The quick-add templates of an integration, less those an existing rule already covers (same source and destination). */
export function quickAddTemplates(name: string, rules: readonly SyncRule[] | undefined): RuleTemplate[] {
  const templates = Object.hasOwn(syncRuleTemplates, name) ? syncRuleTemplates[name]! : [];
  const have = rules ?? [];
  return templates.filter((tp) => !have.some((r) => r.source === tp.source && r.destination === tp.destination));
}

/** "****" and the last four characters: a key is known, not shown. */
export const maskedKey = (last4: string) => `****${last4}`;

/** The key map grown by the list: connected integrations with a stored key's last four; entries are never removed here. */
export function withKnownKeys(known: Readonly<Record<string, string>>, list: readonly Integration[]): Record<string, string> {
  let next: Record<string, string> | null = null;
  for (const i of list) {
    const last4 = i.config?.apiKeyLast4;
    if (i.status !== "connected" || !last4) continue;
    const masked = maskedKey(last4);
    if ((next ?? known)[i.name] === masked) continue;
    next = { ...(next ?? known), [i.name]: masked };
  }
  return next ?? (known as Record<string, string>);
}

/** Whether the list asks for the service's seed: empty, or without the mailbox integration. */
export const listNeedsSeed = (list: readonly Integration[]) => list.length === 0 || !list.some((i) => i.name === "email");

/** A key for "the same records", so one seed call is made per distinct list. */
export const listKey = (list: readonly Integration[]) => list.map((i) => i._id).join(",");

export type Tone = "neutral" | "green" | "yellow" | "red";

/** The success rate by items, not runs. */
export function successRate(logs: readonly SyncLog[] | undefined): { text: string; tone: Tone } {
  if (!logs || logs.length === 0) return { text: "N/A", tone: "neutral" };
  const synced = logs.reduce((n, l) => n + (l.itemsSynced ?? 0), 0);
  const failed = logs.reduce((n, l) => n + (l.itemsFailed ?? 0), 0);
  if (synced + failed === 0) return { text: "N/A", tone: "neutral" };
  const rate = Math.round((synced / (synced + failed)) * 100);
  return { text: `${rate}%`, tone: rate >= 90 ? "green" : rate >= 70 ? "yellow" : "red" };
}

export const connectedCount = (list: readonly Integration[]) => list.filter((i) => i.status === "connected").length;

export const activeRuleCount = (rules: readonly SyncRule[] | undefined) => (rules ?? []).filter((r) => r.enabled).length;

export const syncIntervalText = (i: Integration) => (i.config?.autoSync ? `${i.config?.syncInterval ?? 15}m` : "Manual");

/** The Sync Now actions there are; integrations without one cannot be synced from here. */
export type SyncCall = { kind: "linear" } | { kind: "hubspot" } | { kind: "none" };

export const syncCallOf = (name: string): SyncCall => (name === "linear" ? { kind: "linear" } : name === "hubspot" ? { kind: "hubspot" } : { kind: "none" });

export const manualSyncUnavailable = (displayName: string) => `Manual sync is not available for ${displayName}.`;

export const needsReconnectText = "Please reconnect - API key not found. Go to the integration and re-enter your key.";

export const canSync = (i: Integration, known: Readonly<Record<string, string>>) => i.config?.hasAccessToken === true || Object.hasOwn(known, i.name);

export const isSyncResult = (v: unknown): v is SyncResult => v !== null && typeof v === "object" && typeof (v as SyncResult).success === "boolean";

export const disconnectQuestion = (name: string) =>
  `Disconnect ${name}?\n\nThis revokes Druvo's access token, disables the integration's tools, and stops notifications. You can reconnect anytime.`;

export function removeRuleQuestion(rule: SyncRule): string {
  const base = `Remove the sync rule "${rule.name}"?`;
  return rule.filter !== undefined && rule.filter !== null ? `${base}\n\nIts filter cannot be set up again from this page.` : base;
}

export type OAuthBanner = { kind: "success" | "error"; text: string; integration: string };

const capitalised = (s: string) => (s ? s[0]!.toUpperCase() + s.slice(1) : s);

/**
 * What the address the service sent the user back with means: the banner it
 * claims (a success claim is shown only once the live record agrees) and the
 * address to put in place of it (the query dropped). Nothing without both
 * `integration` and `status`.
 */
export function readOAuthReturn(search: string, pathname: string, hash: string): { banner: OAuthBanner | null; replaceWith: string } | null {
  const q = new URLSearchParams(search);
  const integration = q.get("integration");
  const status = q.get("status");
  if (integration === null || status === null) return null;
  const replaceWith = pathname + (hash || "#settings/integrations");
  if (status === "connected")
    return { banner: { kind: "success", text: `${capitalised(integration)} connected successfully via OAuth.`, integration }, replaceWith };
  if (status === "error") {
    const error = q.get("error");
    return { banner: { kind: "error", text: `Failed to connect ${integration}: ${error || "Connection failed"}`, integration }, replaceWith };
  }
  return { banner: null, replaceWith };
}

/** Whether a success claim from the address is borne out by the live record. */
export function oauthClaimHolds(claim: OAuthBanner, list: readonly Integration[] | undefined): boolean {
  if (claim.kind === "error") return true;
  return (list ?? []).some((i) => i.name === claim.integration && i.status === "connected");
}

/** An address the page may send the user to for the provider's consent: https only. */
export function consentAddress(url: unknown): string | null {
  if (typeof url !== "string") return null;
  try {
    const parsed = new URL(url);
    return parsed.protocol === "https:" ? parsed.href : null;
  } catch {
    return null;
  }
}

export const NEW_PROJECT = "__new__";

/** The link call's arguments: the folder found only when there is one; a project id or, for a new project, its name. */
export function linkArgs(organizationId: string, workspace: string, repo: BitbucketRepo, localPath: string | undefined, choice: string): LinkBitbucketRepoArgs {
  const args: LinkBitbucketRepoArgs = {
    organizationId,
    workspace,
    repoSlug: repo.slug,
    repoFullName: repo.fullName,
    cloneUrl: repo.cloneUrl,
    defaultBranch: repo.defaultBranch,
    language: repo.language,
    isPrivate: repo.isPrivate,
    htmlUrl: repo.htmlUrl,
  };
  if (localPath) args.localPath = localPath;
  if (choice === NEW_PROJECT) args.newProjectName = repo.name;
  else args.projectId = choice;
  return args;
}

/** The project a repository is linked to in that workspace, if any. */
export function linkedProject<P extends { externalRepo?: { repoSlug?: string; workspace?: string } }>(
  projects: readonly P[] | undefined,
  workspace: string,
  repoSlug: string,
): P | undefined {
  return (projects ?? []).find((p) => p.externalRepo?.repoSlug === repoSlug && p.externalRepo?.workspace === workspace);
}

export const reposOf = (i: Integration, workspace: string): BitbucketRepo[] =>
  workspace && i.config?.cachedRepos && Object.hasOwn(i.config.cachedRepos, workspace) ? (i.config.cachedRepos[workspace] ?? []) : [];
