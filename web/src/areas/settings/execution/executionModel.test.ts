import { describe, expect, it } from "vitest";
import { filledMinutes, minutesToSave, usageFigures } from "./cloudModel";
import { defaultsToSend, deviceStatus, isThisComputer, shownDefaults } from "./computersModel";
import {
  fillExecutionForm,
  initialExecutionForm,
  maxTurnsBounds,
  notDetected,
  pollBounds,
  raceSwitch,
  splitList,
  toggleInList,
  tokenMaxSwitch,
  typedWholeNumber,
  valueOnLeave,
} from "./executionForm";
import { lastPingSeconds, modeKeyOf, platformOf, runCommand } from "./guideModel";
import { pipelineFrom, routingArgs, routingModeOf, routingRecipes, shownModel, simpleChoice, withPhaseBackend } from "./routingModel";

describe("number fields", () => {
  it.each([
    ["poll 0 takes the default", 0, pollBounds, 5000],
    ["poll 999 rises to the low bound", 999, pollBounds, 1000],
    ["poll 300001 falls to the high bound", 300001, pollBounds, 300000],
    ["poll within the bounds stays", 7000, pollBounds, 7000],
    ["max turns 0 takes the default", 0, maxTurnsBounds, 50],
    ["max turns 501 falls to 500", 501, maxTurnsBounds, 500],
  ])("%s", (_title, value, bounds, sent) => {
    expect(valueOnLeave(value, bounds)).toBe(sent);
  });

  it.each([
    ["an emptied field", "", null],
    ["letters only", "abc", null],
    ["a whole number", "1200", 1200],
    ["a decimal keeps its whole part", "12.7", 12],
  ])("typing %s", (_title, text, kept) => {
    expect(typedWholeNumber(text)).toBe(kept);
  });
});

describe("filling the form from the record", () => {
  it.each([
    ["a stored stall window of 0", 0, 1],
    ["a stored stall window of 90", 90, 60],
    ["no stored stall window", undefined, 5],
  ])("%s", (_title, stored, shown) => {
    expect(fillExecutionForm(initialExecutionForm(), { adaptiveSwitchStallMinutes: stored }).adaptiveSwitchStallMinutes).toBe(shown);
  });

  it("keeps the pool when the record's list is missing or empty, takes a record's race list as it is", () => {
    const current = { ...initialExecutionForm(), tokenMaxBackends: ["kimi"] };
    expect(fillExecutionForm(current, {}).tokenMaxBackends).toEqual(["kimi"]);
    expect(fillExecutionForm(current, { tokenMaxBackends: [] }).tokenMaxBackends).toEqual(["kimi"]);
    expect(fillExecutionForm(current, { parallelEngines: [] }).parallelEngines).toEqual([]);
  });

  it("joins the trusted lists and reads agent teams as off when absent", () => {
    const form = fillExecutionForm(initialExecutionForm(), { autoModeTrustedRepos: ["a/b", "c/d"] });
    expect(form.trustedRepos).toBe("a/b, c/d");
    expect(form.useAgentTeams).toBe(false);
    expect(initialExecutionForm().useAgentTeams).toBe(true);
  });
});

it.each([
  ["blanks, an empty piece and a trailing comma", " a/b , ,c/d,", ["a/b", "c/d"]],
  ["an empty field", "", []],
])("a trusted list with %s", (_title, text, sent) => {
  expect(splitList(text)).toEqual(sent);
});

