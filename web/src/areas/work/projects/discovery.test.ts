import { describe, expect, it } from "vitest";
import type { ScannedRepo } from "../../../frame/desktop";
import {
  dialogLabel,
  autoLinkLabel,
  findProjectFolderInScan,
  importCandidates,
  importItem,
  importScore,
  isLinkedOnDevice,
  isNoiseRepoPath,
  matchProjectsToFolders,
  parentFolder,
  primaryButtonLabel,
  projectRepoKey,
  providerLabel,
  saveSummary,
  slugifyFolderName,
  suggestImportFolders,
  type DiscoveryProject,
} from "./discovery";

const ME = "desktop-me";
const repo = (path: string, over: Partial<ScannedRepo> = {}): ScannedRepo => ({
  path,
  name: path.split(/[\\/]/).pop()!,
  remoteUrl: null,
  branch: "main",
  provider: "",
  ...over,
});
const project = (over: Partial<DiscoveryProject> = {}): DiscoveryProject => ({ _id: "p1", name: "Api", slug: "api", ...over });

describe("isNoiseRepoPath", () => {
  it.each([
    ["inside ~/.codex", "/home/me/.codex/plugins/x", true],
    ["the ~/.codex folder itself", "/home/me/.codex", false],
    ["the folder itself with a trailing slash", "/home/me/.codex/", false],
    ["inside node_modules", "/home/me/dev/app/node_modules/lib", true],
    ["inside Library, any case", "/Users/me/library/x", true],
    ["inside .Trash", "/Users/me/.Trash/old", true],
    ["inside .druvo-superagent", "/home/me/.druvo-superagent/hermes", true],
    ["a Windows path inside .cargo", "C:\\Users\\me\\.cargo\\registry\\x", true],
    ["an ordinary clone", "/home/me/dev/api", false],
    ["a dot folder not on the list", "/home/me/.config/x", false],
  ])("%s", (_t, path, noise) => expect(isNoiseRepoPath(path)).toBe(noise));
});

describe("matchProjectsToFolders", () => {
  it.each([
    ["a known path", project({ localPath: "/home/me/dev/shop/" }), [repo("/home/me/dev/shop")], "localPath", "/home/me/dev/shop"],
    [
      "a git remote in another form",
      project({ slug: "x", repoUrl: "git@github.com:acme/shop.git" }),
      [repo("/a/other", { remoteUrl: "https://github.com/acme/shop" })],
      "remote",
      "/a/other",
    ],
    ["the slug", project({ slug: "api" }), [repo("/home/me/dev/api")], "slug", "/home/me/dev/api"],
    ["My_Repo ↔ my-repo through the folder-name rule", project({ slug: "my-repo", name: "Repo" }), [repo("/dev/My_Repo")], "name", "/dev/My_Repo"],
    ["a Windows path's folder name", project({ slug: "api" }), [repo("C:\\Users\\me\\dev\\api")], "slug", "C:\\Users\\me\\dev\\api"],
    ["the project's name as a folder", project({ slug: "x", name: "Shop" }), [repo("/dev/shop")], "name", "/dev/shop"],
    ["the remote's repository name", project({ slug: "x", name: "Y", repoUrl: "https://git.example/acme/shop.git" }), [repo("/dev/shop")], "name", "/dev/shop"],
  ])("matches by %s", (_t, p, scanned, how, path) => {
    const { matches, matchedPaths } = matchProjectsToFolders([p], scanned, ME);
    expect(matches).toEqual([expect.objectContaining({ projectId: "p1", how, path, alreadyLinked: false })]);
    expect([...matchedPaths]).toEqual([path]);
  });

  it("the rules are tried in order: a known path beats a remote beats a name", () => {
    const scanned = [repo("/dev/api"), repo("/b/remote", { remoteUrl: "https://github.com/a/api.git" }), repo("/c/known")];
    const p = project({ repoUrl: "https://github.com/a/api", devicePaths: [{ clientId: "other", localPath: "/c/known" }] });
    expect(matchProjectsToFolders([p], scanned, ME).matches[0]).toMatchObject({ how: "localPath", path: "/c/known" });
    expect(matchProjectsToFolders([project({ repoUrl: "https://github.com/a/api" })], scanned, ME).matches[0]).toMatchObject({ how: "remote" });
  });

  it("another computer's path counts as linked and is not offered for import; not-yet-linked matches come first", () => {
    const projects = [
      project({ _id: "a", name: "Alpha", slug: "alpha", devicePaths: [{ clientId: "other", localPath: "/shared/alpha" }] }),
      project({ _id: "b", name: "Beta", slug: "beta" }),
    ];
    const scanned = [repo("/shared/alpha"), repo("/dev/beta"), repo("/dev/gamma")];
    const { matches, matchedPaths } = matchProjectsToFolders(projects, scanned, ME);
    expect(matches.map((m) => [m.projectName, m.alreadyLinked])).toEqual([
      ["Beta", false],
      ["Alpha", true],
    ]);
    expect(importCandidates(projects, scanned, matchedPaths).map((r) => r.path)).toEqual(["/dev/gamma"]);
  });

  it("a known path of any project is no import candidate, nor is noise; candidates sort by name", () => {
    const projects = [project({ slug: "zzz", name: "Z", localPath: "/dev/known/" })];
    const scanned = [repo("/dev/known"), repo("/dev/b"), repo("/dev/a"), repo("/home/me/.codex/c")];
    expect(importCandidates(projects, scanned, new Set()).map((r) => r.path)).toEqual(["/dev/a", "/dev/b"]);
  });
});

