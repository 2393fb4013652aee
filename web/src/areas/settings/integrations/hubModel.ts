// The integrations hub's cards: the service's deep integrations, the four
// chat channels and the long tail reached through Composio; which are
// connected, their nicknames, the filters, and the texts that depend on them.

export type CardSource = "deep" | "long-tail";

export interface IntegrationCard {
  id: string;
  name: string;
  description: string;
  category: string;
  domain: string;
  source: CardSource;
  toolCount?: number;
  authMode?: string;
  credentialHelpUrl?: string;
  apiKeyHint?: string;
}

export interface CatalogEntry {
  id: string;
  name: string;
  description: string;
  category: string;
  authMode: string;
  apiKeyEnvHint?: string;
  credentialHelpUrl?: string;
  tools: readonly unknown[];
}

export const integrationCategories = [
  { key: "sales-crm", label: "Sales & CRM" },
  { key: "comms", label: "Comms" },
  { key: "productivity", label: "Productivity" },
  { key: "storage", label: "Storage" },
  { key: "dev", label: "Dev" },
  { key: "marketing", label: "Marketing" },
  { key: "email-calendar", label: "Email & Calendar" },
  { key: "finance", label: "Finance" },
] as const;

/** The order of the category chips. */
export const categoryChipOrder = ["sales-crm", "email-calendar", "comms", "productivity", "storage", "marketing", "dev", "finance"] as const;

export const categoryLabel = (key: string) => integrationCategories.find((c) => c.key === key)?.label ?? key;

export function hubCategoryOf(category: string): string {
  if (category === "crm") return "sales-crm";
  return ["comms", "productivity", "dev", "finance"].includes(category) ? category : "productivity";
}

const knownDomains: Record<string, string> = {
  stripe: "stripe.com",
  github: "github.com",
  slack: "slack.com",
  "slack-read": "slack.com",
  notion: "notion.so",
  hubspot: "hubspot.com",
  linear: "linear.app",
};

export const integrationDomains = (id: string) => knownDomains[id] ?? `${id}.com`;

export const channelIntegrations: readonly IntegrationCard[] = [
  ["telegram", "Telegram", "Run agents from Telegram chats and receive replies as DMs or in groups.", "telegram.org"],
  ["discord", "Discord", "Trigger agents from Discord channels via webhook + receive task updates.", "discord.com"],
  ["whatsapp", "WhatsApp", "Send agent updates and approval prompts to your WhatsApp number.", "whatsapp.com"],
  ["teams", "Microsoft Teams", "@mention Druvo in Teams channels and route updates back to your tenant.", "microsoft.com"],
].map(([id, name, description, domain]) => ({
  id: id!,
  name: name!,
  description: description!,
  category: "comms",
  domain: domain!,
  source: "deep" as const,
  authMode: "bot-token",
}));

const longTail = (id: string, name: string, category: string, domain: string, description: string): IntegrationCard => ({
  id,
  name,
  category,
  domain,
  description,
  source: "long-tail",
});

