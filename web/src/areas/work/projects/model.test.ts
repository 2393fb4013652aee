import { describe, expect, it } from "vitest";
import type { Project } from "../../../frame/backend";
import { slugifyFolderName } from "./discovery";
import {
  cloneTarget,
  conflictFolder,
  createArgs,
  chosenSource,
  deviceLabel,
  emptyCloneForm,
  emptyForm,
  gitStatusFromReply,
  importFallbackToast,
  localPathForDevice,
  otherMachines,
  repoHostLabel,
  repoWebUrl,
  resolveIdentity,
  retriesAsImport,
  scanAge,
  sentLabel,
  shortCommit,
  shownProjects,
  deriveProjects,
  typeBadge,
  updateArgs,
} from "./model";

const ME = "desktop-me";
const project = (over: Partial<Project> = {}): Project => ({ _id: "p1", name: "Api", slug: "api", ...over });

describe("localPathForDevice", () => {
  it.each([
    ["own entry", project({ devicePaths: [{ clientId: ME, localPath: "/dev/api" }] }), ME, "/dev/api"],
    ["own entry of '.' is no folder", project({ devicePaths: [{ clientId: ME, localPath: "." }] }), ME, ""],
    ["empty list, registered here", project({ devicePaths: [], localPath: "/old/api", sourceDeviceId: ` ${ME} ` }), ME, "/old/api"],
    ["missing list, registered here", project({ localPath: "/old/api", sourceDeviceId: ME }), ME, "/old/api"],
    [
      "another computer's entry hides the org-wide folder",
      project({ devicePaths: [{ clientId: "other", localPath: "/x" }], localPath: "/old/api", sourceDeviceId: ME }),
      ME,
      "",
    ],
    ["registered by another computer", project({ devicePaths: [], localPath: "/old/api", sourceDeviceId: "other" }), ME, ""],
    ["org-wide folder '.'", project({ devicePaths: [], localPath: ".", sourceDeviceId: ME }), ME, ""],
    ["no device id", project({ devicePaths: [{ clientId: ME, localPath: "/dev/api" }] }), null, ""],
  ])("%s", (_title, p, deviceId, expected) => {
    expect(localPathForDevice(p, deviceId)).toBe(expected);
  });

  it("'This Mac only' keeps the projects with a folder here, and none while unidentified", () => {
    const list = deriveProjects([project({ _id: "a", devicePaths: [{ clientId: ME, localPath: "/a" }] }), project({ _id: "b" })], ME);
    expect(shownProjects(list, true, ME).map((p) => p._id)).toEqual(["a"]);
    expect(shownProjects(list, false, ME).map((p) => p._id)).toEqual(["a", "b"]);
    expect(shownProjects(deriveProjects(list, null), true, null)).toEqual([]);
  });
});

describe("identity", () => {
  it.each([
    ["install id alone", "desktop-1", null, "desktop-1", false],
    ["executor fills in a missing install id", null, "desktop-abc", "desktop-abc", false],
    ["the druvo-desktop- form qualifies", null, "druvo-desktop-abc", "druvo-desktop-abc", false],
    ["'druvo-desktop' never qualifies", null, "druvo-desktop", null, false],
    ["'desktop' never qualifies", null, "desktop", null, false],
    ["another form never qualifies", null, "laptop-1", null, false],
    ["a differing qualifying id keeps the install id and warns", "desktop-1", "desktop-2", "desktop-1", true],
    ["a differing id that does not qualify is ignored", "desktop-1", "druvo-desktop", "desktop-1", false],
  ])("%s", (_title, install, executor, deviceId, warns) => {
    const r = resolveIdentity(install, executor);
    expect(r.deviceId).toBe(deviceId);
    expect(r.conflict !== undefined).toBe(warns);
  });

  it.each([
    ["the connected device's label", [{ clientId: ME, label: "Work laptop" }], ME, "Name", "Work laptop"],
    ["else the device name", [{ clientId: "x", label: "Other" }], ME, "Name", "Name"],
    ["else the fallback", undefined, null, null, "this Mac"],
  ])("device label: %s", (_t, devices, id, name, expected) => {
    expect(deviceLabel(devices, id, name)).toBe(expected);
  });

  it("the fallback label is never sent", () => {
    expect(sentLabel("this Mac")).toBeUndefined();
    expect(sentLabel("Work laptop")).toBe("Work laptop");
  });
});

