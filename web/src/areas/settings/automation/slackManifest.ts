import type { SlackRequestUrls } from "../publicUrls";

// The Slack app manifest offered for "Create app → From a manifest", with
// markers for the two request addresses.

export const SLACK_MANIFEST_PAGE = "https://api.slack.com/apps?new_app=1";

export const slackAppManifest = `display_information:
  name: Druvo
  description: Multi-agent command center — mention an agent, get a deliverable.
features:
  bot_user:
    display_name: Druvo
    always_online: true
oauth_config:
  scopes:
    bot:
      - app_mentions:read
      - chat:write
      - chat:write.public
      - chat:write.customize
      - channels:history
      - groups:history
      - im:history
      - mpim:history
      - im:write
      - im:read
      - mpim:write
      - users:read
      - users:read.email
      - channels:read
      - groups:read
      - files:read
      - files:write
      - reactions:write
      - commands
settings:
  event_subscriptions:
    request_url: __EVENTS_URL__
    bot_events:
      - app_mention
      - message.channels
      - message.groups
      - message.im
      - message.mpim
      - app_uninstalled
  interactivity:
    is_enabled: true
    request_url: __INTERACTIVE_URL__
  socket_mode_enabled: false
slash_commands:
  - command: /druvo
    url: __EVENTS_URL__
    description: Ask Druvo anything or spawn an agent task
    usage_hint: "[agent name] <prompt>"
`;

/** The manifest with both markers replaced by the app's request addresses. */
export function filledManifest(urls: SlackRequestUrls): string {
  return slackAppManifest.replaceAll("__EVENTS_URL__", urls.events).replaceAll("__INTERACTIVE_URL__", urls.interactive);
}
