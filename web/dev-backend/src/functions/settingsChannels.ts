import { boolean, list, number, object, oneOf, optional, record, text } from "./args";
import { currentUser, mutation, query, requireOrg, type Ctx } from "./registry";
import { organization } from "./settingsExecution";

// The Slack bot's organisation settings, part of the "settings" module: the
// channels whose messages it classifies, Watch Mode and the morning check-in.
// Each lives on the organisation record.

export const defaultWatchConfig = {
  enabled: false,
  sensitivity: 0.75,
  patterns: { unanswered_question: true, stalled_thread: true, decision_needed: true, follow_up_overdue: true },
  mutedChannels: [] as string[],
};

export const defaultMorningCheckin = { enabled: false, channelId: "", hour: 9, timezone: "UTC", briefingMode: false, lastPostedTs: 0 };

function watchConfig(ctx: Ctx): typeof defaultWatchConfig {
  return { ...defaultWatchConfig, ...((organization(ctx)?.watchConfig as object | undefined) ?? {}) };
}

function morningCheckin(ctx: Ctx): typeof defaultMorningCheckin {
  return { ...defaultMorningCheckin, ...((organization(ctx)?.morningCheckin as object | undefined) ?? {}) };
}

function patchWatch(ctx: Ctx, fields: Partial<typeof defaultWatchConfig>): null {
  const organizationId = requireOrg(ctx);
  ctx.db.patch("organizations", organizationId, { watchConfig: { ...watchConfig(ctx), ...fields } });
  return null;
}

function patchCheckin(ctx: Ctx, fields: Partial<typeof defaultMorningCheckin>): null {
  const organizationId = requireOrg(ctx);
  ctx.db.patch("organizations", organizationId, { morningCheckin: { ...morningCheckin(ctx), ...fields } });
  return null;
}

const monitoredChannel = object({
  channelId: text,
  mode: oneOf("bugs+features", "bugs-only"),
  autoCreate: boolean,
  linearTeamKey: optional(text),
});

export const settingsChannelsFunctions = {
  getMonitoredSlackChannels: query((ctx) => (currentUser(ctx) ? ((organization(ctx)?.monitoredSlackChannels as unknown[] | undefined) ?? null) : null)),
  setMonitoredSlackChannels: mutation({
    args: { channels: list(monitoredChannel) },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const channels = args.channels.map(({ channelId, mode, autoCreate, linearTeamKey }) => ({
        channelId,
        mode,
        autoCreate,
        ...(linearTeamKey === undefined ? {} : { linearTeamKey }),
      }));
      ctx.db.patch("organizations", organizationId, { monitoredSlackChannels: channels });
      return null;
    },
  }),

  getWatchConfig: query((ctx) => (currentUser(ctx) ? watchConfig(ctx) : null)),
  setWatchEnabled: mutation({ args: { enabled: boolean }, handler: (ctx, args) => patchWatch(ctx, { enabled: args.enabled }) }),
  setWatchSensitivity: mutation({
    args: { sensitivity: number },
    handler(ctx, args) {
      if (args.sensitivity < 0.5 || args.sensitivity > 0.95) throw new Error("Sensitivity must be between 0.5 and 0.95");
      return patchWatch(ctx, { sensitivity: args.sensitivity });
    },
  }),
  setWatchPatterns: mutation({
    args: { patterns: record(boolean) },
    handler: (ctx, args) => patchWatch(ctx, { patterns: { ...defaultWatchConfig.patterns, ...args.patterns } }),
  }),
  setMutedSlackChannels: mutation({ args: { channelIds: list(text) }, handler: (ctx, args) => patchWatch(ctx, { mutedChannels: args.channelIds }) }),

  getMorningCheckinConfig: query((ctx) => (currentUser(ctx) ? morningCheckin(ctx) : null)),
  setMorningCheckinEnabled: mutation({ args: { enabled: boolean }, handler: (ctx, args) => patchCheckin(ctx, { enabled: args.enabled }) }),
  // Either the channel, hour and zone together, or the briefing switch alone.
  setMorningCheckinConfig: mutation({
    args: { channelId: optional(text), hour: optional(number), timezone: optional(text), briefingMode: optional(boolean) },
    handler(ctx, args) {
      const { channelId, hour, timezone, briefingMode } = args;
      const place = [channelId, hour, timezone].filter((v) => v !== undefined).length;
      if (briefingMode !== undefined && place === 0) return patchCheckin(ctx, { briefingMode });
      if (briefingMode === undefined && place === 3) {
        if (!Number.isInteger(hour) || hour! < 0 || hour! > 23) throw new Error("Hour must be a whole number from 0 to 23");
        return patchCheckin(ctx, { channelId: channelId!, hour: hour!, timezone: timezone! });
      }
      throw new Error("Send channelId, hour and timezone together, or briefingMode alone");
    },
  }),
};
