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

/** The organisation's chat feed: commands typed in the web chat and the router's answers. */
export const CHAT_FEED = "chatFeed";

export function seedChatFeed({ db, organizationId, now }: SeedContext): void {
  db.insert(CHAT_FEED, { organizationId, fromAgentId: "human-web", content: "which agents are online?", timestamp: now - 30 * minute });
  db.insert(CHAT_FEED, { organizationId, fromAgentId: "vudezu", content: "**4 agents online:** Vudezu, Kavi, Rhea, Sol", timestamp: now - 30 * minute + 1 });
  db.insert(CHAT_FEED, { organizationId, fromAgentId: "telegram:olivia", content: "Deploy went out fine, thanks!", timestamp: now - 12 * minute });
}
