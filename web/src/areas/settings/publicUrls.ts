// Addresses of the hosted web application that outside services call back:
// the Slack app's request URLs. They are built on the public base, never on
// the private origin the desktop window serves pages from.
import { appUrlFor, httpBase, thisPageSetting, type AppUrlSetting } from "../../frame/desktop";

export interface SlackRequestUrls {
  /** Events and the slash command. */
  events: string;
  /** Button clicks. */
  interactive: string;
}

/** The Slack app's two request addresses under the setting's public base; null when there is none. */
export function slackRequestUrlsFor(setting: AppUrlSetting): SlackRequestUrls | null {
  const events = appUrlFor("/api/slack/events", setting);
  const interactive = appUrlFor("/api/slack/interactive", setting);
  return events && interactive ? { events, interactive } : null;
}

/** The Slack app's request addresses for this page. */
export function slackRequestUrls(): SlackRequestUrls | null {
  return slackRequestUrlsFor(thisPageSetting());
}

/** Where the placeholder of the mobile example stands when the build names no public base. */
const NO_PUBLIC_BASE = "https://your-druvo-address";

/** The mobile interface's address ("/api/mobile") under the setting's public base, else a placeholder. */
export function mobileApiBaseFor(setting: AppUrlSetting): string {
  return appUrlFor("/api/mobile", setting) ?? `${NO_PUBLIC_BASE}/api/mobile`;
}

/** The mobile interface's address for this page. */
export function mobileApiBase(): string {
  return mobileApiBaseFor(thisPageSetting());
}

// Outside addresses the settings pages link to, fixed when the front end is
// built. Each can be set by a build variable; a favicon service left unset
// means no logo is fetched (the lettered square shows instead).

const env = import.meta.env as Record<string, string | undefined>;
const setting = (name: string, fallback: string) => (env[name] ?? "").trim() || fallback;

/** The hosted web application, which runs the vendors' OAuth flows (a test host when the build names none). */
export const HOSTED_APP_URL = httpBase(env.VITE_DRUVO_PUBLIC_APP_URL?.trim()) ?? "https://app.druvo.test";

/** Composio's dashboard page of apps, where long-tail tools are authorised. */
export const COMPOSIO_APPS_URL = setting("VITE_DRUVO_COMPOSIO_APPS_URL", "https://app.composio.dev/apps");

/** Favicon services as templates with "{domain}" and "{size}"; empty when not set. */
export const FAVICON_SERVICES: readonly string[] = [env.VITE_DRUVO_FAVICON_SERVICE, env.VITE_DRUVO_FAVICON_SERVICE_2]
  .map((s) => (s ?? "").trim())
  .filter((s) => s !== "");

/** The address without its scheme, as the pages write it in text. */
export const withoutScheme = (url: string) => url.replace(/^[a-z][a-z0-9+.-]*:\/\//i, "");
