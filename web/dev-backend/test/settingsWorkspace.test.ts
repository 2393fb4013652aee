// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend, failure } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Rec = Record<string, unknown>;
const gitRow = () => t.dev.backend.db.all("gitConfigs").find((r) => r.organizationId === t.dev.backend.db.all("users")[0]!.organizationId)!;

describe("settings:updateGitConfig", () => {
  it("stores the named fields and a typed token; a left-out token stays; only the flags come back", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("settings:updateGitConfig"), {
      provider: "gitlab",
      gitlabToken: "glpat-typed",
      defaultBranch: "develop",
      autoCreatePR: false,
      autoPush: true,
    });
    const after = await nextValue<Rec>(c, "settings:getGitConfig", {}, (v) => v?.provider === "gitlab");
    expect(after).toEqual({ provider: "gitlab", defaultBranch: "develop", autoCreatePR: false, autoPush: true, hasGithubToken: true, hasGitlabToken: true });
    expect(gitRow()).toMatchObject({ githubToken: "seeded-github-token", gitlabToken: "glpat-typed" });

    await c.mutation(m("settings:updateGitConfig"), { provider: "bitbucket", defaultBranch: "", autoCreatePR: true, autoPush: false });
    expect(await nextValue<Rec>(c, "settings:getGitConfig", {}, (v) => v?.provider === "bitbucket")).toMatchObject({ defaultBranch: "", hasGitlabToken: true });
    expect(
      await failure(
        c.mutation(m("settings:updateGitConfig"), { provider: "github", defaultBranch: "main", autoCreatePR: true, autoPush: true, appPassword: "x" }),
      ),
    ).toContain("extra field `appPassword`");
  });

  it.each([
    ["Local Only has nothing to reach", { provider: "local" }, true, "no remote to reach"],
    ["GitHub with the stored token", { provider: "github" }, true, "Connected to GitHub"],
    ["GitLab without any token", { provider: "gitlab" }, false, "No GitLab token"],
    ["Bitbucket with a typed app password", { provider: "bitbucket", token: "app-pw" }, true, "Connected to Bitbucket"],
    ["Bitbucket without one", { provider: "bitbucket" }, false, "No Bitbucket app password"],
    ["an unknown host", { provider: "gitea" }, false, "Unknown Git provider: gitea"],
  ])("testGitConnection: %s", async (_title, args, success, words) => {
    const c = client();
    await signIn(c);
    const answer = (await c.action(a("actions/testConnections:testGitConnection"), args)) as { success: boolean; message: string };
    expect(answer.success).toBe(success);
    expect(answer.message).toContain(words);
  });
});

describe("settings:getBrandConfig and updateBrandConfig", () => {
  it("answers the seeded brand; a four-field save (the wizard's) keeps the stored colour, a five-field one replaces it", async () => {
    const c = client();
    await signIn(c);
    const seeded = await nextValue<Rec>(c, "settings:getBrandConfig", {}, (v) => v !== null);
    expect(seeded).toMatchObject({ brandTone: "playful" });
    expect(seeded).not.toHaveProperty("brandAccentColor");

    const texts = { brandContext: "ctx", brandVoice: "voice", brandTone: "Casual", brandTerminology: "" };
    await c.mutation(m("settings:updateBrandConfig"), { ...texts, brandAccentColor: "#ABCDEF" });
    await nextValue<Rec>(c, "settings:getBrandConfig", {}, (v) => v?.brandAccentColor === "#ABCDEF");
    await c.mutation(m("settings:updateBrandConfig"), { ...texts, brandTone: "professional" });
    expect(await nextValue<Rec>(c, "settings:getBrandConfig", {}, (v) => v?.brandTone === "professional")).toEqual({
      ...texts,
      brandTone: "professional",
      brandAccentColor: "#ABCDEF",
    });
    expect(await failure(c.mutation(m("settings:updateBrandConfig"), { ...texts, brandAccentColor: 6 }))).toContain("Path: .brandAccentColor");
  });

  it("another organisation sees an empty brand and Local Only Git", async () => {
    const email = addOtherOrganization(t.dev);
    const c = client();
    await signIn(c, email);
    expect(await nextValue<Rec>(c, "settings:getBrandConfig", {}, (v) => v !== null)).toEqual({});
    expect(await nextValue<Rec>(c, "settings:getGitConfig", {}, (v) => v !== null)).toMatchObject({ provider: "local", hasGithubToken: false });
  });
});
