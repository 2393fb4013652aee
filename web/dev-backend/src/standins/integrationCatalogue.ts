// The outside services an organisation can connect, as the service lists
// them, and what the stand-ins answer in place of those services.

export interface CatalogueEntry {
  name: string;
  displayName: string;
  description: string;
  icon: string;
  /** Connects through an OAuth consent screen (besides an API key, where the service takes one). */
  oauth: boolean;
}

export const integrationCatalogue: readonly CatalogueEntry[] = [
  { name: "linear", displayName: "Linear", description: "Sync issues, comments and labels with your Linear teams.", icon: "◆", oauth: true },
  { name: "slack", displayName: "Slack", description: "Post task, error and approval notices to Slack channels.", icon: "#", oauth: true },
  { name: "github", displayName: "GitHub", description: "Turn pull requests and issues into review and backlog tasks.", icon: "⌥", oauth: true },
  { name: "hubspot", displayName: "HubSpot", description: "Bring contacts, deals and companies into your pipeline.", icon: "◎", oauth: true },
  { name: "gitlab", displayName: "GitLab", description: "Merge requests, issues and pipelines as tasks and activity.", icon: "▲", oauth: true },
  { name: "bitbucket", displayName: "Bitbucket", description: "Link Bitbucket repositories to projects and review pull requests.", icon: "⛁", oauth: true },
  { name: "gdrive", displayName: "Google Drive", description: "File deliverables as documents in a shared Drive folder.", icon: "△", oauth: true },
  { name: "telegram", displayName: "Telegram", description: "Send task and error notices to a Telegram chat through a bot.", icon: "✈", oauth: false },
  { name: "notion", displayName: "Notion", description: "Pull pages into knowledge and databases into tasks.", icon: "N", oauth: true },
  { name: "email", displayName: "Email", description: "Read the support inbox over IMAP and answer over SMTP.", icon: "✉", oauth: false },
];

export const catalogueEntry = (name: string) => integrationCatalogue.find((e) => e.name === name);

/** The consent screen's address: https on a reserved test host, so nothing can reach a real provider. */
export const OAUTH_TEST_HOST = "oauth.druvo.test";

/** The stand-in providers' key rule: at least 8 characters besides spaces, not starting with "invalid". */
export function apiKeyAccepted(apiKey: string): boolean {
  const trimmed = apiKey.trim();
  return trimmed.replace(/\s/g, "").length >= 8 && !trimmed.toLowerCase().startsWith("invalid");
}

/** What the stand-in Linear and HubSpot hand over on each sync. */
export const syncedPerRun = { linear: 50, hubspot: 24 } as const;

/** The Bitbucket account the stand-in answers: workspaces and their repositories. */
export const bitbucketAccount = {
  workspaces: [
    { slug: "northwind", name: "Northwind" },
    { slug: "northwind-labs", name: "Northwind Labs Sandbox" },
    { slug: "archive", name: "Archive" },
  ],
  repos: {
    northwind: [
      repo("northwind", "storefront-web", "Storefront Web", "TypeScript", true),
      repo("northwind", "billing-api", "Billing API", "Go", true),
      repo("northwind", "data-pipeline", "Data Pipeline", "Python", false),
    ],
    "northwind-labs": [
      repo("northwind-labs", "prototype-kit", "Prototype Kit", "TypeScript", false),
      repo("northwind-labs", "ml-notebooks", "ML Notebooks", "Jupyter Notebook", true),
    ],
  } as Record<string, BitbucketRepoEntry[]>,
};

export interface BitbucketRepoEntry {
  slug: string;
  name: string;
  fullName: string;
  cloneUrl: string;
  defaultBranch: string;
  language: string;
  isPrivate: boolean;
  htmlUrl: string;
}

function repo(workspace: string, slug: string, name: string, language: string, isPrivate: boolean): BitbucketRepoEntry {
  return {
    slug,
    name,
    fullName: `${workspace}/${slug}`,
    cloneUrl: `https://bitbucket.org/${workspace}/${slug}.git`,
    defaultBranch: "main",
    language,
    isPrivate,
    htmlUrl: `https://bitbucket.org/${workspace}/${slug}`,
  };
}
