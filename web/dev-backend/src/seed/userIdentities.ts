import type { SeedContext } from "./context";

// The owner's linked chat accounts: Slack verified and primary, WhatsApp
// waiting for its code (not verified, so neither shown nor counted).
export function seedUserIdentities({ db, people, now }: SeedContext): void {
  db.insert("userIdentities", {
    userId: people.owner,
    channel: "slack",
    externalId: "U0OLIVIA01",
    displayName: "olivia",
    preferred: true,
    verifiedAt: now - 3 * 24 * 60 * 60_000,
  });
  db.insert("userIdentities", { userId: people.owner, channel: "whatsapp", externalId: "+14155550100", preferred: false });
}
