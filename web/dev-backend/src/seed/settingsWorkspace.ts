import type { SeedContext } from "./context";

/**
 * Northwind's brand as the onboarding wizard left it: the four texts, a tone
 * from the wizard's own list that the settings tab does not offer, and no
 * accent colour (indigo).
 */
export function seedSettingsWorkspace({ db, organizationId }: SeedContext): void {
  db.insert("brandConfigs", {
    organizationId,
    brandContext: "Northwind Labs builds developer tooling for logistics teams; our customers run fleets of 20 to 2,000 vehicles.",
    brandVoice: "Plain words, short sentences, concrete numbers.",
    brandTone: "playful",
    brandTerminology: "Say 'fleet' not 'assets'. Never say 'synergy'.",
  });
}
