// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Rec = Record<string, unknown>;

describe("the execution record", () => {
  it("stores what an update carries and re-pushes it; another organisation sees none of it", async () => {
    const c = client();
    await signIn(c);
    const first = await nextValue<Rec>(c, "settings:getExecutionConfig", {}, (v) => v !== null);
    expect(first).toMatchObject({ executorSecret: "nw-exec-7f3a9c2e", tokenMaxBackends: ["cli", "codex"], codexSwarmMode: "swarm" });
    expect(first).not.toHaveProperty("executorSecretMasked");
    const seen = nextValue<Rec>(c, "settings:getExecutionConfig", {}, (v) => v?.defaultPlanBackend === "kimi");
    await c.mutation(m("settings:updateExecutionConfig"), {
      defaultPlanBackend: "kimi",
      defaultImplementBackend: "kimi",
      defaultExecutionBackend: "kimi",
      autoModeTrustedRepos: ["a/b"],
      executorPollIntervalMs: 1000,
    });
    expect(await seen).toMatchObject({
      defaultPlanBackend: "kimi",
      defaultExecutionBackend: "kimi",
      autoModeTrustedRepos: ["a/b"],
      executorPollIntervalMs: 1000,
    });

    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    const foreign = await nextValue<Rec>(other, "settings:getExecutionConfig", {}, (v) => v !== null);
    expect(foreign).not.toHaveProperty("defaultPlanBackend");
    expect(foreign.executorSecret).toBe("");
  });

  it.each([
    ["an unknown field", { secretSauce: true }, "extra field `secretSauce`"],
    ["a poll interval out of range", { executorPollIntervalMs: 10 }, "executorPollIntervalMs must be between 1000 and 300000"],
    ["an unknown permission mode", { agentPermissionMode: "yolo" }, 'Unknown permission mode "yolo"'],
    ["a text where a switch goes", { useOpenCode: "yes" }, "ArgumentValidationError"],
  ])("refuses %s", async (_title, args, text) => {
    const c = client();
    await signIn(c);
    const out = await c.mutation(m("settings:updateExecutionConfig"), args).catch((e: unknown) => e);
    expect((out as Error).message).toContain(text);
  });

  it("required plan approvals turn full access off, and full access stays refused while they hold", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("settings:setFullAutonomyDefault"), { enabled: true });
    const off = nextValue<Rec>(c, "settings:getExecutionConfig", {}, (v) => v?.policyRequireApprovals === true);
    await c.mutation(m("settings:updateExecutionConfig"), { policyRequireApprovals: true });
    expect(await off).toMatchObject({ fullAutonomyDefault: false });
    const refused = await c.mutation(m("settings:setFullAutonomyDefault"), { enabled: true }).catch((e: unknown) => e);
    expect((refused as Error).message).toContain("Plan approvals are required");
  });
});

describe("computers", () => {
  it("renames trimmed, stores only the given defaults, moves the default and pauses", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("devices:renameDevice"), { clientId: "build-box", label: "  Studio  " });
    await c.mutation(m("devices:setExecutionDefaults"), { clientId: "build-box", executionDefaults: { implementBackend: "codex", implementModel: "k3" } });
    await c.mutation(m("devices:setPreferredDevice"), { clientId: "build-box" });
    await c.mutation(m("devices:togglePause"), { clientId: "ci-runner", paused: true });
    const list = await nextValue<Rec[]>(c, "devices:listConnected", {}, (v) => v.some((d) => d.label === "Studio"));
    const byId = Object.fromEntries(list.map((d) => [d.clientId, d]));
    expect(byId["build-box"]).toMatchObject({ label: "Studio", isPreferred: true, executionDefaults: { implementBackend: "codex", implementModel: "k3" } });
    expect(byId["dev-laptop-olivia"]).toMatchObject({ isPreferred: false });
    expect(byId["ci-runner"]).toMatchObject({ paused: true, status: "paused" });
    const blank = await c.mutation(m("devices:renameDevice"), { clientId: "build-box", label: "   " }).catch((e: unknown) => e);
    expect((blank as Error).message).toContain("A computer needs a name");
    const foreign = await c.mutation(m("devices:setPreferredDevice"), { clientId: "someone-elses" }).catch((e: unknown) => e);
    expect((foreign as Error).message).toContain('No computer "someone-elses"');
  });
});

describe("cloud sandbox, fallback and usage", () => {
  it("answers the stored records with the server's missing keys, and the period's usage", async () => {
    const c = client();
    await signIn(c);
    expect(await nextValue<Rec>(c, "settings:getCloudSandboxSettings", {}, (v) => v !== null)).toEqual({
      cloudSandboxEnabled: false,
      druvoHostedInference: false,
      hasE2BKey: false,
      hasDruvoAnthropicKey: false,
    });
    const on = nextValue<Rec>(c, "settings:getCloudSandboxSettings", {}, (v) => v?.cloudSandboxEnabled === true);
    await c.mutation(m("settings:setCloudSandboxConfig"), { cloudSandboxEnabled: true });
    expect(await on).toMatchObject({ cloudSandboxEnabled: true });
    await c.mutation(m("settings:setCloudFallbackConfig"), { maxMinutesPerTask: 20 });
    expect(await nextValue<Rec>(c, "settings:getCloudFallbackSettings", {}, (v) => v?.cloudFallbackMaxMinutesPerTask === 20)).toMatchObject({
      cloudFallbackBackend: "anthropic-direct",
    });
    expect(await nextValue<Rec>(c, "usage:getOrgPeriodSummary", {}, (v) => v !== null)).toMatchObject({ tokensIn: 1_234_567, tokensOut: 1_499 });
  });

  it.each([
    ["two settings at once", "settings:setCloudSandboxConfig", { cloudSandboxEnabled: true, druvoHostedInference: true }, "Exactly one setting"],
    ["a time-out above 240", "settings:setCloudSandboxConfig", { cloudSandboxTimeoutMinutes: 300 }, "between 1 and 240"],
    ["a sandboxed fallback without the key", "settings:setCloudFallbackConfig", { backend: "opencode" }, "needs E2B_API_KEY"],
    ["an unknown fallback backend", "settings:setCloudFallbackConfig", { backend: "mystery" }, 'Unknown fallback backend "mystery"'],
  ])("refuses %s", async (_title, path, args, text) => {
    const c = client();
    await signIn(c);
    const out = await c.mutation(m(path), args).catch((e: unknown) => e);
    expect((out as Error).message).toContain(text);
  });
});
