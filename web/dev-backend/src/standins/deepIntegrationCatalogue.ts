// The service's catalogue of deep integrations as the stand-in answers it:
// one by key (Stripe), two by OAuth (GitHub, Linear), one by the Slack bot
// token, HubSpot filed under "crm" and one of a category the hub does not
// know; verbs of every cost class, some needing approval, one experimental.

const tool = (name: string, description: string, costClass: "cheap" | "medium" | "expensive" | undefined, requiresApproval = false, experimental = false) => ({
  name,
  description,
  ...(costClass ? { costClass } : {}),
  requiresApproval,
  experimental,
});

export const deepIntegrationCatalogue = [
  {
    id: "stripe",
    name: "Stripe",
    description: "Payments, refunds and subscription health across your Stripe account.",
    category: "finance",
    iconEmoji: "💳",
    authMode: "api-key",
    apiKeyEnvHint: "STRIPE_SECRET_KEY",
    credentialHelpUrl: "https://dashboard.stripe.com/apikeys",
    tools: [
      tool("find_failed_payments_last_30d", "Failed charges of the last 30 days with their decline codes.", "cheap"),
      tool("refund_charge", "Refund one charge in full or in part.", "medium", true),
      tool("revenue_cohort_report", "Monthly revenue by signup cohort.", "expensive", false, true),
    ],
  },
  {
    id: "github",
    name: "GitHub",
    description: "Repository health, pull-request triage and release notes.",
    category: "dev",
    iconEmoji: "🐙",
    authMode: "oauth",
    credentialHelpUrl: "https://github.com/settings/apps",
    tools: [
      tool("pipeline_health_check", "Failing workflows and flaky jobs per repository.", "cheap"),
      tool("open_release_pr", "Open a release pull request with generated notes.", "medium", true),
    ],
  },
  {
    id: "linear",
    name: "Linear",
    description: "Cycle progress, stale issues and triage queues.",
    category: "dev",
    iconEmoji: "📐",
    authMode: "oauth",
    tools: [
      tool("stale_issues_report", "Issues untouched for two weeks, by team.", "cheap"),
      tool("close_duplicate_issues", "Close issues marked as duplicates.", undefined, true),
    ],
  },
  {
    id: "slack-read",
    name: "Slack (read)",
    description: "Summarise channels and find decisions in threads.",
    category: "comms",
    iconEmoji: "💬",
    authMode: "bot-token",
    tools: [tool("summarize_channel_day", "What a channel discussed today.", "medium")],
  },
  {
    id: "hubspot",
    name: "HubSpot",
    description: "Pipeline health and deal hygiene.",
    category: "crm",
    iconEmoji: "🧲",
    authMode: "oauth",
    tools: [tool("deals_without_next_step", "Open deals with no next step set.", "cheap")],
  },
  {
    id: "mixpanel",
    name: "Mixpanel",
    description: "Funnels and retention from your product analytics.",
    category: "analytics",
    iconEmoji: "📈",
    authMode: "api-key",
    apiKeyEnvHint: "MIXPANEL_API_SECRET",
    tools: [tool("funnel_dropoff", "Where users leave a funnel this week.", "expensive")],
  },
] as const;

export type CatalogueEntry = (typeof deepIntegrationCatalogue)[number];

/** The chat channels the hub connects by the Slack bot token, besides the catalogue's own bot-token entries. */
export const channelIds = new Set(["telegram", "discord", "whatsapp", "teams"]);
