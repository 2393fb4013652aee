// The Slack channel monitor's rows: the known Slack channels, a new row,
// the entries of a row's channel list and what a save sends. Pure.
import type { MonitoredSlackChannel, NotificationChannel } from "../../../frame/backend";

export interface KnownSlackChannel {
  channelId: string;
  label?: string;
}

export type MonitorRow = { channelId: string; mode: MonitoredSlackChannel["mode"]; autoCreate: boolean; linearTeamKey: string };

export const UNKNOWN_SUFFIX = " (unknown — was removed from notifications)";

/** Slack records with a channel id, one per id, the first record winning. */
export function knownSlackChannels(list: readonly NotificationChannel[] | undefined): KnownSlackChannel[] {
  const seen = new Map<string, KnownSlackChannel>();
  for (const c of list ?? []) {
    const channelId = c.channel === "slack" ? c.config?.channelId : undefined;
    if (channelId && !seen.has(channelId)) seen.set(channelId, c.label ? { channelId, label: c.label } : { channelId });
  }
  return [...seen.values()];
}

export function rowsFrom(stored: readonly MonitoredSlackChannel[] | null | undefined): MonitorRow[] {
  return (stored ?? []).map((c) => ({ channelId: c.channelId, mode: c.mode, autoCreate: c.autoCreate, linearTeamKey: c.linearTeamKey ?? "" }));
}

/** A new row: the first known channel not yet in a row, else an empty id. */
export function newRow(known: readonly KnownSlackChannel[], rows: readonly MonitorRow[]): MonitorRow {
  const taken = new Set(rows.map((r) => r.channelId));
  return { channelId: known.find((k) => !taken.has(k.channelId))?.channelId ?? "", mode: "bugs+features", autoCreate: false, linearTeamKey: "" };
}

/** A row's channel list: an entry for a stored id no longer known first, then the known channels. */
export function channelEntries(known: readonly KnownSlackChannel[], channelId: string): Array<{ value: string; text: string }> {
  const entries = known.map((k) => ({ value: k.channelId, text: k.label ? `${k.label} (${k.channelId})` : k.channelId }));
  if (channelId !== "" && !known.some((k) => k.channelId === channelId)) entries.unshift({ value: channelId, text: `${channelId}${UNKNOWN_SUFFIX}` });
  return entries;
}

/** The list a save sends: rows with a channel id, trimmed, the team key left out when blank. */
export function monitorSaveList(rows: readonly MonitorRow[]): MonitoredSlackChannel[] {
  return rows
    .filter((r) => r.channelId.trim() !== "")
    .map((r) => {
      const key = r.linearTeamKey.trim();
      return { channelId: r.channelId.trim(), mode: r.mode, autoCreate: r.autoCreate, ...(key ? { linearTeamKey: key } : {}) };
    });
}

export function monitorSavedText(count: number): string {
  return count === 0 ? "Channel monitoring disabled." : `Monitoring ${count} channel${count === 1 ? "" : "s"}.`;
}
