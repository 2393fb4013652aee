import { describe, expect, it, vi } from "vitest";
import type { CliDetectResult, LocalExecutorHealth } from "../../../frame/desktop";
import { makeBackendDetector, type DetectionSources } from "./detectBackends";

const tool = (installed: boolean) => ({ installed, version: installed ? "1.0" : null });
const tools = (installed: Partial<Record<keyof CliDetectResult, boolean>>): CliDetectResult =>
  Object.fromEntries(
    (["claude", "codex", "opencode", "gemini", "grok", "kimi", "superagent"] as const).map((k) => [k, tool(installed[k] ?? false)]),
  ) as unknown as CliDetectResult;

interface Options {
  desktop: boolean;
  cliDetect?: () => Promise<unknown>;
  health?: () => Promise<LocalExecutorHealth | null>;
  standIn?: boolean;
}

function sources(options: Options) {
  const invoke = vi.fn((_command: string, _args: Record<string, unknown>) => (options.cliDetect ?? (() => Promise.reject("Command cli_detect not found")))());
  const check = vi.fn(options.health ?? (() => Promise.resolve(null)));
  const s: DetectionSources = {
    bridge: async () => ({ isDesktop: () => options.desktop, cliDetect: () => invoke("cli_detect", {}) as never }),
    executorHealth: async () => ({ checkLocalExecutor: check, isStandInHealth: () => options.standIn === true }),
  };
  return { s, invoke, check };
}

const health = (backends: string[]): LocalExecutorHealth => ({ status: "ok", clientId: "desktop-1", version: "2.2", backends });

describe("detectBackendsCached", () => {
  it.each([
    ["nothing installed in the desktop", { desktop: true, cliDetect: async () => tools({}) }, ["api"]],
    [
      "installed tools in fixed order, then api",
      { desktop: true, cliDetect: async () => tools({ superagent: true, claude: true, kimi: true }) },
      ["cli", "kimi", "superagent", "api"],
    ],
    ["a failing cli_detect falls through to the executor's list, empty included", { desktop: true, health: async () => health([]) }, []],
    ["an unreadable cli_detect answer falls through", { desktop: true, cliDetect: async () => null, health: async () => health(["cli"]) }, ["cli"]],
    ["outside the desktop, the executor's list", { desktop: false, health: async () => health(["cli", "codex"]) }, ["cli", "codex"]],
  ] as Array<[string, Options, string[]]>)("%s", async (_title, options, expected) => {
    const { s } = sources(options);
    const detect = makeBackendDetector(s);
    expect(await detect()).toEqual(expected);
  });

  it("keeps a list for the page load: a second call asks nothing", async () => {
    const { s, check } = sources({ desktop: false, health: async () => health([]) });
    const detect = makeBackendDetector(s);
    expect(await detect()).toEqual([]);
    expect(await detect()).toEqual([]);
    expect(check).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["no executor", false],
    ["the remote page's stand-in reply", true],
  ])("%s answers null, uncached, so the next call asks again", async (_title, standIn) => {
    const { s, check } = sources({ desktop: false, standIn, health: async () => (standIn ? health(["cli", "opencode", "gemini"]) : null) });
    const detect = makeBackendDetector(s);
    expect(await detect()).toBeNull();
    expect(await detect()).toBeNull();
    expect(check).toHaveBeenCalledTimes(2);
  });

  it("two quick calls share one cli_detect", async () => {
    let answer: (r: CliDetectResult) => void = () => undefined;
    const { s, invoke } = sources({ desktop: true, cliDetect: () => new Promise((r) => (answer = r)) });
    const detect = makeBackendDetector(s);
    const first = detect();
    const second = detect();
    await vi.waitFor(() => expect(invoke).toHaveBeenCalledTimes(1));
    answer(tools({ codex: true }));
    expect(await Promise.all([first, second])).toEqual([
      ["codex", "api"],
      ["codex", "api"],
    ]);
    expect(invoke).toHaveBeenCalledTimes(1);
  });
});
