import { minute, type SeedContext } from "./context";

const activityRows: Array<[string, string]> = [
  ["kavi", "started Migrate settings page to the new API"],
  ["vudezu", "asked for approval of the database index plan"],
  ["rhea", "reviewed Ship dark mode for the dashboard"],
];

export function seedActivities({ db, organizationId, now }: SeedContext): void {
  for (const [agentId, message] of activityRows) {
    db.insert("activities", { organizationId, agentId, type: "status", message, timestamp: now - minute });
  }
  // The overview's live stream: one line of every kind, newest last.
  for (const [agentId, agentName, type, message, minutesAgo] of streamRows) {
    db.insert("activities", { organizationId, agentId, agentName, type, message, timestamp: now - minutesAgo * minute });
  }
}

const streamRows: Array<[string, string, string, string, number]> = [
  ["sol", "Sol", "error", "Staging deploy keys were rejected by the vault", 48],
  ["rhea", "Rhea", "review", "Approved Ship dark mode for the dashboard", 31],
  ["vudezu", "Vudezu", "dispatch", "Routed Migrate settings page to the new API to Kavi", 21],
  ["vudezu", "Vudezu", "plan", "Split the settings migration into three steps", 20],
  ["kavi", "Kavi", "output", "Moved the profile form onto the new endpoint", 4],
];
