import type { SeedContext } from "./context";

// The Slack bot of Northwind Labs: one channel monitored, Watch Mode on with
// one pattern off and one muted channel, the greeting check-in on and posted
// yesterday.
export function seedSettingsChannels({ db, organizationId, now }: SeedContext): void {
  db.patch("organizations", organizationId, {
    monitoredSlackChannels: [{ channelId: "C0ENGALERT", mode: "bugs+features", autoCreate: false, linearTeamKey: "ENG" }],
    watchConfig: {
      enabled: true,
      sensitivity: 0.75,
      patterns: { unanswered_question: true, stalled_thread: true, decision_needed: true, follow_up_overdue: false },
      mutedChannels: ["C0RANDOM01"],
    },
    morningCheckin: { enabled: true, channelId: "C0GENERAL1", hour: 9, timezone: "UTC", briefingMode: false, lastPostedTs: now - 24 * 60 * 60_000 },
  });
}
