// Linked chat accounts: how each identity is labelled, which channels can
// be linked here, and which count as linked. Pure.
import type { LinkChannel, LinkedIdentity } from "../../../frame/backend";

const identityLabels: Record<string, { mark: string; label: string }> = {
  slack: { mark: "💬", label: "Slack" },
  telegram: { mark: "✈️", label: "Telegram" },
  whatsapp: { mark: "🟢", label: "WhatsApp" },
  teams: { mark: "🟦", label: "Microsoft Teams" },
  ios: { mark: "📱", label: "iOS app" },
  email: { mark: "📧", label: "Email" },
  web: { mark: "🌐", label: "Web" },
};

export function identityLabel(channel: string): { mark: string; label: string } {
  return identityLabels[channel] ?? { mark: "🔌", label: channel };
}

export const channelLinkHints: ReadonlyArray<{ channel: LinkChannel; mark: string; label: string; instruction: string }> = [
  { channel: "slack", mark: "💬", label: "Slack", instruction: "From inside Slack: type @Druvo /link <code> in any channel where the bot is installed." },
  { channel: "telegram", mark: "✈️", label: "Telegram", instruction: "DM the Druvo bot: /link <code>" },
  { channel: "whatsapp", mark: "🟢", label: "WhatsApp", instruction: "Text the Druvo Business number: /link <code>" },
  { channel: "teams", mark: "🟦", label: "Microsoft Teams", instruction: "@mention the Druvo bot in any Teams channel: @Druvo /link <code>" },
];

/** Only confirmed identities are shown and count as linked. */
export function verifiedIdentities(list: readonly LinkedIdentity[] | undefined): LinkedIdentity[] {
  return (list ?? []).filter((i) => i.verifiedAt !== undefined && i.verifiedAt !== null);
}

export function linkedChannels(list: readonly LinkedIdentity[] | undefined): Set<string> {
  return new Set(verifiedIdentities(list).map((i) => i.channel));
}
