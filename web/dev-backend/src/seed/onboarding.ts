import { hashPassword } from "../auth";
import { SEED_PASSWORD } from "./users";
import type { SeedContext } from "./context";

/** The owner of "Fabrikam Studio", an organisation that has not been onboarded yet. */
export const newOrganizationOwner = { name: "Felix Founder", email: "felix@fabrikam.test" } as const;

/** A second organisation, not onboarded, with its own owner and nothing else. */
export function seedNewOrganization({ db }: SeedContext): void {
  const organizationId = db.insert("organizations", { name: "Fabrikam Studio", slug: "fabrikam", onboardingCompleted: false });
  db.insert("users", {
    ...newOrganizationOwner,
    role: "owner",
    isSuperAdmin: false,
    organizationId,
    passwordHash: hashPassword(SEED_PASSWORD),
    preferences: {},
  });
}

/** The one website the brand crawl's stand-in knows. */
export const crawlableSite = {
  domain: "fabrikam.test",
  brandContext: "Fabrikam Studio designs furniture for small apartments and sells it online to first-time home owners.",
  brandVoice: "Warm and practical: short sentences, concrete measurements, no hype.",
  brandTone: "friendly",
  brandTerminology: "Say 'pieces', not 'products'; 'small spaces', never 'tiny'.",
} as const;

export function seedBrandCrawlSites({ db }: SeedContext): void {
  db.insert("brandCrawlSites", { ...crawlableSite });
}