describe("card texts", () => {
  it.each([
    ["git@host:a/b.git", "git@bitbucket.org:a/b.git", "https://bitbucket.org/a/b"],
    ["upper-case .GIT", "git@github.com:a/b.GIT", "https://github.com/a/b"],
    ["ssh://git@host/a/b", "ssh://git@gitlab.com/a/b.git", "https://gitlab.com/a/b"],
    ["https unchanged", "HTTPS://github.com/a/b.git", "HTTPS://github.com/a/b.git"],
    ["anything else unchanged", "javascript:alert(1)", "javascript:alert(1)"],
    ["empty", "", undefined],
    ["missing", undefined, undefined],
  ])("repoWebUrl %s", (_t, remote, expected) => {
    expect(repoWebUrl(remote)).toBe(expected);
  });

  it.each([
    ["https://bitbucket.org/a/b", "Bitbucket"],
    ["https://gitlab.com/a/b", "GitLab"],
    ["https://git.example.com/a/b", "GitHub"],
  ])("link text of %s", (url, label) => expect(repoHostLabel(url)).toBe(label));

  it("a 41-character commit shows 40 and '...', 40 stay whole", () => {
    expect(shortCommit("a".repeat(41))).toBe(`${"a".repeat(40)}...`);
    expect(shortCommit("a".repeat(40))).toBe("a".repeat(40));
  });

  it.each([
    ["59 s", 59_000, "just now"],
    ["60 s", 60_000, "1m ago"],
    ["59 min 59 s", 3_599_000, "59m ago"],
    ["1 h", 3_600_000, "1h ago"],
    ["23 h 59 min", 86_340_000, "23h ago"],
    ["1 d", 86_400_000, "1d ago"],
  ])("scan age %s", (_t, ago, text) => {
    expect(scanAge(1_000_000_000_000 - ago, 1_000_000_000_000)).toBe(text);
  });

  it.each([
    ["docs", "Docs"],
    ["infrastructure", "Infra"],
    ["fullstack", "Full Stack"],
    [undefined, "Other"],
    ["rocket", "Other"],
  ])("type badge of %s", (type, badge) => expect(typeBadge(type)).toBe(badge));

  it("other computers: count and one 'label: path' line each, the id standing in for a missing label", () => {
    const p = project({
      devicePaths: [
        { clientId: ME, localPath: "/a" },
        { clientId: "box", label: "Build box", localPath: "/srv/a" },
        { clientId: "x9", localPath: "/b" },
      ],
    });
    expect(otherMachines(p, ME)).toEqual({ text: "+2 other Macs", tooltip: "Build box: /srv/a\nx9: /b" });
    expect(otherMachines(project({ devicePaths: [{ clientId: "box", localPath: "/a" }] }), ME)?.text).toBe("+1 other Mac");
    expect(otherMachines(project({ devicePaths: [{ clientId: ME, localPath: "/a" }] }), ME)).toBeNull();
  });
});

describe("clone target", () => {
  it.each([
    ["slug under the parent", "C:\\src", { slug: "api", name: "Api" }, "C:\\src/api"],
    ["one trailing '/' removed", "/home/me/dev/", { slug: "api", name: "Api" }, "/home/me/dev/api"],
    ["name when there is no slug", "/dev", { slug: "", name: "My  Shop" }, "/dev/my-shop"],
    ["a slug with '..' stays under the parent", "/dev", { slug: "../x", name: "X" }, "/dev/x"],
    ["a slug that is '..'", "/dev", { slug: "..", name: "X" }, "/dev/project"],
    ["a slug with a backslash", "/dev", { slug: "a\\b", name: "X" }, "/dev/a-b"],
    ["an absolute slug", "/dev", { slug: "/etc/passwd", name: "X" }, "/dev/etc-passwd"],
  ])("%s", (_t, parent, p, target) => {
    expect(cloneTarget(parent, p, slugifyFolderName)).toBe(target);
  });
});