describe("the race and Token Max exclude each other in one call", () => {
  it("race on while Token Max is on", () => {
    const change = raceSwitch({ ...initialExecutionForm(), tokenMaxEnabled: true }, true);
    expect(change.args).toEqual({ parallelEnginesEnabled: true, tokenMaxEnabled: false });
    expect(change.success).toBe("Parallel engines enabled — Token Max disabled (mutually exclusive)");
    expect(change.rollback).toEqual({ parallelEnginesEnabled: false, tokenMaxEnabled: true });
  });

  it("Token Max on with an empty pool and the race on", () => {
    const change = tokenMaxSwitch({ ...initialExecutionForm(), parallelEnginesEnabled: true, tokenMaxBackends: [] }, true);
    expect(change.args).toEqual({ tokenMaxEnabled: true, tokenMaxBackends: ["cli", "codex", "gemini"], parallelEnginesEnabled: false });
    expect(change.success).toBe("Token Max enabled with default pool (Claude Code · Codex · Gemini) — Parallel Multi-Engine disabled (mutually exclusive)");
    expect(change.rollback).toEqual({ tokenMaxEnabled: false, tokenMaxBackends: [], parallelEnginesEnabled: true });
  });

  it("Token Max off sends one field", () => {
    expect(tokenMaxSwitch({ ...initialExecutionForm(), tokenMaxEnabled: true }, false)).toMatchObject({
      args: { tokenMaxEnabled: false },
      success: "Token Max disabled!",
    });
  });

  it.each([
    ["adding an engine to the race", ["cli"], "codex", true, "race", ["cli", "codex"], "Codex added to Parallel race (2 engines)"],
    ["removing down to one engine", ["cli", "codex"], "codex", false, "race", ["cli"], "Codex removed from Parallel race (1 engine)"],
    ["adding to the pool", [], "superagent", true, "pool", ["superagent"], "Duvoviride added to Token Max pool (1 backend)"],
  ] as const)("%s", (_title, list, id, on, kind, next, success) => {
    expect(toggleInList(list, id, on, kind)).toEqual({ list: next, success });
  });

  it.each([
    ["an unknown detection dims nothing", null, "kimi", false],
    ["a known list lacking the backend", ["cli"], "kimi", true],
    ["a known list with it", ["kimi"], "kimi", false],
  ])("%s", (_title, detected, id, dimmed) => {
    expect(notDetected(detected, id)).toBe(dimmed);
  });
});

describe("task routing", () => {
  const fresh = fillExecutionForm(initialExecutionForm(), {}).routing;
  const recipeNamed = (label: string) => routingRecipes.find((r) => r.label === label)!.routing;

  it.each([
    ["a fresh organisation", fresh, "simple"],
    ["Kimi K3 plan → Kimi K3 implement", recipeNamed("Kimi K3 plan → Kimi K3 implement"), "simple"],
    ["Sol plan → Auto implement", recipeNamed("Sol plan → Auto implement"), "simple"],
    ["a verify phase", recipeNamed("Sol → Sonnet → Sol verify"), "pipeline"],
    ["plan and implement differ", { ...fresh, implementBackend: "grok" }, "pipeline"],
    ["an empty verify backend", { ...fresh, verifyBackend: "" }, "simple"],
  ])("%s is %s", (_title, routing, mode) => {
    expect(routingModeOf(routing)).toBe(mode);
  });

  it("a fresh organisation shows Codex / GPT-5.6 Sol", () => {
    expect(simpleChoice(fresh)).toEqual({ backend: "codex", model: "gpt-5.6-sol" });
  });

  it("a stored model the backend lacks shows the first and stays stored", () => {
    const routing = { ...fresh, planBackend: "claude-code", planModel: "claude-opus-4-7" };
    expect(shownModel("claude-code", routing.planModel)).toBe("claude-fable-5");
    expect(routingArgs(routing).defaultPlanModel).toBe("claude-opus-4-7");
  });

  it.each([
    ["fresh", fresh],
    ["pipeline proposal", pipelineFrom(fresh)],
    ["a recipe", recipeNamed("Opus → Grok → Sol")],
    ["a phase change", withPhaseBackend(fresh, "implement", "kimi")],
  ])("the execution backend mirrors the implement backend (%s)", (_title, routing) => {
    const args = routingArgs(routing);
    expect(Object.keys(args)).toHaveLength(8);
    expect(args.defaultExecutionBackend).toBe(args.defaultImplementBackend);
  });

  it("the Pipeline button proposes a routing classed Pipeline", () => {
    for (const r of [fresh, recipeNamed("Kimi K3 plan → Kimi K3 implement")]) expect(routingModeOf(pipelineFrom(r))).toBe("pipeline");
  });

  it("a phase change after a skill-pack recipe sends the orchestration standard", () => {
    const pack = recipeNamed("Fable plans → Codex builds (explore/write-spec skills)");
    expect(pack.orchestration).toBe("plan-fable-build-codex");
    expect(withPhaseBackend(pack, "verify", "codex")).toMatchObject({ verifyModel: "gpt-5.6-sol", orchestration: "standard" });
  });
});

