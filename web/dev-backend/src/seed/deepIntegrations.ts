import { minute, type SeedContext } from "./context";

// Linear connected and used, with one verb switched off and a circuit that
// tripped an hour ago; HubSpot connected with its circuit tripped for a few
// minutes more; GitHub named but not authorised yet; the rest not set up.
export function seedDeepIntegrations({ db, organizationId, now }: SeedContext): void {
  db.insert("deepIntegrationConfigs", {
    organizationId,
    integrationId: "linear",
    enabled: true,
    hasCredential: true,
    nickname: "Platform Linear",
    visibility: "team-only",
    callCount: 128,
    lastUsedAt: now - 40 * minute,
    disabledTools: ["close_duplicate_issues"],
    circuitTrippedUntil: now - 60 * minute,
  });
  db.insert("deepIntegrationConfigs", {
    organizationId,
    integrationId: "hubspot",
    enabled: true,
    hasCredential: true,
    visibility: "org-wide",
    callCount: 9,
    lastUsedAt: now - 3 * 60 * minute,
    disabledTools: [],
    circuitTrippedUntil: now + 4 * minute,
  });
  db.insert("deepIntegrationConfigs", {
    organizationId,
    integrationId: "github",
    enabled: false,
    hasCredential: false,
    nickname: "Team's GitHub",
    visibility: "team-only",
    callCount: 0,
    disabledTools: [],
  });
}
