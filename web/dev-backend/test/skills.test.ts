// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Skill = { _id: string; slug: string; status: string } | null;

describe("skills: the gstack stack", () => {
  it("is unknown until ensured, once; installs and uninstalls with every change pushed", async () => {
    const c = client();
    await signIn(c);
    expect(await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, () => true)).toBeNull();
    await c.mutation(m("skills:ensureSkill"), { slug: "gstack" });
    await c.mutation(m("skills:ensureSkill"), { slug: "gstack" });
    const skill = await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v !== null);
    expect(skill).toMatchObject({ slug: "gstack", status: "available" });
    expect(t.dev.backend.db.all("skills").filter((s) => s.slug === "gstack")).toHaveLength(1);

    await c.mutation(m("skills:install"), { skillId: skill!._id });
    await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v?.status === "installed");
    await c.mutation(m("skills:uninstall"), { skillId: skill!._id });
    await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v?.status === "available");
  });

  it("refuses an unknown slug, a wrong id and another organisation's skill", async () => {
    const c = client();
    await signIn(c);
    expect(((await c.mutation(m("skills:ensureSkill"), { slug: "nope" }).catch((e: unknown) => e)) as Error).message).toContain("Unknown skill: nope");
    expect(((await c.mutation(m("skills:install"), { skillId: "abc" }).catch((e: unknown) => e)) as Error).message).toContain(
      'Path: .skillId\nValue: "abc"\nValidator: v.id("skills")',
    );
    await c.mutation(m("skills:ensureSkill"), { slug: "gstack" });
    const skill = await nextValue<Skill>(c, "skills:getBySlug", { slug: "gstack" }, (v) => v !== null);

    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Skill>(other, "skills:getBySlug", { slug: "gstack" }, () => true)).toBeNull();
    const refused = await other.mutation(m("skills:install"), { skillId: skill!._id }).catch((e: unknown) => e);
    expect((refused as Error).message).toContain(`Document ${skill!._id} not found in skills`);
  });
});

type CatalogSkill = { _id: string; slug: string; displayName: string; status: string; installedAt?: number; installedAgentId?: string };
type Bundle = { id: string; skillCount: number; installedCount: number };
const message = async (p: Promise<unknown>) => ((await p.catch((e: unknown) => e)) as Error).message;

describe("skills: the skill library", () => {
  it("searches name, description and tags; seeding is idempotent; the runtime catalog adds once", async () => {
    const c = client();
    await signIn(c);
    const all = await nextValue<CatalogSkill[]>(c, "skills:list", {}, (v) => v.length > 0);
    for (const [search, slug] of [
      ["github", "github-mcp"],
      ["supplier invoices", "invoice-parser"],
      ["OCR", "pdf.Tools"],
    ]) {
      const found = await nextValue<CatalogSkill[]>(c, "skills:list", { search }, () => true);
      expect(found.map((s) => s.slug)).toContain(slug);
      expect(found.length).toBeLessThan(all.length);
    }
    await c.mutation(m("skills:seed"), {});
    expect(await nextValue<CatalogSkill[]>(c, "skills:list", {}, () => true)).toHaveLength(all.length);
    const first = await c.mutation(m("skills:seedHermesSkills"), {});
    const again = await c.mutation(m("skills:seedHermesSkills"), {});
    expect([first, again]).toEqual([
      { added: 2, total: all.length + 2 },
      { added: 0, total: all.length + 2 },
    ]);
  });

  it("installs a bundle's open skills, refuses one not yet available, toggles and links", async () => {
    const c = client();
    await signIn(c);
    const bundles = await nextValue<Bundle[]>(c, "skills:listBundles", {}, (v) => v.length > 0);
    expect(bundles.find((b) => b.id === "sales-pack")!.skillCount).toBe(0);
    expect(await c.mutation(m("skills:installBundle"), { bundleId: "dev-stack" })).toEqual({ installed: 3 });
    expect(await c.mutation(m("skills:installBundle"), { bundleId: "dev-stack" })).toEqual({ installed: 0 });
    expect(await message(c.mutation(m("skills:installBundle"), { bundleId: "sales-pack" }))).toContain("not available yet");
    const counted = await nextValue<number>(c, "skills:countInstalled", {}, () => true);
    expect(counted).toBe(6);

    const list = await nextValue<CatalogSkill[]>(c, "skills:list", {}, (v) => v.length > 0);
    const pdf = list.find((s) => s.slug === "pdf.Tools")!;
    expect(await message(c.mutation(m("skills:toggleEnabled"), { skillId: pdf._id }))).toContain("Install the skill");
    await c.mutation(m("skills:install"), { skillId: pdf._id });
    await c.mutation(m("skills:toggleEnabled"), { skillId: pdf._id });
    expect(await message(c.mutation(m("skills:linkAgent"), { skillId: pdf._id, agentId: "nobody" }))).toContain("Agent nobody not found");
    await c.mutation(m("skills:linkAgent"), { skillId: pdf._id, agentId: "kavi" });
    const after = await nextValue<CatalogSkill[]>(c, "skills:list", { search: "pdf" }, (v) => v[0]?.installedAgentId === "kavi");
    expect(after[0]).toMatchObject({ status: "disabled", installedAgentId: "kavi" });
    expect(after[0]!.installedAt).toBeGreaterThan(0);
  });

  it("adds an MCP server skill to the organisation's launch list and removes it", async () => {
    const c = client();
    await signIn(c);
    const server = { id: "github-mcp", name: "GitHub MCP", command: "npx", args: ["-y", "@modelcontextprotocol/server-github"], enabled: true };
    await c.mutation(m("settings:addMCPServer"), { server });
    await c.mutation(m("settings:addMCPServer"), { server });
    type Config = { mcpServers?: Array<{ id: string }> };
    const added = await nextValue<Config>(c, "settings:getAIConfig", {}, (v) => v.mcpServers?.some((s) => s.id === "github-mcp") === true);
    expect(added.mcpServers!.map((s) => s.id)).toEqual(["filesystem-mcp", "github-mcp"]);
    await c.mutation(m("settings:removeMCPServer"), { serverId: "github-mcp" });
    await nextValue<Config>(c, "settings:getAIConfig", {}, (v) => v.mcpServers?.length === 1);
    expect(await message(c.mutation(m("settings:addMCPServer"), { server: { ...server, command: " " } }))).toContain("needs an id and a command");
  });
});
