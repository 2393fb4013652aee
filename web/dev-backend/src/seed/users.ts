import { hashPassword } from "../auth";
import type { Store } from "../store";
import type { SeedContext } from "./context";

/** The password of every seeded person. */
export const SEED_PASSWORD = "Druvo-dev-1!";

export const seedPeople = [
  { name: "Olivia Owner", email: "olivia@northwind.test", role: "owner", isSuperAdmin: true },
  { name: "Adam Admin", email: "adam@northwind.test", role: "admin", isSuperAdmin: false },
  { name: "Mia Member", email: "mia@northwind.test", role: "member", isSuperAdmin: false },
  { name: "Victor Viewer", email: "victor@northwind.test", role: "viewer", isSuperAdmin: false },
] as const;

/** One person in every role; answers their ids by role. */
export function seedUsers(db: Store, organizationId: string): SeedContext["people"] {
  const passwordHash = hashPassword(SEED_PASSWORD);
  const ids: Partial<SeedContext["people"]> = {};
  for (const p of seedPeople) {
    ids[p.role] = db.insert("users", { ...p, organizationId, passwordHash, preferences: {} });
  }
  return ids as SeedContext["people"];
}
