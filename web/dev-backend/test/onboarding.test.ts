// @vitest-environment node
import { describe, expect, it } from "vitest";
import { crawlableSite, newOrganizationOwner } from "../src/seed/onboarding";
import { a, m, q, useDevBackend, failure } from "./client";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Rec = Record<string, unknown>;
const db = () => t.dev.backend.db;
const fabrikam = () =>
  db()
    .all("organizations")
    .find((o) => o.slug === "fabrikam")!;
const ofFabrikam = (table: string) =>
  db()
    .all(table)
    .filter((r) => r.organizationId === fabrikam()._id);

const choices = {
  aiProvider: "claude-api",
  anthropicApiKey: "sk-ant-typed",
  useAgentTeams: false,
  useCodexOrchestrator: true,
  autoExecuteTasks: true,
  supportAutoEnabled: true,
  supportPresets: ["escalate-negative", "sla-4h"],
};

describe("onboarding a new organisation", () => {
  it("the new owner's organisation is not onboarded; completing it records the choices where the settings read them", async () => {
    const northwind = () =>
      db()
        .all("organizations")
        .find((o) => o.name === "Northwind Labs")!;
    const before = structuredClone(northwind());
    const c = client();
    await signIn(c, newOrganizationOwner.email);
    expect(await c.query(q("settings:getOnboardingStatus"), {})).toEqual({ completed: false });
    await c.mutation(m("settings:completeOnboarding"), choices);
    expect(await nextValue<Rec>(c, "settings:getOnboardingStatus", {}, (v) => v?.completed === true)).toEqual({ completed: true });
    expect(await c.query(q("settings:getAIConfig"), {})).toMatchObject({ provider: "claude-api", hasAnthropicKey: true, hasOpenAIKey: false });
    expect(await c.query(q("settings:getExecutionConfig"), {})).toMatchObject({ useAgentTeams: false, useCodexOrchestrator: true, autoExecuteTasks: true });
    expect(fabrikam()).toMatchObject({ supportAutoEnabled: true, supportPresets: ["escalate-negative", "sla-4h"] });
    // Northwind's settings are untouched.
    expect(northwind()).toEqual(before);
  });

  it.each([
    ["support off stores no presets", { ...choices, supportAutoEnabled: false }, null],
    ["no provider", { ...choices, aiProvider: " " }, "Choose an AI provider"],
    ["a field beyond the record", { ...choices, geminiApiKey: "x" }, "extra field `geminiApiKey`"],
    ["a missing switch", { aiProvider: "claude-max", supportAutoEnabled: true, supportPresets: [] }, "useAgentTeams"],
  ])("completeOnboarding: %s", async (_title, args, refusal) => {
    const c = client();
    await signIn(c, newOrganizationOwner.email);
    const outcome = await failure(c.mutation(m("settings:completeOnboarding"), args));
    if (refusal === null) {
      expect(outcome).toBeUndefined();
      expect(fabrikam()).toMatchObject({ onboardingCompleted: true, supportAutoEnabled: false, supportPresets: [] });
    } else {
      expect(outcome).toContain(refusal);
      expect(fabrikam().onboardingCompleted).toBe(false);
    }
  });

  it("skipping marks it done; the brand logo keeps the uploaded file's id; signed out, nothing is written", async () => {
    const c = client();
    await signIn(c, newOrganizationOwner.email);
    await c.mutation(m("settings:saveBrandLogo"), { logoUrl: "kg0123" });
    expect(ofFabrikam("brandConfigs")).toMatchObject([{ logoUrl: "kg0123" }]);
    expect(await failure(c.mutation(m("settings:saveBrandLogo"), { logoUrl: "" }))).toContain("No logo was uploaded");
    await c.mutation(m("settings:skipOnboarding"), {});
    expect(fabrikam()).toMatchObject({ onboardingCompleted: true, onboardingSkipped: true });
    const anonymous = client();
    expect(await failure(anonymous.mutation(m("settings:skipOnboarding"), {}))).toBeDefined();
  });

  it("seed.all fills the organisation with demo agents, tasks and activities once", async () => {
    const c = client();
    await signIn(c, newOrganizationOwner.email);
    await c.mutation(m("seed:all"), {});
    await c.mutation(m("seed:all"), {});
    expect(ofFabrikam("agents").map((r) => r.name)).toEqual(["Atlas", "Nova", "Iris"]);
    expect(ofFabrikam("tasks")).toHaveLength(4);
    expect(ofFabrikam("activities")).toHaveLength(3);
    const tasks = (await c.query(q("tasks:list"), {})) as Rec[];
    expect(tasks.map((r) => r.status).sort()).toEqual(["backlog", "done", "in_progress", "review_required"]);
  });
});

describe("actions/brandCrawl:generateBrandFromWebsite", () => {
  const { domain: _domain, ...texts } = crawlableSite;
  it.each([
    ["the known test domain, typed bare", "fabrikam.test", texts],
    ["the same with a scheme, www and a path", "https://www.Fabrikam.test/about", texts],
    ["any other site", "acme.com", { error: "Could not read acme.com: the site did not answer" }],
    ["no address", "  ", { error: "Enter a website address such as acme.com" }],
  ])("%s", async (_title, websiteUrl, answer) => {
    const c = client();
    await signIn(c, newOrganizationOwner.email);
    expect(await c.action(a("actions/brandCrawl:generateBrandFromWebsite"), { websiteUrl })).toEqual(answer);
  });
});
