import { describe, expect, it } from "vitest";
import type { ScannedRepo } from "../../../frame/desktop";
import { findRepoMatch, localFolders, normalizeLookupRemote, sameRepoPath } from "./localRepos";

const repo = (path: string, remoteUrl: string | null = null, name = path.split("/").pop()!): ScannedRepo => ({
  path,
  name,
  remoteUrl,
  branch: "main",
  provider: remoteUrl ? "other" : (null as never),
});

describe("the lookup's remote normaliser", () => {
  it.each([
    ["https with .git", "https://Bitbucket.org/Northwind/Api.git", "bitbucket.org/northwind/api"],
    ["the git@ form", "git@bitbucket.org:northwind/api.git", "bitbucket.org/northwind/api"],
    ["git@ without a colon drops only git@", "git@host/path", "host/path"],
    ["ssh://git@ and a port stay as written", "ssh://git@host:7999/team/api.git", "host:7999/team/api"],
    ["only one prefix is dropped", "ssh://https://x", "https://x"],
    ["exactly .git becomes empty", ".git", ""],
    [".git/ keeps its .git", "https://host/a.git/", "host/a.git"],
    ["spaces and trailing slashes", "  https://host/a/b//  ", "host/a/b"],
  ])("%s", (_title, url, expected) => {
    expect(normalizeLookupRemote(url)).toBe(expected);
  });

  it("a user name before the host still matches, since one text ends with the other", () => {
    expect(sameRepoPath("https://jo@bitbucket.org/northwind/api.git", "git@bitbucket.org:northwind/api.git")).toBe(true);
    expect(sameRepoPath("https://bitbucket.org/northwind/api", "ssh://git@bitbucket.org/northwind/api.git")).toBe(true);
    expect(sameRepoPath("northwind/api", "https://github.com/othernorthwind/api")).toBe(true);
    expect(sameRepoPath(" ", "https://github.com/a/b")).toBe(false);
  });
});

describe("the match test over one scan", () => {
  it.each<[string, ScannedRepo[], string, string | undefined, string | null]>([
    ["folder My Repo for the slug my-repo", [repo("/h/code/My Repo")], "my-repo", undefined, "/h/code/My Repo"],
    ["not the reverse: slug 'my repo' against folder my-repo", [repo("/h/code/my-repo")], "my repo", undefined, null],
    ["a slug with capitals and spaces around it", [repo("/h/code/api")], "  API ", undefined, "/h/code/api"],
    [
      "https clone URL against the git@ form with .git, other letter case",
      [repo("/h/code/checkout", "git@Bitbucket.org:Northwind/Billing-API.git")],
      "zzz",
      "https://bitbucket.org/northwind/billing-api",
      "/h/code/checkout",
    ],
    ["the slug-suffix test on the remote", [repo("/h/code/x", "git@github.com:northwind/widget.git")], "widget", undefined, "/h/code/x"],
    ["no boundary-less suffix: my-widget is not widget", [repo("/h/code/x", "git@github.com:northwind/my-widget.git")], "widget", undefined, null],
    ["an empty slug passes no name or folder test", [repo("/h/code/x")], "  ", undefined, null],
    ["a clone URL of only .git never passes the URL test", [repo("/h/code/x", "https://host/a/b")], "none", ".git", null],
    [
      "the first in scan order wins whatever test it passed",
      [repo("/h/a/api"), repo("/h/b/checkout", "https://bitbucket.org/northwind/api.git")],
      "api",
      "https://bitbucket.org/northwind/api.git",
      "/h/a/api",
    ],
    ["a repository without a remote is found by name only", [repo("/h/code/other", null, "api")], "api", "https://host/x/api", "/h/code/other"],
  ])("%s", (_title, scanned, slug, cloneUrl, expected) => {
    expect(findRepoMatch(scanned, slug, cloneUrl)).toBe(expected);
  });

  it("maps each repository of a workspace to its folder, leaving out those without one", () => {
    const scanned = [repo("/h/code/storefront-web"), repo("/h/work/billing", "git@bitbucket.org:northwind/billing-api.git")];
    const repos = [
      { slug: "storefront-web", cloneUrl: "https://bitbucket.org/northwind/storefront-web.git" },
      { slug: "billing-api", cloneUrl: "https://bitbucket.org/northwind/billing-api.git" },
      { slug: "data-pipeline", cloneUrl: "https://bitbucket.org/northwind/data-pipeline.git" },
    ];
    expect(localFolders(repos, scanned)).toEqual({ "storefront-web": "/h/code/storefront-web", "billing-api": "/h/work/billing" });
  });
});
