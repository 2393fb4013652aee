import { describe, expect, it } from "vitest";
import {
  afterSavedGit,
  brandUpdateArgs,
  fillBrandForm,
  fillGitForm,
  initialBrandForm,
  initialGitForm,
  testGitConnectionArgs,
  updateGitConfigArgs,
  type GitForm,
} from "./workspaceForm";

const git = (fields: Partial<GitForm>): GitForm => ({ ...initialGitForm(), ...fields });

describe("the brand's accent colour from the record", () => {
  it.each([
    ["three digits", "#abc", "#6366f1"],
    ["a colour name", "red", "#6366f1"],
    ["none", undefined, "#6366f1"],
    ["CSS smuggled in", "#abcdef;background:url(x)", "#6366f1"],
    ["upper-case digits, kept as stored", "#ABCDEF", "#ABCDEF"],
  ])("%s → %s", (_title, stored, shown) => {
    expect(fillBrandForm(initialBrandForm(), { brandAccentColor: stored }).brandAccentColor).toBe(shown);
  });

  it("a stored colour that is no hex colour keeps the one already chosen, and the next save sends that", () => {
    const chosen = { ...initialBrandForm(), brandAccentColor: "#10b981" };
    const filled = fillBrandForm(chosen, { brandTone: "playful", brandAccentColor: "indigo" });
    expect(brandUpdateArgs(filled)).toEqual({ brandContext: "", brandVoice: "", brandTone: "playful", brandTerminology: "", brandAccentColor: "#10b981" });
  });

  it("a stored tone the tab does not offer is sent back unchanged; texts go untrimmed", () => {
    const filled = fillBrandForm(initialBrandForm(), { brandContext: "  We ship. ", brandTone: "playful" });
    expect(brandUpdateArgs(filled)).toMatchObject({ brandContext: "  We ship. ", brandTone: "playful", brandVoice: "" });
  });
});

describe("the Git calls", () => {
  it.each([
    ["empty tokens send neither", git({ provider: "github" }), { provider: "github", defaultBranch: "main", autoCreatePR: true, autoPush: true }],
    [
      "a GitHub token then a GitLab one typed under gitlab sends both",
      git({ provider: "gitlab", githubToken: "ghp_1", gitlabToken: "glpat-2" }),
      { provider: "gitlab", githubToken: "ghp_1", gitlabToken: "glpat-2", defaultBranch: "main", autoCreatePR: true, autoPush: true },
    ],
    [
      "bitbucket sends no credential; an empty branch goes as typed",
      git({ provider: "bitbucket", bitbucketPassword: "app-pw", defaultBranch: "", autoPush: false }),
      { provider: "bitbucket", defaultBranch: "", autoCreatePR: true, autoPush: false },
    ],
  ])("Save: %s", (_title, form, args) => {
    expect(updateGitConfigArgs(form)).toEqual(args);
  });

  it.each([
    ["Local Only sends the provider alone", git({ provider: "local", githubToken: "ghp_1" }), { provider: "local" }],
    ["GitHub sends its own token only", git({ provider: "github", githubToken: "ghp_1", gitlabToken: "glpat-2" }), { provider: "github", token: "ghp_1" }],
    ["Bitbucket sends the app password", git({ provider: "bitbucket", bitbucketPassword: "app-pw" }), { provider: "bitbucket", token: "app-pw" }],
    ["GitLab with nothing typed sends no token", git({ provider: "gitlab", githubToken: "ghp_1" }), { provider: "gitlab" }],
  ])("Test: %s", (_title, form, args) => {
    expect(testGitConnectionArgs(form)).toEqual(args);
  });

  it("the record fills provider, branch and switches, never a credential; a save empties and masks all three", () => {
    const typed = git({ githubToken: "ghp_1", bitbucketPassword: "pw", shown: { githubToken: true, gitlabToken: false, bitbucketPassword: true } });
    const filled = fillGitForm(typed, { provider: "gitlab", defaultBranch: "develop", autoCreatePR: false, autoPush: false, hasGithubToken: true });
    expect(filled).toMatchObject({
      provider: "gitlab",
      defaultBranch: "develop",
      autoCreatePR: false,
      autoPush: false,
      githubToken: "ghp_1",
      bitbucketPassword: "pw",
    });
    expect(afterSavedGit(filled)).toMatchObject({
      githubToken: "",
      gitlabToken: "",
      bitbucketPassword: "",
      shown: { githubToken: false, gitlabToken: false, bitbucketPassword: false },
    });
  });
});
