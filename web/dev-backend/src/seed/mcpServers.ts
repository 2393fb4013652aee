import { minute, type SeedContext } from "./context";

// The MCP catalogue as the service offers it: a dozen servers across the
// categories, stdio and hosted ones, two that authorise by OAuth, secret and
// plain credentials, one help link that is not a web address, and one entry
// in a category the panel does not know. Northwind has configured two:
// GitHub, enabled and used (its last call failed), and Slack, disabled.

const catalog = [
  {
    id: "notion", name: "Notion", description: "Search, read and update pages and databases in your Notion workspace.", tags: ["wiki", "docs", "notes"],
    category: "productivity", popularityRank: 1, iconEmoji: "📝", status: "stable", transport: "streamable-http",
    managedUrl: "https://mcp.notion.example/mcp", upstreamRepo: "https://github.com/makenotion/notion-mcp-server", authMode: "oauth", oauthProvider: "Notion", envVars: [],
  },
  {
    id: "linear", name: "Linear", description: "Create and triage Linear issues, cycles and projects.", tags: ["tickets", "issues"],
    category: "productivity", popularityRank: 2, iconEmoji: "📐", status: "beta", transport: "stdio", command: "npx", args: ["-y", "linear-mcp-server"],
    upstreamRepo: "https://github.com/linear/linear-mcp",
    envVars: [{ key: "LINEAR_API_KEY", label: "Linear API key", helpUrl: "https://linear.app/settings/api", sensitive: true, placeholder: "lin_api_…" }],
  },
  {
    id: "github", name: "GitHub", description: "Read repositories, open pull requests and comment on issues.", tags: ["git", "code", "pr"],
    category: "dev", popularityRank: 1, iconEmoji: "🐙", status: "stable", transport: "stdio", command: "npx", args: ["-y", "@modelcontextprotocol/server-github"],
    upstreamRepo: "https://github.com/modelcontextprotocol/servers",
    envVars: [
      { key: "GITHUB_TOKEN", label: "Personal access token", helpUrl: "https://github.com/settings/tokens", sensitive: true },
      { key: "GITHUB_ORG", label: "Organisation", sensitive: false, placeholder: "your-org" },
    ],
  },
  {
    id: "sentry", name: "Sentry", description: "Look up errors, stack traces and releases.", tags: ["errors", "monitoring"],
    category: "dev", popularityRank: 2, iconEmoji: "🛰️", status: "experimental", transport: "streamable-http", managedUrl: "https://mcp.sentry.example/mcp",
    upstreamRepo: "https://github.com/getsentry/sentry-mcp", authMode: "oauth", oauthProvider: "Sentry", envVars: [],
  },
  {
    id: "postgres", name: "Postgres", description: "Run read-only queries against a Postgres database.", tags: ["sql", "warehouse"],
    category: "data", popularityRank: 1, iconEmoji: "🐘", status: "stable", transport: "stdio", command: "npx", args: ["-y", "@modelcontextprotocol/server-postgres"],
    upstreamRepo: "https://github.com/modelcontextprotocol/servers",
    envVars: [{ key: "DATABASE_URL", label: "Connection string", sensitive: true, placeholder: "postgres://user:pass@host/db" }],
  },
  {
    id: "bigquery", name: "BigQuery", description: "Query BigQuery datasets and read table schemas.", tags: ["analytics", "gcp"],
    category: "data", popularityRank: 2, iconEmoji: "📊", status: "beta", transport: "stdio", command: "uvx", args: ["mcp-server-bigquery"],
    upstreamRepo: "https://github.com/LucasHild/mcp-server-bigquery",
    envVars: [
      { key: "BIGQUERY_PROJECT", label: "Project id", sensitive: false },
      { key: "BIGQUERY_CREDENTIALS", label: "Service account JSON", sensitive: true },
    ],
  },
  {
    id: "slack", name: "Slack", description: "Read channels and post messages as your bot.", tags: ["chat", "messages"],
    category: "comms", popularityRank: 1, iconEmoji: "💬", status: "stable", transport: "stdio", command: "npx", args: ["-y", "@modelcontextprotocol/server-slack"],
    upstreamRepo: "https://github.com/modelcontextprotocol/servers",
    envVars: [
      { key: "SLACK_BOT_TOKEN", label: "Bot token", helpUrl: "https://api.slack.com/apps", sensitive: true, placeholder: "xoxb-…" },
      { key: "SLACK_TEAM_ID", label: "Team id", sensitive: false },
    ],
  },
  {
    id: "hubspot", name: "HubSpot", description: "Look up contacts, companies and deals.", tags: ["sales", "contacts"],
    category: "crm", popularityRank: 1, iconEmoji: "🧲", status: "beta", transport: "stdio", command: "npx", args: ["-y", "hubspot-mcp"],
    upstreamRepo: "https://github.com/HubSpot/mcp-server",
    envVars: [{ key: "HUBSPOT_ACCESS_TOKEN", label: "Private app token", helpUrl: "mailto:admin@northwind.test", sensitive: true }],
  },
  {
    id: "stripe", name: "Stripe", description: "Read payments, customers and subscriptions.", tags: ["payments", "billing"],
    category: "finance", popularityRank: 1, iconEmoji: "💳", status: "stable", transport: "stdio", command: "npx", args: ["-y", "@stripe/mcp"],
    upstreamRepo: "https://github.com/stripe/agent-toolkit",
    envVars: [{ key: "STRIPE_SECRET_KEY", label: "Restricted key", helpUrl: "javascript:alert(1)", sensitive: true, placeholder: "rk_live_…" }],
  },
  {
    id: "figma", name: "Figma", description: "Browse Figma files, frames and comments.", tags: ["mockups", "ui"],
    category: "design", popularityRank: 1, iconEmoji: "🎨", status: "experimental", transport: "stdio", command: "npx", args: ["-y", "figma-mcp"],
    upstreamRepo: "ftp://figma.example/mcp",
    envVars: [{ key: "FIGMA_TOKEN", label: "Personal token", sensitive: true }],
  },
  {
    id: "perplexity", name: "Perplexity", description: "Ask research questions with cited web answers.", tags: ["search", "research"],
    category: "ai", popularityRank: 1, iconEmoji: "🔎", status: "beta", transport: "stdio", command: "npx", args: ["-y", "perplexity-mcp"],
    upstreamRepo: "https://github.com/ppl-ai/modelcontextprotocol",
    envVars: [{ key: "PERPLEXITY_API_KEY", label: "API key", sensitive: true }],
  },
  {
    id: "gopher", name: "Gopher Archive", description: "Reads an old gopher archive.", tags: ["legacy"],
    category: "retro", popularityRank: 1, iconEmoji: "🐹", status: "experimental", transport: "stdio", command: "gopher-mcp", args: [],
    upstreamRepo: "https://example.org/gopher-mcp", envVars: [],
  },
];

export function seedMcpServers({ db, organizationId, now }: SeedContext): void {
  for (const entry of catalog) db.insert("mcpCatalog", entry);
  db.insert("mcpConfigs", {
    organizationId,
    catalogId: "github",
    enabled: true,
    env: { GITHUB_TOKEN: "ghp_seededNorthwindToken0000", GITHUB_ORG: "northwind-labs-platform-engineering-and-tooling-42" },
    callCount: 12,
    lastUsedAt: now - 90 * minute,
    lastStatus: "error",
    lastError: "GitHub answered 401: Bad credentials",
  });
  db.insert("mcpConfigs", { organizationId, catalogId: "slack", enabled: false, env: { SLACK_TEAM_ID: "T0NORTHWIND" }, callCount: 1, lastUsedAt: now - 3 * 24 * 60 * minute });
}