describe("what the form sends", () => {
  const form = { ...emptyForm(), name: "Api", slug: "api", localPath: "/dev/api", techStack: "node, , ts ,", description: "" };
  const source = chosenSource(form, emptyCloneForm(), "local");

  it("add drops empty tech-stack parts and empty optional fields; edit keeps empty parts", () => {
    const add = createArgs(form, source, { deviceClientId: ME });
    expect(add).toMatchObject({
      name: "Api",
      slug: "api",
      localPath: "/dev/api",
      projectType: "fullstack",
      defaultBranch: "main",
      techStack: ["node", "ts"],
      deviceClientId: ME,
    });
    expect(add.description).toBeUndefined();
    expect(updateArgs("p1", form, source, { deviceClientId: ME }).techStack).toEqual(["node", "", "ts", ""]);
  });

  it("edit sends the folder as the org-wide path only without a device id", () => {
    expect(updateArgs("p1", form, source, { deviceClientId: ME }).localPath).toBeUndefined();
    expect(updateArgs("p1", form, source, {}).localPath).toBe("/dev/api");
  });

  it("the clone tab takes its URL, target and (non-empty) branch", () => {
    const clone = { repoUrl: "https://x/r.git", targetPath: "/t", branch: "" };
    expect(chosenSource(form, clone, "clone")).toEqual({ folder: "/t", remote: "https://x/r.git", branch: "main" });
    expect(chosenSource(form, { ...clone, branch: "dev" }, "clone").branch).toBe("dev");
  });
});

describe("the Add Project fallback", () => {
  it.each([
    ["a known slug", 'Project with slug "api" already exists', true],
    ["an older back end", "Could not find public function for 'projects:create'", true],
    ["a validation error", "ArgumentValidationError: extra field", true],
    ["anything else", "Not authenticated", false],
  ])("%s", (_t, text, retries) => expect(retriesAsImport(text)).toBe(retries));

  it.each([
    ["created", { created: 1, updated: 0 }, "Project created for this Mac"],
    ["updated", { created: 0, updated: 1 }, "Linked existing org project to this Mac’s path"],
    ["neither", { created: 0, updated: 0 }, "Project already linked on this Mac"],
    ["no answer", null, "Project already linked on this Mac"],
  ])("answer %s", (_t, result, toast) => expect(importFallbackToast(result)).toBe(toast));
});

describe("git status and conflicts", () => {
  it("the reading is written with isGitRepo true and without remote fields or a null commit", () => {
    const reply = {
      branch: "main",
      isDirty: true,
      ahead: 1,
      behind: 0,
      lastCommit: null as unknown as string,
      hasConflicts: false,
      conflictFiles: [],
      modifiedFiles: ["a"],
      stagedFiles: [],
      untrackedFiles: [],
    };
    expect(gitStatusFromReply(reply, 42)).toEqual({
      isGitRepo: true,
      branch: "main",
      isDirty: true,
      ahead: 1,
      behind: 0,
      lastScanned: 42,
      hasConflicts: false,
      conflictFiles: [],
    });
  });

  it.each([
    ["a file at the top", "README.md", "/repo"],
    ["a nested file", "src/app/main.ts", "/repo/src/app"],
    ["an absolute path", "/etc/passwd", null],
    ["a drive path", "C:\\x.txt", null],
    ["a '..' segment", "src/../../secret", null],
  ])("Open for %s", (_t, file, folder) => expect(conflictFolder("/repo/", file)).toBe(folder));
});
