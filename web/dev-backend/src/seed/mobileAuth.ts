import { minute, type SeedContext } from "./context";

/**
 * Olivia's two mobile tokens, as only their first characters and hashes are
 * kept: one never used, one revoked after use. The texts they were made
 * from are not kept anywhere.
 */
export function seedMobileTokens({ db, organizationId, people, now }: SeedContext): void {
  const hour = 60 * minute;
  db.insert("mobileTokens", {
    organizationId,
    userId: people.owner,
    label: "Test device",
    tokenPrefix: "dvm_Q3vJx81a",
    tokenHash: "4f1d1ef6c3b5f0d48a1b1fa5c2a64cfb7e4b92f6f8d9c0a1e2b3c4d5e6f70819",
    createdAt: now - 3 * hour,
  });
  db.insert("mobileTokens", {
    organizationId,
    userId: people.owner,
    label: "Old iPhone",
    tokenPrefix: "dvm_k2Pz7LwQ",
    tokenHash: "9a8b7c6d5e4f30211f2e3d4c5b6a79880f1e2d3c4b5a69788796a5b4c3d2e1f0",
    createdAt: now - 20 * 24 * hour,
    lastUsedAt: now - 6 * 24 * hour,
    revokedAt: now - 5 * 24 * hour,
  });
}
