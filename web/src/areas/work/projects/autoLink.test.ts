import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Project } from "../../../frame/backend";

const desktop = vi.hoisted(() => ({
  verifyGitPath: vi.fn(async (_path: string): Promise<string | null> => null),
  gitScanRepos: vi.fn(async (_roots?: string[], _max?: number) => [] as Array<Record<string, unknown>>),
  findLocalRepo: vi.fn(async (_slug: string, _url?: string) => ({ found: false, path: null as string | null })),
}));
vi.mock("../../../frame/desktop", async (importActual) => ({ ...(await importActual<object>()), ...desktop }));

const { autoLinkProjects, autoLinkToast } = await import("./autoLink");

const ME = "desktop-me";
const project = (over: Partial<Project>): Project => ({ _id: "p", name: "P", slug: "p", ...over });

beforeEach(() => {
  desktop.verifyGitPath.mockReset().mockResolvedValue(null);
  desktop.gitScanRepos.mockReset().mockResolvedValue([]);
  desktop.findLocalRepo.mockReset().mockResolvedValue({ found: false, path: null });
});

describe("autoLinkProjects", () => {
  it("stores a known path that still holds a repository, skips projects already linked here, sends the label cut to 80", async () => {
    desktop.verifyGitPath.mockImplementation(async (p) => (p === "/home/me/dev/api" ? p : null));
    const setDevicePath = vi.fn(async (_args: Record<string, unknown>) => null);
    const n = await autoLinkProjects({
      projects: [project({ _id: "a", localPath: "/home/me/dev/api" }), project({ _id: "b", devicePaths: [{ clientId: ME, localPath: "/x" }] })],
      deviceId: ME,
      deviceLabel: "L".repeat(81),
      setDevicePath,
      cancelled: () => false,
    });
    expect(n).toBe(1);
    expect(setDevicePath.mock.calls).toEqual([[{ id: "a", deviceClientId: ME, localPath: "/home/me/dev/api", deviceLabel: "L".repeat(80) }]]);
    expect(desktop.gitScanRepos).not.toHaveBeenCalled();
  });

  it("another computer's path absent here makes its parent a scan root; the scan, then the shell's lookup, find the folders", async () => {
    desktop.gitScanRepos.mockResolvedValue([{ path: "/home/me/dev/api", name: "api", remoteUrl: null, branch: "main", provider: null }]);
    desktop.findLocalRepo.mockImplementation(async (slug) => (slug === "web" ? { found: true, path: "/home/me/src/web" } : { found: false, path: null }));
    const setDevicePath = vi.fn(async (_args: Record<string, unknown>) => null);
    const n = await autoLinkProjects({
      projects: [
        project({ _id: "a", name: "Api", slug: "api", devicePaths: [{ clientId: "other", localPath: "/Users/a/dev/api" }] }),
        project({ _id: "w", name: "Web", slug: "web", repoUrl: "https://github.com/x/web.git" }),
        project({ _id: "z", name: "Zed", slug: "zed" }),
      ],
      deviceId: ME,
      deviceLabel: "this Mac",
      setDevicePath,
      cancelled: () => false,
    });
    expect(desktop.gitScanRepos.mock.calls).toEqual([[["/Users/a/dev"], 180]]);
    expect(desktop.findLocalRepo.mock.calls).toEqual([
      ["web", "https://github.com/x/web.git"],
      ["zed", undefined],
    ]);
    expect(setDevicePath.mock.calls.map((c) => c[0])).toEqual([
      { id: "a", deviceClientId: ME, localPath: "/home/me/dev/api" },
      { id: "w", deviceClientId: ME, localPath: "/home/me/src/web" },
    ]);
    expect(n).toBe(2);
  });

  it("a failed store is logged and the run goes on", async () => {
    desktop.verifyGitPath.mockImplementation(async (p) => p);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const setDevicePath = vi.fn().mockRejectedValueOnce(new Error("offline")).mockResolvedValue(null);
    const n = await autoLinkProjects({
      projects: [project({ _id: "a", localPath: "/a/x" }), project({ _id: "b", localPath: "/b/y" })],
      deviceId: ME,
      deviceLabel: "Mine",
      setDevicePath,
      cancelled: () => false,
    });
    expect(n).toBe(1);
    expect(warn).toHaveBeenCalledWith("[auto-link] setDevicePath", "P", expect.any(Error));
    warn.mockRestore();
  });

  it("a cancelled run stops before its next project", async () => {
    let cancelled = false;
    desktop.verifyGitPath.mockImplementation(async (p) => p);
    const setDevicePath = vi.fn(async () => {
      cancelled = true;
      return null;
    });
    await autoLinkProjects({
      projects: [project({ _id: "a", localPath: "/a" }), project({ _id: "b", localPath: "/b" })],
      deviceId: ME,
      deviceLabel: "Mine",
      setDevicePath,
      cancelled: () => cancelled,
    });
    expect(setDevicePath).toHaveBeenCalledTimes(1);
  });

  it.each([
    [1, "Auto-found 1 local folder on this Mac"],
    [3, "Auto-found 3 local folders on this Mac"],
  ])("toast for %i", (n, text) => expect(autoLinkToast(n)).toBe(text));
});
