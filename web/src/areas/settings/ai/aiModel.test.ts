import { describe, expect, it } from "vitest";
import { escalationChoices, maxTurnsFrom, overrideChoices, ruleChoices, successRate } from "./aiModel";
import { retryEscalationPresets } from "./catalog";

describe("successRate", () => {
  it.each([
    [0.8, "80%", "good"],
    [0.5, "50%", "warn"],
    [0.49, "49%", "bad"],
    [0.996, "100%", "good"],
  ])("%f → %s", (rate, text, tone) => {
    expect(successRate(rate)).toEqual({ text, tone });
  });
});

describe("maxTurnsFrom", () => {
  it.each([
    ["empty", "", 40],
    ["zero", "0", 40],
    ["not a number", "abc", 40],
    ["a whole number", "55", 55],
    ["outside 10 to 100 is kept", "150", 150],
    ["a decimal reads as its whole part", "12.7", 12],
  ])("%s", (_title, typed, expected) => {
    expect(maxTurnsFrom(typed)).toBe(expected);
  });
});

describe("model choices", () => {
  it("a stored level model outside the options is offered first under its id", () => {
    expect(escalationChoices("claude-opus-4-7")[0]).toEqual({ value: "claude-opus-4-7", label: "claude-opus-4-7" });
    expect(escalationChoices("claude-sonnet-5")[0]!.value).toBe("claude-fable-5");
  });

  it("the presets' ladders keep their stored model, which the choice then offers", () => {
    expect(retryEscalationPresets.aggressive.levels.map((l) => [l.model, l.maxTurns, l.enabled])).toEqual(
      [50, 60, 70, 80, 80].map((t) => ["claude-opus-4-7", t, true]),
    );
    expect(retryEscalationPresets.conservative.levels.map((l) => l.enabled)).toEqual([true, true, true, false, false]);
  });

  it("an override's model shared by two options shows the first", () => {
    const { options, chosen } = overrideChoices("claude-opus-4-8");
    expect(options[chosen]).toEqual({ provider: "claude-max", model: "claude-opus-4-8", label: "Claude Opus 4.8" });
  });

  it("a rule chooses by provider and model; a pair outside the list is offered first", () => {
    const api = ruleChoices({ taskType: "docs", provider: "claude-api", model: "claude-opus-4-8", enabled: true });
    expect(api.options[api.chosen]!.label).toBe("Claude Opus 4.8 (API)");
    const odd = ruleChoices({ taskType: "docs", provider: "gemini-cli", model: "g-1", enabled: true });
    expect(odd).toMatchObject({ chosen: 0, options: expect.arrayContaining([{ provider: "gemini-cli", model: "g-1", label: "g-1 (gemini-cli)" }]) });
  });
});
