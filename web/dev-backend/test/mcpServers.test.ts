// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Config = {
  _id: string;
  catalogId: string;
  enabled: boolean;
  env: Record<string, unknown>;
  callCount: number;
  lastStatus?: string;
  displayName?: string;
  customArgs?: string[];
};
type Entry = { id: string; category: string; transport: string; authMode?: string; envVars: Array<{ key: string; sensitive: boolean }> };

const configs = (c: ReturnType<typeof client>, test: (v: Config[]) => boolean = () => true) =>
  nextValue<Config[]>(c, "mcpServers:listForOrg", {}, (v) => Array.isArray(v) && test(v));
const of = (list: Config[], catalogId: string) => list.find((x) => x.catalogId === catalogId);

describe("mcpServers", () => {
  it("offers a dozen catalogue servers of both transports, OAuth ones, secret and plain variables and an unknown category", async () => {
    const c = client();
    await signIn(c);
    const catalog = await nextValue<Entry[]>(c, "mcpServers:listCatalog", {}, (v) => Array.isArray(v));
    expect(catalog).toHaveLength(12);
    expect(new Set(catalog.map((e) => e.transport))).toEqual(new Set(["stdio", "streamable-http"]));
    expect(catalog.some((e) => e.authMode === "oauth")).toBe(true);
    const vars = catalog.flatMap((e) => e.envVars);
    expect(vars.some((v) => v.sensitive) && vars.some((v) => !v.sensitive)).toBe(true);
    expect(catalog.map((e) => e.category)).toContain("retro");
  });

  it("answers stored secrets masked and plain values as stored, with call counts and the last error", async () => {
    const c = client();
    await signIn(c);
    const github = of(await configs(c), "github")!;
    expect(github).toMatchObject({
      enabled: true,
      callCount: 12,
      lastStatus: "error",
      env: { GITHUB_TOKEN: { masked: true }, GITHUB_ORG: "northwind-labs-platform-engineering-and-tooling-42" },
    });
    expect(JSON.stringify(await configs(c))).not.toContain("ghp_seeded");
  });

  it("enables a server with its secret, keeps an untouched one, deletes an emptied one, disables and removes", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("mcpServers:enable"), { catalogId: "postgres", env: { DATABASE_URL: "postgres://u:secret@db/x" } });
    const pg = of(await configs(c, (v) => Boolean(of(v, "postgres"))), "postgres")!;
    expect(pg).toMatchObject({ enabled: true, callCount: 0, env: { DATABASE_URL: { masked: true } } });

    const github = of(await configs(c), "github")!;
    await c.mutation(m("mcpServers:update"), { configId: github._id, enabled: true, env: { GITHUB_ORG: "" } });
    expect(of(await configs(c, (v) => of(v, "github")?.env.GITHUB_ORG === undefined), "github")!.env).toEqual({ GITHUB_TOKEN: { masked: true } });

    await c.mutation(m("mcpServers:disable"), { configId: pg._id });
    await configs(c, (v) => of(v, "postgres")?.enabled === false);
    await c.mutation(m("mcpServers:remove"), { configId: pg._id });
    await configs(c, (v) => !of(v, "postgres"));
  });

  it("adds custom servers and refuses an unknown catalogue id, a nameless custom server and another organisation's config", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("mcpServers:enable"), {
      catalogId: "custom",
      displayName: "Wiki",
      customTransport: "stdio",
      customCommand: "uvx",
      customArgs: ["wiki-mcp", "--ro"],
    });
    expect(of(await configs(c, (v) => Boolean(of(v, "custom"))), "custom")).toMatchObject({
      displayName: "Wiki",
      customArgs: ["wiki-mcp", "--ro"],
      enabled: true,
    });
    await expect(c.mutation(m("mcpServers:enable"), { catalogId: "nope", env: {} })).rejects.toThrow("Unknown MCP server: nope");
    await expect(c.mutation(m("mcpServers:enable"), { catalogId: "custom", displayName: "  ", customTransport: "stdio", customCommand: "x" })).rejects.toThrow(
      "A custom MCP server needs a name",
    );

    const github = of(await configs(c), "github")!;
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await configs(other)).toEqual([]);
    await expect(other.mutation(m("mcpServers:remove"), { configId: github._id })).rejects.toThrow(`Document ${github._id} not found in mcpConfigs`);
  });
});

describe("settings:getSuperagentConfig and setSuperagentEnabled", () => {
  it("stores the mode per organisation, only with the risk acknowledged, and only for admins", async () => {
    const c = client();
    await signIn(c, "adam@northwind.test");
    expect(await nextValue(c, "settings:getSuperagentConfig", {}, (v) => v !== null)).toEqual({ enabled: false });
    await expect(c.mutation(m("settings:setSuperagentEnabled"), { enabled: true })).rejects.toThrow(
      "Acknowledge the filesystem-access risk before enabling Duvoviride mode",
    );
    await c.mutation(m("settings:setSuperagentEnabled"), { enabled: true, acknowledgeFilesystemRisk: true });
    await nextValue(c, "settings:getSuperagentConfig", {}, (v: { enabled?: boolean } | null) => v?.enabled === true);

    const member = client();
    await signIn(member, "mia@northwind.test");
    await expect(member.mutation(m("settings:setSuperagentEnabled"), { enabled: false })).rejects.toThrow("Not authorized: owner or admin role required");
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue(other, "settings:getSuperagentConfig", {}, (v) => v !== null)).toEqual({ enabled: false });
  });
});
