import type { SeedContext } from "./context";

/** Northwind's agents know one Obsidian vault; the integration is off, so the picker opens once it is switched on. */
export function seedSettingsKnowledge({ db, organizationId }: SeedContext): void {
  db.patch("organizations", organizationId, {
    obsidianEnabled: false,
    discoveredObsidianVaults: ["/home/olivia/Vaults/Work"],
  });
}
