import type { Store } from "../store";

export function seedOrganization(db: Store): string {
  return db.insert("organizations", { name: "Northwind Labs", slug: "northwind", onboardingCompleted: true });
}