describe("isLinkedOnDevice", () => {
  it.each([
    ["an entry of this computer", project({ devicePaths: [{ clientId: ` ${ME} `, localPath: "/a" }] }), "/z", true],
    ["the page's flag", project({ hasPathOnDevice: true }), "/z", true],
    ["the same path on another computer", project({ devicePaths: [{ clientId: "other", localPath: "/z/" }] }), "/z", true],
    ["registered here, no entries", project({ localPath: "/a", sourceDeviceId: ME }), "/z", true],
    ["nothing of this computer", project({ devicePaths: [{ clientId: "other", localPath: "/a" }] }), "/z", false],
    ["an entry of '.'", project({ devicePaths: [{ clientId: ME, localPath: "." }] }), "/z", false],
  ])("%s", (_t, p, path, linked) => expect(isLinkedOnDevice(p, ME, path)).toBe(linked));
});

describe("suggestImportFolders", () => {
  it.each([
    ["four parts", "/a/b/c/d", null, 12],
    ["five parts", "/a/b/c/d/e", null, 8],
    ["six parts", "/a/b/c/d/e/f", null, 3],
    ["seven parts", "/a/b/c/d/e/f/g", null, -7],
    ["a remote adds 4", "/a/b/c/d", "git@x:y.git", 16],
    ["a 'projects' part adds 3", "/a/Projects/c/d", null, 15],
    ["a 'packages' part takes 2", "/a/packages/c/d", null, 10],
    ["both count once", "/dev/src/packages/apps", null, 13],
    ["Windows separators: five parts and dev", "C:\\Users\\me\\dev\\api", null, 11],
  ])("%s", (_t, path, remoteUrl, score) => expect(importScore({ path, remoteUrl })).toBe(score));

  it("drops scores of 0 or less, best first, ties in the candidates' order, at most 40", () => {
    const equal = Array.from({ length: 50 }, (_, i) => repo(`/a/b/c/r${String(i).padStart(2, "0")}`));
    expect(suggestImportFolders(equal)).toEqual(equal.slice(0, 40).map((r) => r.path));
    const mixed = [repo("/a/b/c/d/e/f/g"), repo("/a/b/c/d/e"), repo("/a/b/c/d", { remoteUrl: "u" })];
    expect(suggestImportFolders(mixed)).toEqual(["/a/b/c/d", "/a/b/c/d/e"]);
  });
});

