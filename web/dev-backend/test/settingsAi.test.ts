// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue, control } = t;

type Flags = Record<string, unknown>;

describe("settings:getAIConfig and updateAIConfig", () => {
  it("answers the stored flags and never a key; a left-out key stays, a typed one is stored and pushed", async () => {
    const c = client();
    await signIn(c);
    const first = await nextValue<Flags>(c, "settings:getAIConfig", {}, (v) => v !== null);
    expect(first).toMatchObject({ provider: "claude-max", defaultModel: "claude-opus-4-8", hasMiniMaxKey: true, hasAnthropicKey: false });
    expect(JSON.stringify(first)).not.toContain("seeded-minimax-key");

    const pushed = nextValue<Flags>(c, "settings:getAIConfig", {}, (v) => v?.hasAnthropicKey === true);
    await c.mutation(m("settings:updateAIConfig"), { provider: "claude-api", defaultModel: "claude-sonnet-5", anthropicApiKey: "sk-ant-typed-secret" });
    const after = await pushed;
    expect(after).toMatchObject({ provider: "claude-api", defaultModel: "claude-sonnet-5", hasAnthropicKey: true, hasMiniMaxKey: true });
    // Rules and MCP entries left out of the call are cleared, as the page sends them whenever it has any.
    expect(after).not.toHaveProperty("modelRouting");
    expect(after).not.toHaveProperty("mcpServers");
    expect(JSON.stringify(after)).not.toContain("sk-ant-typed-secret");
  });

  it("stores rules and MCP entries by their named fields and refuses bad arguments with the validation text", async () => {
    const c = client();
    await signIn(c);
    const rule = { taskType: "docs", provider: "openai", model: "gpt-5.6-luna", enabled: true };
    const server = { id: "custom-1", name: "Mine", command: "node", args: ["srv.js"], env: { TOKEN_FILE: "/tmp/t" }, enabled: false };
    await c.mutation(m("settings:updateAIConfig"), { provider: "openai", defaultModel: "gpt-5.6-sol", modelRouting: [rule], mcpServers: [server] });
    expect(await nextValue<Flags>(c, "settings:getAIConfig", {}, (v) => v?.provider === "openai")).toMatchObject({
      modelRouting: [rule],
      mcpServers: [{ ...server, env: { TOKEN_FILE: { masked: true } } }],
    });

    const bad = await c.mutation(m("settings:updateAIConfig"), { provider: "openai", defaultModel: 5 }).catch((e: unknown) => e);
    expect((bad as Error).message).toContain("ArgumentValidationError: Value does not match validator.\nPath: .defaultModel\nValue: 5\nValidator: v.string()");
    const badEnv = await c
      .mutation(m("settings:updateAIConfig"), { provider: "openai", defaultModel: "x", mcpServers: [{ ...server, env: { N: 1 } }] })
      .catch((e: unknown) => e);
    expect((badEnv as Error).message).toContain("mcpServers[0].env must map variable names to texts");
  });

  it("another organisation sees its own defaults, not Northwind's settings", async () => {
    const email = addOtherOrganization(t.dev);
    const c = client();
    await signIn(c, email);
    expect(await nextValue<Flags>(c, "settings:getAIConfig", {}, (v) => v !== null)).toMatchObject({
      provider: "claude-max",
      defaultModel: "claude-sonnet-5",
      hasMiniMaxKey: false,
    });
    expect(await nextValue<Flags | null>(c, "settings:getEscalationConfig", {}, () => true)).toBeNull();
    expect(await nextValue<Flags>(c, "settings:getGitConfig", {}, (v) => v !== null)).toMatchObject({ provider: "local", hasGithubToken: false });
  });
});

describe("settings:getExecutorHealth derives the mode from computers and keys", () => {
  it.each([
    ["the preferred computer connected", true, false, "local_executor"],
    ["only a cloud key", false, true, "cloud_api"],
    ["neither", false, false, "none"],
  ])("%s → %s", async (_title, connected, key, mode) => {
    const c = client();
    await signIn(c);
    const { db } = t.dev.backend;
    for (const d of db.all("devices")) db.patch("devices", d._id, { connected: connected && d.isPreferred === true });
    t.dev.backend.notifyWrites();
    if (key) await c.mutation(m("settings:updateAIConfig"), { provider: "openai", defaultModel: "gpt-5.6-sol", openaiApiKey: "sk-x" });
    expect(await nextValue<Flags>(c, "settings:getExecutorHealth", {}, (v) => v?.activeMode === mode)).toMatchObject({ activeMode: mode, hasCloudApi: key });
  });
});

