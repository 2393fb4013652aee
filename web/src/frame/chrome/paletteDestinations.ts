import { pages, type RoleGate, type TabId } from "../nav";

export interface PaletteDestination {
  tab: TabId;
  label: string;
  keywords: readonly string[];
  subSection?: string;
  only?: RoleGate;
}

/** The palette's destinations, from the page registry: a gated tab's entries carry its gate. */
export const paletteDestinations: readonly PaletteDestination[] = pages
  .flatMap((p) =>
    (p.palette ?? []).map((e) => ({
      at: e.at,
      destination: {
        tab: p.id,
        label: e.label,
        keywords: e.keywords,
        ...(e.subSection ? { subSection: e.subSection } : {}),
        ...(p.gate ? { only: p.gate } : {}),
      },
    })),
  )
  .sort((a, b) => a.at - b.at)
  .map((e) => e.destination);

export function visibleDestinations(isAdmin: boolean, isSuperAdmin: boolean): PaletteDestination[] {
  return paletteDestinations.filter((d) => (d.only !== "admins" || isAdmin) && (d.only !== "superAdmins" || isSuperAdmin));
}