describe("names", () => {
  it.each([
    ["My Repo (beta)", "my-repo-beta"],
    ["---", "project"],
    ["", "project"],
    ["snake_case-ok", "snake_case-ok"],
    ["x".repeat(60), "x".repeat(48)],
  ])("slugifyFolderName(%j)", (name, slug) => expect(slugifyFolderName(name)).toBe(slug));

  it.each([
    ["the slug", { slug: "Api", name: "X" }, "api"],
    ["the name without a slug", { slug: "", name: "My Shop" }, "my-shop"],
    ["the remote's repository name", { slug: "api", name: "X", repoUrl: "git@github.com:a/Shop-Web.git" }, "shop-web"],
  ])("projectRepoKey: %s", (_t, p, key) => expect(projectRepoKey(p)).toBe(key));

  it.each([
    [
      "by remote",
      { slug: "x", name: "X", repoUrl: "https://github.com/a/shop.git" },
      [repo("/one"), repo("/two", { remoteUrl: "git@github.com:a/shop.git" })],
      "/two",
    ],
    ["by name", { slug: "my-shop", name: "X" }, [repo("/dev/My Shop")], "/dev/My Shop"],
    ["by the remote's ending", { slug: "shop", name: "X" }, [repo("/dev/other", { remoteUrl: "git@host:team/shop.git" })], "/dev/other"],
    ["none", { slug: "shop", name: "X" }, [repo("/dev/other")], null],
  ])("findProjectFolderInScan %s", (_t, p, scanned, path) => expect(findProjectFolderInScan(p, scanned)).toBe(path));

  it.each([
    ["github", "GitHub"],
    ["gitlab", "GitLab"],
    ["bitbucket", "Bitbucket"],
    ["other", "other"],
    [null, "local"],
  ])("provider %s", (provider, label) => expect(providerLabel(provider)).toBe(label));

  it("an 81-character label is left out by the dialog and cut to 80 by auto-link; the fallback by both", () => {
    const long = "L".repeat(81);
    expect(dialogLabel(long)).toBeUndefined();
    expect(autoLinkLabel(long)).toBe("L".repeat(80));
    expect(dialogLabel("this Mac")).toBeUndefined();
    expect(autoLinkLabel("this Mac")).toBeUndefined();
    expect(dialogLabel("L".repeat(80))).toBe("L".repeat(80));
  });

  it("an imported folder becomes an 'other' project named after it", () => {
    expect(importItem(repo("/dev/My Tool", { remoteUrl: "git@github.com:a/t.git", provider: "github", branch: null }))).toEqual({
      name: "My Tool",
      slug: "my-tool",
      localPath: "/dev/My Tool",
      repoUrl: "git@github.com:a/t.git",
      defaultBranch: "main",
      description: "Imported · GitHub",
      projectType: "other",
    });
    expect(importItem(repo("/dev/x")).description).toBe("Imported from Discover on this Mac");
    expect("repoUrl" in importItem(repo("/dev/x"))).toBe(false);
  });

  it.each([
    ["/Users/a/dev/api", "/Users/a/dev"],
    ["/Users/a/dev/api/", "/Users/a/dev"],
    ["/api", null],
    ["relative/api", null],
  ])("parent folder of %s", (path, parent) => expect(parentFolder(path)).toBe(parent));
});

describe("dialog texts", () => {
  it.each([
    ["ok 2 fail 1", { ok: 2, skipped: 0, fail: 1, created: 0, updated: 0, importSkipped: 0 }, "linked 2 · 1 link failed"],
    [
      "every part",
      { ok: 1, skipped: 2, fail: 3, created: 4, updated: 5, importSkipped: 6 },
      "linked 1 · 2 already on this Mac · imported 4 new · updated 5 · skipped 6 · 3 link failed",
    ],
    ["nothing", { ok: 0, skipped: 0, fail: 0, created: 0, updated: 0, importSkipped: 0 }, ""],
  ])("summary %s", (_t, counts, text) => expect(saveSummary(counts)).toBe(text));

  it.each([
    ["links and imports", 2, 1, "link", false, "Link 2 · Import 1 as project"],
    ["several imports", 0, 3, "import", false, "Import 3 as projects"],
    ["nothing on import", 0, 0, "import", false, "Select folders to add"],
    ["nothing on link", 0, 0, "link", false, "Select items"],
    ["saving", 2, 0, "link", true, "Working…"],
  ] as const)("primary button: %s", (_t, l, i, tab, saving, text) => expect(primaryButtonLabel(l, i, tab, saving)).toBe(text));
});
