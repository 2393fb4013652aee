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
}