export const longTailIntegrations: readonly IntegrationCard[] = [
  longTail("gmail", "Gmail", "email-calendar", "gmail.com", "Send, search and triage email with your inbox."),
  longTail("googlecalendar", "Google Calendar", "email-calendar", "calendar.google.com", "Find slots, book meetings, manage your calendar."),
  longTail("googlemeet", "Google Meet", "email-calendar", "meet.google.com", "Create video meeting links and send invites."),
  longTail("zoom", "Zoom", "email-calendar", "zoom.us", "Book Zoom meetings + manage rooms."),
  longTail("calendly", "Calendly", "email-calendar", "calendly.com", "Generate booking links and read event types."),
  longTail("googledrive", "Google Drive", "storage", "drive.google.com", "Search, read and create files in your Drive."),
  longTail("googlesheets", "Google Sheets", "productivity", "sheets.google.com", "Read and update spreadsheets."),
  longTail("googledocs", "Google Docs", "productivity", "docs.google.com", "Create + edit Google Docs."),
  longTail("dropbox", "Dropbox", "storage", "dropbox.com", "Find and share files in Dropbox."),
  longTail("box", "Box", "storage", "box.com", "Search Box folders and share documents."),
  longTail("airtable", "Airtable", "productivity", "airtable.com", "Query Airtable bases and append rows."),
  longTail("salesforce", "Salesforce", "sales-crm", "salesforce.com", "Pull contacts, deals and accounts from Salesforce."),
  longTail("intercom", "Intercom", "sales-crm", "intercom.com", "Triage conversations + customer info."),
  longTail("zendesk", "Zendesk", "sales-crm", "zendesk.com", "Read support tickets + draft replies."),
  longTail("jira", "Jira", "productivity", "atlassian.com", "Search Jira issues, sprints, projects."),
  longTail("asana", "Asana", "productivity", "asana.com", "Find tasks and update Asana projects."),
  longTail("trello", "Trello", "productivity", "trello.com", "Manage Trello boards and cards."),
  longTail("clickup", "ClickUp", "productivity", "clickup.com", "Query ClickUp tasks across spaces."),
  longTail("monday", "Monday", "productivity", "monday.com", "Read monday.com boards + items."),
  longTail("discord", "Discord", "comms", "discord.com", "Send messages + read Discord channels."),
  longTail("telegram", "Telegram", "comms", "telegram.org", "Send + read Telegram messages."),
  longTail("twilio", "Twilio", "comms", "twilio.com", "Send SMS, place calls, look up numbers."),
  longTail("twitter", "X (Twitter)", "marketing", "x.com", "Read tweets + post on your behalf."),
  longTail("linkedin", "LinkedIn", "marketing", "linkedin.com", "Search profiles + draft posts."),
  longTail("sendgrid", "SendGrid", "marketing", "sendgrid.com", "Send transactional emails at scale."),
  longTail("mailchimp", "Mailchimp", "marketing", "mailchimp.com", "Manage Mailchimp lists + campaigns."),
  longTail("youtube", "YouTube", "marketing", "youtube.com", "Search videos + read analytics."),
  longTail("shopify", "Shopify", "sales-crm", "shopify.com", "Read orders, products, customers from Shopify."),
  longTail("figma", "Figma", "productivity", "figma.com", "Browse Figma files + comments."),
  longTail("miro", "Miro", "productivity", "miro.com", "Read Miro boards and pull frame contents."),
  longTail("pagerduty", "PagerDuty", "dev", "pagerduty.com", "List active incidents + schedules."),
];

export const connectionVisibilityOptions = [
  { value: "team-only", label: "Team-only", hint: "Default — anyone on your team can use this connection's tools." },
  { value: "just-me", label: "Just me", hint: "Only your account can use this connection." },
  { value: "org-wide", label: "Org-wide", hint: "Available to every member of this organization." },
] as const;

export type ConnectionVisibility = (typeof connectionVisibilityOptions)[number]["value"];

/** The native cards: the catalogue in its order, then the four chat channels. */
export function nativeCards(catalog: readonly CatalogEntry[]): IntegrationCard[] {
  const deep = catalog.map((d) => ({
    id: d.id,
    name: d.name,
    description: d.description,
    category: hubCategoryOf(d.category),
    domain: integrationDomains(d.id),
    source: "deep" as const,
    toolCount: d.tools.length,
    authMode: d.authMode,
    credentialHelpUrl: d.credentialHelpUrl,
    apiKeyHint: d.apiKeyEnvHint,
  }));
  return [...deep, ...channelIntegrations];
}

export interface ConnectionSources {
  configs?: ReadonlyArray<{ integrationId: string; enabled: boolean; hasCredential: boolean; nickname?: string }> | null;
  enabledToolkits?: readonly string[] | null;
  toolkitMetadata?: Readonly<Record<string, { nickname?: string } | undefined>> | null;
  channels?: ReadonlyArray<{ channel: string; enabled: boolean }> | null;
}