describe("computers", () => {
  it.each([
    ["busy but not connected", { status: "busy", connected: false }, "Offline"],
    ["paused flag", { status: "free", connected: true, paused: true }, "Paused"],
    ["busy flag", { connected: true, busy: true }, "Busy"],
    ["connected and idle", { status: "free", connected: true }, "Free"],
  ])("%s reads %s", (_title, device, text) => {
    expect(deviceStatus(device)).toBe(text);
  });

  it.each([
    ["empty defaults", { implementBackend: "", implementModel: "", planBackend: "" }, {}],
    [
      "untouched stored codex / k3",
      shownDefaults({ implementBackend: "codex", implementModel: "k3" }, undefined),
      { implementBackend: "codex", implementModel: "k3" },
    ],
    ["the model as typed", { implementBackend: "", implementModel: " k3 ", planBackend: "kimi" }, { implementModel: " k3 ", planBackend: "kimi" }],
  ])("saving %s", (_title, shown, sent) => {
    expect(defaultsToSend(shown)).toEqual(sent);
  });

  it("marks no row without a known client id", () => {
    expect(isThisComputer(null, { clientId: "a" })).toBe(false);
    expect(isThisComputer("a", { clientId: "a" })).toBe(true);
  });
});

describe("the executor guide", () => {
  it.each([
    ["a Mac", "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", "mac-arm64"],
    ["Windows", "Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "windows"],
    ["Linux", "Mozilla/5.0 (X11; Linux x86_64)", "linux"],
    ["an unknown agent", "Mozilla/5.0 (compatible)", "mac-arm64"],
  ])("%s", (_title, ua, platform) => {
    expect(platformOf(ua)).toBe(platform);
  });

  it.each([
    ["1.6 s", 1600, 2],
    ["1.4 s", 1400, 1],
  ])("a last ping %s ago reads %i", (_title, ago, seconds) => {
    expect(lastPingSeconds(10_000 - ago, 10_000)).toBe(seconds);
  });

  it.each([
    ["a secret", "s3cr3t", "EXECUTOR_SECRET=s3cr3t npm run executor"],
    ["no secret", "", "npm run executor"],
    ["no record", undefined, "npm run executor"],
  ])("the run command with %s", (_title, secret, command) => {
    expect(runCommand(secret)).toBe(command);
  });

  it.each([
    ["a known mode", "local_executor", "local_executor"],
    ["an unknown mode", "cloud", "none"],
    ["none given", undefined, "none"],
  ])("the banner row of %s", (_title, mode, key) => {
    expect(modeKeyOf(mode)).toBe(key);
  });
});

describe("cloud sections", () => {
  it.each([
    ["an empty time-out", "", 30, 240, 30],
    ["a zero time-out", "0", 30, 240, 30],
    ["300 minutes", "300", 30, 240, 240],
    ["a fraction", "2.5", 30, 240, 2.5],
    ["the fallback's 0", "0", 15, 60, 15],
    ["the fallback's 90", "90", 15, 60, 60],
  ])("%s saves", (_title, text, fallback, high, sent) => {
    expect(minutesToSave(text, fallback, high)).toBe(sent);
  });

  it.each([
    ["a stored value", "12", 45, "45"],
    ["no value, empty text", "", undefined, "30"],
    ["no value, typed text kept", "12", undefined, "12"],
  ])("filling with %s", (_title, current, stored, text) => {
    expect(filledMinutes(current, stored, 30)).toBe(text);
  });

  it("formats the usage figures", () => {
    expect(usageFigures({ taskCount: 1234, tokensIn: 1_234_567, tokensOut: 1_499, totalCostUSD: 3 }, "en-US")).toBe(
      "1,234 tasks · 1.2M tokens (in) · 1K tokens (out) · 0 sandbox minutes · $3.00 estimated bill",
    );
  });
});
