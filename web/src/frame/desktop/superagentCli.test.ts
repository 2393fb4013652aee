import { afterEach, describe, expect, it, vi } from "vitest";
import {
  cronStatusOf,
  gatewayStatusOf,
  parseConfigShow,
  parseCronList,
  parseSkillsList,
  superagentCli,
  SUPERAGENT_NEEDS_DESKTOP,
  updateCheckOf,
} from "./superagentCli";

type Shell = { __DRUVO_INTERNALS__?: { invoke: ReturnType<typeof vi.fn> } };

function recordedShell(answer: unknown = { exit_code: 0, stdout: "", stderr: "" }) {
  const invoke = vi.fn(async () => answer);
  (window as unknown as Shell).__DRUVO_INTERNALS__ = { invoke };
  return invoke;
}

afterEach(() => {
  delete (window as unknown as Shell).__DRUVO_INTERNALS__;
});

describe("superagentCli over the desktop command", () => {
  it("sends opts null without options, an empty env_overrides map with options but no overrides", async () => {
    const invoke = recordedShell();
    await superagentCli.exec(["skills", "inspect", "deploy"]);
    await superagentCli.exec(["skills", "inspect", "deploy"], { timeoutMs: 15_000 });
    await superagentCli.exec(["x"], { timeoutMs: 5, envOverrides: { HERMES_HOME: "/h" } });
    expect(invoke.mock.calls).toEqual([
      ["superagent_exec", { args: ["skills", "inspect", "deploy"], opts: null }],
      ["superagent_exec", { args: ["skills", "inspect", "deploy"], opts: { timeout_ms: 15_000, env_overrides: {} } }],
      ["superagent_exec", { args: ["x"], opts: { timeout_ms: 5, env_overrides: { HERMES_HOME: "/h" } } }],
    ]);
  });

  it.each([
    ["sessionsStats", ["sessions", "stats"], 10_000],
    ["skillsList", ["skills", "list"], 15_000],
    ["cronList", ["cron", "list"], 10_000],
    ["cronStatus", ["cron", "status"], 10_000],
    ["configShow", ["config", "show"], 10_000],
    ["configPath", ["config", "path"], 5_000],
    ["gatewayStatus", ["gateway", "status"], 10_000],
    ["updateCheck", ["update", "--check"], 20_000],
  ] as const)("%s runs %j with a %i ms time-out", async (op, args, timeout) => {
    const invoke = recordedShell();
    await superagentCli[op]();
    expect(invoke).toHaveBeenCalledWith("superagent_exec", { args, opts: { timeout_ms: timeout, env_overrides: {} } });
  });

  it("answers an empty list or null on a non-zero exit, and passes a rejection's text on", async () => {
    recordedShell({ exit_code: 2, stdout: "deploy  Ship it\n", stderr: "boom" });
    expect(await superagentCli.skillsList()).toEqual([]);
    expect(await superagentCli.cronList()).toEqual([]);
    expect(await superagentCli.configShow()).toEqual([]);
    expect(await superagentCli.configPath()).toBeNull();
    recordedShell({ exit_code: 0, stdout: "  \n", stderr: "" });
    expect(await superagentCli.configPath()).toBeNull();

    const invoke = recordedShell();
    invoke.mockRejectedValueOnce("Duvoviride is not supported on Windows yet");
    await expect(superagentCli.cronStatus()).rejects.toBe("Duvoviride is not supported on Windows yet");
    invoke.mockRejectedValueOnce("Duvoviride storage info is not supported on Windows yet");
    await expect(superagentCli.storageInfo()).rejects.toBe("Duvoviride storage info is not supported on Windows yet");
    expect(invoke).toHaveBeenLastCalledWith("superagent_storage_info", {});
  });

  it("rejects with a fixed error outside the desktop shell", async () => {
    await expect(superagentCli.exec(["x"])).rejects.toThrow(SUPERAGENT_NEEDS_DESKTOP);
    await expect(superagentCli.storageInfo()).rejects.toThrow(SUPERAGENT_NEEDS_DESKTOP);
  });
});