/** Every connected id, one set for all cards: a native and a long-tail card of the same id connect together. */
export function connectedIds({ configs, enabledToolkits, channels }: ConnectionSources): Set<string> {
  const ids = new Set<string>();
  for (const c of configs ?? []) if (c.enabled && c.hasCredential) ids.add(c.integrationId);
  for (const slug of enabledToolkits ?? []) ids.add(slug);
  for (const ch of channels ?? []) if (ch.enabled) ids.add(ch.channel);
  return ids;
}

/** Nicknames by id; a toolkit's nickname wins over a deep integration's of the same id. */
export function nicknames({ configs, toolkitMetadata }: ConnectionSources): Map<string, string> {
  const names = new Map<string, string>();
  for (const c of configs ?? []) if (c.nickname) names.set(c.integrationId, c.nickname);
  for (const [slug, meta] of Object.entries(toolkitMetadata ?? {})) if (meta?.nickname) names.set(slug, meta.nickname);
  return names;
}

export interface HubFilter {
  search: string;
  category: string;
  connectedOnly: boolean;
}

export function passesFilter(card: IntegrationCard, filter: HubFilter, connected: ReadonlySet<string>): boolean {
  if (filter.connectedOnly && !connected.has(card.id)) return false;
  if (filter.category !== "all" && filter.category !== card.category) return false;
  const q = filter.search.trim().toLowerCase();
  return q === "" || card.name.toLowerCase().includes(q) || card.description.toLowerCase().includes(q);
}

export function emptyText(connectedOnly: boolean): string {
  return connectedOnly ? "No connected integrations yet — connect one from the All tab." : "No integrations match this search/filter.";
}

export const CONNECTED_ONLY_KEY = "druvo.integrations.showConnectedOnly";
export const readConnectedOnly = (stored: string | null) => stored === "1";

/** The hosted application's OAuth start for a card, the card id as one path segment. */
export function oauthAddress(base: string, cardId: string, organizationId: string): string {
  const path = cardId === "slack-read" ? "/api/slack/authorize" : `/api/${encodeURIComponent(cardId)}/authorize`;
  return `${base}${path}?orgId=${encodeURIComponent(organizationId)}`;
}

/** The toast of a failed "Finish setup". */
export function finishSetupFailure(name: string, message: string): string {
  if (/credential|oauth|not.*found/i.test(message)) return `${name}: authorization not completed. Re-open the popup and finish the OAuth flow.`;
  return message || `Failed to link ${name}.`;
}

/** Whether a bot-token connect failed only for want of a chat channel, so the flow goes on to set one up. */
export const needsChannelSetup = (message: string) => /notification|bot token|Connect Slack/i.test(message);

/** The integration whose status a native card's "Disconnect" sets. */
export const statusNameOf = (cardId: string) => (cardId === "slack-read" ? "slack" : cardId);

/** The toolkit list with `slug` added (`on`) or removed; null when that changes nothing. */
export function toolkitsWith(list: readonly string[], slug: string, on: boolean): string[] | null {
  const has = list.includes(slug);
  if (on === has) return null;
  return on ? [...list, slug] : list.filter((s) => s !== slug);
}

const logoColours = ["indigo", "emerald", "amber", "rose", "sky", "violet", "orange", "teal", "fuchsia", "lime"] as const;
export type LogoColour = (typeof logoColours)[number];

/** The 32-bit hash of a name: ×31 plus each character's code, wrapped to a signed integer. */
export function nameHash(name: string): number {
  let hash = 0;
  for (let i = 0; i < name.length; i++) hash = (Math.imul(hash, 31) + name.charCodeAt(i)) | 0;
  return hash;
}

/** The lettered square's colour and letter for a name without a fetched logo. */
export function letteredLogo(name: string): { colour: LogoColour; letter: string } {
  const letter = /[\p{L}\p{N}]/u.exec(name)?.[0]?.toUpperCase() ?? "?";
  return { colour: logoColours[Math.abs(nameHash(name)) % 10]!, letter };
}
