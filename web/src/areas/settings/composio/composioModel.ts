// The Composio tab: its quick-pick toolkits and how a typed slug is read.

export const composioToolkits = [
  ["gmail", "Gmail", "✉️"],
  ["googlecalendar", "Google Calendar", "📅"],
  ["googledrive", "Google Drive", "📁"],
  ["googlesheets", "Google Sheets", "📊"],
  ["googledocs", "Google Docs", "📝"],
  ["salesforce", "Salesforce", "☁️"],
  ["jira", "Jira", "🪲"],
  ["asana", "Asana", "✅"],
  ["trello", "Trello", "📋"],
  ["intercom", "Intercom", "💬"],
  ["zendesk", "Zendesk", "🎫"],
  ["discord", "Discord", "🎮"],
  ["telegram", "Telegram", "✈️"],
  ["twitter", "X / Twitter", "𝕏"],
  ["linkedin", "LinkedIn", "💼"],
  ["calendly", "Calendly", "🗓️"],
  ["airtable", "Airtable", "🧮"],
  ["clickup", "ClickUp", "🟣"],
  ["monday", "Monday", "🗂️"],
  ["shopify", "Shopify", "🛍️"],
  ["youtube", "YouTube", "▶️"],
  ["dropbox", "Dropbox", "📦"],
  ["box", "Box", "📦"],
  ["pagerduty", "PagerDuty", "🚨"],
  ["twilio", "Twilio", "📞"],
  ["sendgrid", "SendGrid", "📨"],
  ["mailchimp", "Mailchimp", "🐵"],
  ["googlemeet", "Google Meet", "🎥"],
  ["zoom", "Zoom", "🎦"],
  ["miro", "Miro", "🟨"],
  ["figma", "Figma", "🎨"],
].map(([slug, label, emoji]) => ({ slug: slug!, label: label!, emoji: emoji! }));

const quickPicks = new Set(composioToolkits.map((t) => t.slug));

/** A typed slug: trimmed, lower-cased, each run of white space as "_". */
export const slugOf = (typed: string) => typed.trim().toLowerCase().replace(/\s+/g, "_");

/** The enabled slugs that are not quick picks, in list order. */
export const customToolkits = (enabled: readonly string[]) => enabled.filter((s) => !quickPicks.has(s));

export const toggled = (list: readonly string[], slug: string) => (list.includes(slug) ? list.filter((s) => s !== slug) : [...list, slug]);
