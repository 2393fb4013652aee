import { text } from "./args";
import { mutation, requireOrg, type Ctx, type Fn } from "./registry";

// The organisation's known Obsidian vaults, the paths the "Knowledge" tab
// offers its agents: kept in order, each once. Removing the selected vault
// leaves the selection to its own update.

function knownVaults(ctx: Ctx, organizationId: string): string[] {
  const known = ctx.db.get("organizations", organizationId)?.discoveredObsidianVaults;
  return Array.isArray(known) ? (known as string[]) : [];
}

function vaultPathOf(value: string): string {
  const path = value.trim();
  if (path === "") throw new Error("A vault path is required");
  return path;
}

export const settingsKnowledgeFunctions: Record<string, Fn> = {
  addVaultPath: mutation({
    args: { vaultPath: text },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      const path = vaultPathOf(args.vaultPath);
      const known = knownVaults(ctx, organizationId);
      if (!known.includes(path)) ctx.db.patch("organizations", organizationId, { discoveredObsidianVaults: [...known, path] });
      return null;
    },
  }),
  removeVaultPath: mutation({
    args: { vaultPath: text },
    handler(ctx, args) {
      const organizationId = requireOrg(ctx);
      ctx.db.patch("organizations", organizationId, { discoveredObsidianVaults: knownVaults(ctx, organizationId).filter((p) => p !== args.vaultPath) });
      return null;
    },
  }),
};