describe("readers of the runtime's output", () => {
  it.each([
    ["inactive", "scheduler: inactive", false],
    ["not  running", "cron is not  running", false],
    ["stopped", "Scheduler ACTIVE? no, stopped", false],
    ["running", "cron scheduler running (pid 42)", true],
    ["started", "Started", true],
    ["nothing", "unknown", false],
  ])("cronStatus %s", (_t, output, running) => {
    expect(cronStatusOf(output).running).toBe(running);
  });

  it.each([
    [
      "exit 1 with both versions",
      { exit_code: 1, stdout: "current: v0.9.1\nlatest: v0.10.0\n", stderr: "" },
      { upToDate: false, currentVersion: "0.9.1", latestVersion: "0.10.0" },
    ],
    ["exit 0", { exit_code: 0, stdout: "Current = 1.2.3-rc1 (latest)", stderr: "" }, { upToDate: true, currentVersion: "1.2.3-rc1", latestVersion: null }],
    [
      "no exit code, error output only",
      { exit_code: null, stdout: "", stderr: "timed out" },
      { upToDate: null, currentVersion: null, latestVersion: null, raw: "timed out" },
    ],
  ])("updateCheck: %s", (_t, result, expected) => {
    expect(updateCheckOf(result)).toMatchObject(expected);
  });

  it("reads skills: markers, names, descriptions and sources; drops headers, rules and empty-list lines", () => {
    const output = [
      "NAME   DESCRIPTION",
      "────────────",
      "# local",
      "deploy-app - Ships the app (local) [enabled]",
      "lint.fix: Fixes lint [OFF]",
      "research | Reads the web ✗",
      "plain-skill   no marker here",
      "No skills installed yet",
      "(0 skills)",
    ].join("\n");
    expect(parseSkillsList(output).map(({ raw: _raw, ...s }) => s)).toEqual([
      { name: "deploy-app", description: "Ships the app (local)", enabled: true, source: "local" },
      { name: "lint.fix", description: "Fixes lint", enabled: false, source: null },
      { name: "research", description: "Reads the web ✗", enabled: false, source: null },
      { name: "plain-skill", description: "no marker here", enabled: true, source: null },
    ]);
  });

  it("reads cron jobs: id, schedule, status and times; drops headers and empty-list lines", () => {
    const output = [
      "ID  SCHEDULE  PROMPT",
      "No cron jobs configured",
      "job42abc-7f  0 9 * * 1-5  paused (was active) Morning digest next: 2026-03-02 09:00 last: 0",
      "abc  every day at noon",
      "(0 jobs)",
    ].join("\n");
    const [first, second, ...rest] = parseCronList(output);
    expect(rest).toEqual([]);
    expect(first).toMatchObject({ id: "job42abc-7f", schedule: "0 9 * * 1-5", status: "paused", nextRun: Date.parse("2026-03-02T09:00"), lastRun: null });
    expect(second).toMatchObject({ id: "abc  every day at noon", schedule: "?", status: "unknown", nextRun: null });
  });

  it("reads config lines of key and value, and nothing else", () => {
    expect(parseConfigShow("# Hermes\nmodel: claude-sonnet-5\nmemory.max_items = 200\ntools[0]:web\nnot a pair\n")).toEqual([
      { key: "model", value: "claude-sonnet-5" },
      { key: "memory.max_items", value: "200" },
      { key: "tools[0]", value: "web" },
    ]);
  });

  it.each([
    ["slack: running", ["slack"]],
    ["slackbot running", []],
    ["Telegram connected\ndiscord: stopped\nX ok", ["telegram", "x"]],
    ["running\nsignal", []],
  ])("gatewayStatus %j", (output, platforms) => {
    expect(gatewayStatusOf(output).activePlatforms).toEqual(platforms);
  });
});
