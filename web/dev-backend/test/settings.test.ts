// @vitest-environment node
import { describe, expect, it } from "vitest";
import { ConvexError } from "convex/values";
import { m, useDevBackend } from "./client";

const { client, signIn, nextValue } = useDevBackend();

describe("settings:setFullAutonomyDefault, an owner/admin-only switch", () => {
  it.each([
    ["the owner", "olivia@northwind.test"],
    ["an admin", "adam@northwind.test"],
  ])("%s turns it on and every subscriber sees it", async (_who, email) => {
    const c = client();
    const watcher = client();
    await signIn(c, email);
    await signIn(watcher, "mia@northwind.test");
    await nextValue<{ fullAutonomyDefault: boolean } | null>(watcher, "settings:getExecutionConfig", {}, (v) => v?.fullAutonomyDefault === false);
    const seen = nextValue<{ fullAutonomyDefault: boolean } | null>(watcher, "settings:getExecutionConfig", {}, (v) => v?.fullAutonomyDefault === true);
    await expect(c.mutation(m("settings:setFullAutonomyDefault"), { enabled: true })).resolves.toBeNull();
    expect(await seen).toMatchObject({ fullAutonomyDefault: true });
  });

  it.each([
    ["a member", "mia@northwind.test"],
    ["a viewer", "victor@northwind.test"],
  ])("%s is refused with the service's plain error and nothing changes", async (_who, email) => {
    const c = client();
    await signIn(c, email);
    const refused = await c.mutation(m("settings:setFullAutonomyDefault"), { enabled: true }).catch((e: unknown) => e);
    expect(refused).toBeInstanceOf(Error);
    expect(refused).not.toBeInstanceOf(ConvexError);
    expect((refused as Error).message).toMatch(
      /^\[CONVEX M\(settings:setFullAutonomyDefault\)\] Uncaught Error: Not authorized: owner or admin role required\n\s*Called by client$/,
    );
    expect(await nextValue<{ fullAutonomyDefault: boolean }>(c, "settings:getExecutionConfig", {}, () => true)).toMatchObject({ fullAutonomyDefault: false });
  });

  it("refuses a signed-out caller and a wrong argument before anything else", async () => {
    const anonymous = client();
    const out = await anonymous.mutation(m("settings:setFullAutonomyDefault"), { enabled: true }).catch((e: unknown) => e);
    expect((out as Error).message).toContain("Uncaught Error: Not authenticated");

    const c = client();
    await signIn(c);
    const bad = await c.mutation(m("settings:setFullAutonomyDefault"), { enabled: "yes" }).catch((e: unknown) => e);
    expect((bad as Error).message).toContain('ArgumentValidationError: Value does not match validator.\nPath: .enabled\nValue: "yes"\nValidator: v.boolean()');
  });
});

// The "AI Browse" tab's switch
describe("settings:getSkyvernConfig and setSkyvernEnabled", () => {
  it("answers the seeded switch, pushes a change, and refuses a non-boolean", async () => {
    const c = client();
    await signIn(c);
    expect(await nextValue<{ enabled: boolean } | null>(c, "settings:getSkyvernConfig", {}, (v) => v !== null)).toEqual({ enabled: true });
    await c.mutation(m("settings:setSkyvernEnabled"), { enabled: false });
    expect(await nextValue<{ enabled: boolean } | null>(c, "settings:getSkyvernConfig", {}, (v) => v?.enabled === false)).toEqual({ enabled: false });
    const bad = await c.mutation(m("settings:setSkyvernEnabled"), {}).catch((e: unknown) => e);
    expect((bad as Error).message).toContain("missing the required field `enabled`");
  });
});

// The "Knowledge" tab's Obsidian fields and known vaults
describe("the Obsidian settings", () => {
  it("adds a vault once, removes it, and clears a path sent as null", async () => {
    const c = client();
    await signIn(c);
    type Config = { obsidianVaultPath?: string; obsidianProjectFolder?: string; discoveredObsidianVaults: string[] };
    const first = await nextValue<Config>(c, "settings:getExecutionConfig", {}, (v) => v !== null);
    expect(first.discoveredObsidianVaults).toEqual(["/home/olivia/Vaults/Work"]);
    await c.mutation(m("settings:addVaultPath"), { vaultPath: "  /srv/Notes " });
    await c.mutation(m("settings:addVaultPath"), { vaultPath: "/srv/Notes" });
    await c.mutation(m("settings:updateExecutionConfig"), { obsidianVaultPath: "/srv/Notes" });
    await c.mutation(m("settings:updateExecutionConfig"), { obsidianProjectFolder: "Platform" });
    expect(await nextValue<Config>(c, "settings:getExecutionConfig", {}, (v) => v.obsidianProjectFolder === "Platform")).toMatchObject({
      obsidianVaultPath: "/srv/Notes",
      discoveredObsidianVaults: ["/home/olivia/Vaults/Work", "/srv/Notes"],
    });
    await c.mutation(m("settings:updateExecutionConfig"), { obsidianVaultPath: null });
    await c.mutation(m("settings:removeVaultPath"), { vaultPath: "/srv/Notes" });
    const cleared = await nextValue<Config>(c, "settings:getExecutionConfig", {}, (v) => v.discoveredObsidianVaults.length === 1);
    expect(cleared).not.toHaveProperty("obsidianVaultPath");
    expect(cleared.obsidianProjectFolder).toBe("Platform");
    await expect(c.mutation(m("settings:addVaultPath"), { vaultPath: "  " })).rejects.toThrow("A vault path is required");
    await expect(c.mutation(m("settings:updateExecutionConfig"), { obsidianVaultPath: 3 })).rejects.toThrow("Path: .obsidianVaultPath");
  });
});
