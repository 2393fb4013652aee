import { describe, expect, it } from "vitest";
import type { ExecutionBackendStatus } from "../../../frame/backend";
import { checklistFacts, projectCountLine } from "./checklistModel";

const health = (h: ExecutionBackendStatus) => h;

describe("checklistFacts", () => {
  it("no mode, no key, executor offline: not ready, step 2 required with an amber badge", () => {
    const f = checklistFacts(health({ activeMode: "none", hasCloudApi: false, executorAlive: false }), null, []);
    expect(f).toMatchObject({
      ready: false,
      cloudBadge: "none",
      localBadge: "none",
      executorBadge: { text: "Executor offline", tone: "warn" },
      claudeBadge: null,
    });
    expect(f.steps.map((s) => [s.done, s.optional])).toEqual([
      [false, false],
      [false, false],
      [false, true],
      [false, true],
    ]);
    expect(f.modeLine).toBe("Add a cloud API key (Step 1) or start the local executor (Step 2) — either one unlocks agents.");
  });

  it("with a cloud key, step 2 is done and optional, the offline badge grey", () => {
    const f = checklistFacts(health({ activeMode: "cloud_api", hasCloudApi: true, executorAlive: false }), null, undefined);
    expect(f.steps[1]).toEqual({ done: true, optional: true });
    expect(f).toMatchObject({ ready: true, cloudBadge: "good", executorBadge: { text: "Executor offline", tone: "none" } });
  });

  it.each([
    ["no claude entry counts as signed in", {}, { text: "Claude CLI logged in", tone: "good" }],
    ["claude false is logged out", { claude: false }, { text: "Claude CLI logged out", tone: "warn" }],
  ])("with the executor connected, %s", (_title, cliAuthStatus, badge) => {
    const f = checklistFacts(health({ activeMode: "local_executor", executorAlive: true, cliAuthStatus }), null, []);
    expect(f.claudeBadge).toEqual(badge);
    expect(f).toMatchObject({ localBadge: "good", executorBadge: { text: "Executor connected", tone: "good" } });
  });

  it("a missing record reads as mode none; the AI configuration gives provider and model", () => {
    const f = checklistFacts(undefined, { provider: "openai", defaultModel: "gpt-5.6-sol" }, [{}, {}]);
    expect(f).toMatchObject({ mode: "none", ready: false, provider: "openai", model: "gpt-5.6-sol", projectCount: 2 });
    expect(f.steps[2]!.done).toBe(true);
    expect(f.steps[3]!.done).toBe(false);
  });
});

describe("projectCountLine", () => {
  it.each([
    [0, ""],
    [1, "1 project connected."],
    [2, "2 projects connected."],
  ])("%i", (count, line) => {
    expect(projectCountLine(count)).toBe(line);
  });
});
