import { hashPassword } from "../src/auth";
import type { DevBackend } from "../src/server";
import { SEED_PASSWORD } from "../src/seed";

/** A second organisation with one owner, for checks that one organisation sees nothing of another. */
export function addOtherOrganization(dev: DevBackend): string {
  const { db } = dev.backend;
  const organizationId = db.insert("organizations", { name: "Contoso", slug: "contoso", onboardingCompleted: true });
  const email = "otto@contoso.test";
  db.insert("users", {
    name: "Otto Other",
    email,
    role: "owner",
    isSuperAdmin: false,
    organizationId,
    passwordHash: hashPassword(SEED_PASSWORD),
    preferences: {},
  });
  dev.backend.notifyWrites();
  return email;
}