describe("settings:updateExecutionConfig, the OpenCode endpoint", () => {
  it("stores an endpoint and clears it with an empty text", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("settings:updateExecutionConfig"), { openCodeEndpoint: "http://127.0.0.1:3100" });
    await nextValue<Flags>(c, "settings:getExecutionConfig", {}, (v) => v?.openCodeEndpoint === "http://127.0.0.1:3100");
    await c.mutation(m("settings:updateExecutionConfig"), { openCodeEndpoint: "" });
    expect(await nextValue<Flags>(c, "settings:getExecutionConfig", {}, (v) => v?.openCodeEndpoint === "")).toMatchObject({ openCodeEndpoint: "" });
  });
});

describe("settings:updateEscalationConfig and updateTriageConfig", () => {
  it("stores the ladder and the triage settings as sent", async () => {
    const c = client();
    await signIn(c);
    const levels = [1, 2, 3, 4, 5].map((depth) => ({ depth, name: `L${depth}`, model: "claude-opus-4-7", maxTurns: 50, strategy: "s", enabled: depth < 4 }));
    await c.mutation(m("settings:updateEscalationConfig"), { enabled: false, levels });
    expect(await nextValue<Flags>(c, "settings:getEscalationConfig", {}, (v) => v?.enabled === false)).toEqual({ enabled: false, levels });

    const overrides = [{ taskType: "docs", model: "gpt-5.6-luna", locked: false }];
    await c.mutation(m("settings:updateTriageConfig"), { enabled: false, bias: 0.25, overrides });
    expect(await nextValue<Flags>(c, "triage:getConfig", {}, (v) => v?.bias === 0.25)).toMatchObject({ enabled: false, bias: 0.25, overrides });
    const out = await c.mutation(m("settings:updateTriageConfig"), { enabled: true, bias: 1.5, overrides: [] }).catch((e: unknown) => e);
    expect((out as Error).message).toContain("bias must be between 0 and 1");
  });
});

describe("actions/testConnections:testAIConnection, a stand-in that sends nothing", () => {
  it.each([
    ["a keyed provider with a typed key", { provider: "groq", apiKey: "gsk_typed" }, true, "Connected to groq"],
    ["a keyed provider with the stored key", { provider: "minimax" }, true, "Connected to minimax"],
    ["a keyed provider without any key", { provider: "claude-api" }, false, "No API key for claude-api"],
    ["a command-line provider", { provider: "claude-max" }, true, "takes no API key"],
    ["an unknown provider", { provider: "gemini-cli" }, false, "Unknown provider: gemini-cli"],
  ])("%s", async (_title, args, success, words) => {
    const c = client();
    await signIn(c);
    const answer = (await c.action(a("actions/testConnections:testAIConnection"), args)) as { success: boolean; message: string };
    expect(answer.success).toBe(success);
    expect(answer.message).toContain(words);
  });

  it("answers a scripted reply once, then by its rules again", async () => {
    await control("seed", { table: "connectionAnswers", docs: [{ provider: "openai", success: false, message: "Rate limited, try later" }] });
    const c = client();
    await signIn(c);
    const test = () => c.action(a("actions/testConnections:testAIConnection"), { provider: "openai", apiKey: "sk-1" });
    expect(await test()).toEqual({ success: false, message: "Rate limited, try later" });
    expect(await test()).toMatchObject({ success: true });
  });
});

describe("MCP environment values of the AI configuration", () => {
  it("are answered masked; the marker keeps the stored value, a typed one replaces it, a left-out one is deleted", async () => {
    const c = client();
    await signIn(c);
    const server = { id: "db-migrate-mcp", name: "DB", command: "node", args: ["i.js"], enabled: false };
    const save = (env: Record<string, unknown>) =>
      c.mutation(m("settings:updateAIConfig"), { provider: "claude-max", defaultModel: "m", mcpServers: [{ ...server, env }] });
    await save({ DEV_SSH_KEY: "~/.ssh/prod_key", DEV_SSH_USER: "deploy", EMPTY: "" });
    const masked = await nextValue<Flags>(c, "settings:getAIConfig", {}, (v) => (v?.mcpServers as unknown[] | undefined)?.length === 1);
    expect((masked.mcpServers as Array<{ env: unknown }>)[0]!.env).toEqual({ DEV_SSH_KEY: { masked: true }, DEV_SSH_USER: { masked: true }, EMPTY: "" });
    expect(JSON.stringify(masked)).not.toContain("prod_key");

    await save({ DEV_SSH_KEY: { masked: true }, DEV_SSH_USER: "ops" });
    const stored = () => (t.dev.backend.db.all("aiConfigs")[0]!.mcpServers as Array<{ env: unknown }>)[0]!.env;
    await nextValue<Flags>(c, "settings:getAIConfig", {}, (v) => !JSON.stringify(v).includes("EMPTY"));
    expect(stored()).toEqual({ DEV_SSH_KEY: "~/.ssh/prod_key", DEV_SSH_USER: "ops" });
  });
});
