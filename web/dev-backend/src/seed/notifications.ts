import { minute, type SeedContext } from "./context";

const notes: Array<[string, string, boolean]> = [
  ["approval_needed", "Vudezu needs approval for the database index plan", false],
  ["task_completed", "Kavi finished Ship dark mode for the dashboard", false],
  ["mention", "Rhea mentioned you in Review the onboarding copy changes", false],
  ["system", "Weekly usage report is ready", true],
];

/** Every person's bell: three unread notifications and a read one. */
export function seedNotifications({ db, organizationId, people, now }: SeedContext): void {
  for (const userId of Object.values(people)) {
    notes.forEach(([type, content, read], i) => {
      db.insert("notifications", { organizationId, agentId: `user:${userId}`, type, content, read, timestamp: now - (i + 1) * 7 * minute });
    });
  }
}
