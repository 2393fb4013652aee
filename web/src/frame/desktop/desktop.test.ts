import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { normalizeRemoteUrl, repoUrlsMatch } from "./remoteUrl";
import { compareVersions, DownloadProgress, type DownloadEvent } from "./updates";
import { chooseBannerCli, bannerHeadline, confirmCliLogin, type CliName } from "./cliSignIn";
import { unknownCommandText } from "./nativeContract";

type ShellInvoke = (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;

/** Loads the desktop modules as a page inside the shell would (the IPC object present at load). */
async function loadInDesktop(invoke: ShellInvoke) {
  vi.resetModules();
  (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__ = { invoke };
  return import("./helpers");
}

afterEach(() => {
  delete (window as unknown as { __DRUVO_INTERNALS__?: unknown }).__DRUVO_INTERNALS__;
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("compareVersions", () => {
  it.each([
    ["1.10.0", "1.9.9", 1],
    ["v1.10.0", "1.9.9", 1],
    ["1.2", "1.2.0", 0],
    ["1.2.x", "1.2.1", -1],
    ["V0.7.73", "0.7.72", 1],
    ["0.7.72", "0.7.72", 0],
    ["2", "10", -1],
    ["1.2.3-beta", "1.2.3", 0],
  ])("%s vs %s → %i", (a, b, want) => {
    expect(compareVersions(a, b)).toBe(want);
  });
});

describe("DownloadProgress", () => {
  const run = (events: DownloadEvent[]) => {
    const p = new DownloadProgress();
    return events.map((e) => p.next(e));
  };
  it("reports whole percentages, capped at 100, and unknown for a zero total", () => {
    expect(
      run([
        { event: "Started", data: { contentLength: 1000 } },
        { event: "Progress", data: { chunkLength: 512 } },
        { event: "Progress", data: { chunkLength: 800 } },
        { event: "Finished" },
      ]),
    ).toEqual([0, 51, 100, 100]);
    expect(run([{ event: "Started", data: { contentLength: 0 } }, { event: "Progress", data: { chunkLength: 5 } }, { event: "Finished" }])).toEqual([
      null,
      null,
      100,
    ]);
    expect(run([{ event: "Started" }, { event: "Progress" }])).toEqual([null, null]);
  });
});

describe("remote URLs", () => {
  it.each([
    ["git@GitHub.com:Acme/MyRepo.git", "https://github.com/acme/myrepo/", true],
    ["ssh://git@github.com/acme/repo.git", "github.com/acme/repo", true],
    ["git://example.org/x/y", "http://example.org/x/y//", true],
    ["", "", false],
    ["", "github.com/a/b", false],
    ["https://github.com/owner/myrepo", "repo", true],
    ["https://github.com/a/one", "https://github.com/a/two", false],
  ])("%s ~ %s → %s", (a, b, want) => {
    expect(repoUrlsMatch(a, b)).toBe(want);
  });
  it("normalises in the documented order", () => {
    expect(normalizeRemoteUrl("  Git@Host.COM:Team/Proj.git  ")).toBe("host.com/team/proj");
    expect(normalizeRemoteUrl(undefined)).toBe("");
  });
});

describe("desktop helpers", () => {
  it("getDeviceIdentity trims, refuses 'desktop' without fallback, and falls back to config_get", async () => {
    const calls: string[] = [];
    let helpers = await loadInDesktop(async (cmd) => {
      calls.push(cmd);
      return { clientId: "desktop", deviceName: "  Box  " };
    });
    expect(await helpers.getDeviceIdentity()).toEqual({ clientId: null, deviceName: "Box" });
    expect(calls).toEqual(["get_device_identity"]);

    helpers = await loadInDesktop(async (cmd) => {
      if (cmd === "get_device_identity") throw "boom";
      return "  desktop-box-1f  ";
    });
    expect(await helpers.getDeviceIdentity()).toEqual({ clientId: "desktop-box-1f", deviceName: null });

    helpers = await loadInDesktop(async () => {
      throw "no";
    });
    expect(await helpers.getDeviceIdentity()).toEqual({ clientId: null, deviceName: null });
  });

  it("gitScanRepos drops empty roots, defaults to 150 and swallows failures", async () => {
    const seen: unknown[] = [];
    const helpers = await loadInDesktop(async (cmd, args) => {
      seen.push([cmd, args]);
      if (seen.length > 1) throw "scan failed";
      return [];
    });
    await helpers.gitScanRepos(["", "/src"]);
    expect(seen[0]).toEqual(["git_scan_repos", { extraRoots: ["/src"], maxRepos: 150 }]);
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(await helpers.gitScanRepos()).toEqual([]);
    expect(warn).toHaveBeenCalledWith("[gitScanRepos]", "scan failed");
  });

  it("commands reject with the command's text; unknown git helpers get the dispatcher's answer", async () => {
    const helpers = await loadInDesktop(async (cmd) => {
      throw unknownCommandText(cmd);
    });
    await expect(helpers.gitStashAndPull("/r")).rejects.toBe("Command git_stash_and_pull not found");
    expect(await helpers.verifyGitPath(".")).toBeNull();
    expect(await helpers.verifyGitPath("/r")).toBeNull();
  });

  it("outside the desktop: no commands, fixed answers, and only web links open", async () => {
    vi.resetModules();
    const helpers = await import("./helpers");
    expect(await helpers.getDeviceIdentity()).toEqual({ clientId: null, deviceName: null });
    expect(await helpers.gitScanRepos(["/x"])).toEqual([]);
    await expect(helpers.gitStatus("/x")).rejects.toThrow(/desktop/);
    const open = vi.spyOn(window, "open").mockImplementation(() => null);
    await helpers.openExternal("https://example.com/a");
    expect(open).toHaveBeenCalledWith("https://example.com/a", "_blank", "noopener,noreferrer");
    await expect(helpers.openExternal("javascript:alert(1)")).rejects.toThrow(/only http/);
    expect(open).toHaveBeenCalledTimes(1);
  });
});

describe("executor health", () => {
  beforeEach(() => vi.resetModules());

  it("aborts the health request after 2 s and reads as no executor", async () => {
    vi.useFakeTimers();
    const health = await import("./executorHealth");
    vi.spyOn(globalThis, "fetch").mockImplementation(
      (_url, init) =>
        new Promise((_resolve, reject) => {
          init?.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError")));
        }),
    );
    const seen: unknown[] = [];
    health.onExecutorChange((h) => seen.push(h));
    const pending = health.checkLocalExecutor();
    await vi.advanceTimersByTimeAsync(1_999);
    expect(seen).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(await pending).toBeNull();
    expect(seen).toEqual([null]);
  });

  it("keeps the parsed reply as the last result", async () => {
    const health = await import("./executorHealth");
    const body = { status: "ok", clientId: "desktop-a-1", version: "1.0.0", backends: ["cli"] };
    vi.spyOn(globalThis, "fetch").mockResolvedValue(new Response(JSON.stringify(body), { status: 200 }));
    expect(await health.checkLocalExecutor()).toEqual(body);
    expect(health.getLastHealth()).toEqual(body);
    expect(health.isStandInHealth(health.getLastHealth())).toBe(false);
  });
});

describe("CLI sign-in strip", () => {
  const base = { executorAlive: true, executorClientId: "desktop-box-1", parallelEngines: ["cli"], dismissed: new Set<CliName>() };
  it.each([
    [
      "codex false, claude missing, engines codex+cli",
      { ...base, cliAuthStatus: { codex: false }, parallelEngines: ["codex", "cli"] },
      { cli: "codex", more: 0 },
    ],
    ["unknown engines count as claude", { ...base, cliAuthStatus: { claude: false }, parallelEngines: ["weird"] }, { cli: "claude", more: 0 }],
    ["remote executor hides", { ...base, cliAuthStatus: { claude: false }, executorClientId: "fly-123" }, null],
    ["dead executor hides", { ...base, cliAuthStatus: { claude: false }, executorAlive: false }, null],
    ["absent status hides", { ...base, cliAuthStatus: undefined }, null],
    [
      "several wait",
      { ...base, cliAuthStatus: { claude: false, codex: false, gemini: false }, parallelEngines: ["gemini", "codex", "claude"] },
      { cli: "claude", more: 2 },
    ],
    [
      "dismissed moves on",
      { ...base, cliAuthStatus: { claude: false, gemini: false }, parallelEngines: ["cli", "gemini"], dismissed: new Set<CliName>(["claude"]) },
      { cli: "gemini", more: 0 },
    ],
  ])("%s", (_name, input, want) => {
    expect(chooseBannerCli(input)).toEqual(want);
  });
  it("names the executor unless it is a placeholder", () => {
    expect(bannerHeadline({ cli: "claude", more: 1 }, "desktop-box-1")).toBe("Claude Code needs login on desktop-box-1 (+1 more)");
    expect(bannerHeadline({ cli: "codex", more: 0 }, "Unknown")).toBe("Codex needs login");
  });

  it("confirms within 36 attempts 5 s apart and stops at the first network error", async () => {
    const sleeps: number[] = [];
    const sleep = async (ms: number) => void sleeps.push(ms);
    const fetchMock = vi.spyOn(globalThis, "fetch");
    fetchMock.mockImplementation(async () => new Response(JSON.stringify({ cliAuthStatus: { claude: false } })));
    expect(await confirmCliLogin("claude", sleep)).toBe(false);
    expect(fetchMock).toHaveBeenCalledTimes(36);
    expect(sleeps).toEqual(Array(35).fill(5_000));

    fetchMock.mockReset();
    let n = 0;
    fetchMock.mockImplementation(async () => new Response(JSON.stringify({ cliAuthStatus: { claude: ++n === 3 } })));
    expect(await confirmCliLogin("claude", sleep)).toBe(true);
    expect(fetchMock).toHaveBeenCalledTimes(3);

    fetchMock.mockReset();
    fetchMock.mockRejectedValue(new TypeError("Failed to fetch"));
    expect(await confirmCliLogin("codex", sleep)).toBe(false);
    expect(fetchMock).toHaveBeenCalledTimes(1);
  });
});
