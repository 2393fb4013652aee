import { describe, expect, it } from "vitest";
import type { DeepIntegrationConfig } from "../../../frame/backend";
import { slugOf, customToolkits } from "../composio/composioModel";
import { circuitTripped, deepCategoryLabel, usageLine } from "./deepModel";

const config = (over: Partial<DeepIntegrationConfig> = {}): DeepIntegrationConfig => ({
  _id: "c",
  integrationId: "x",
  enabled: true,
  hasCredential: true,
  callCount: 7,
  disabledTools: [],
  ...over,
});

describe("deep integrations", () => {
  it.each([
    ["no disabled verb, no last use", config(), "7 calls"],
    ["one disabled verb", config({ disabledTools: ["a"], lastUsedAt: 5 }), "7 calls · last used T5 · 1 tool disabled"],
    ["two disabled verbs", config({ disabledTools: ["a", "b"] }), "7 calls · 2 tools disabled"],
  ])("usage: %s", (_title, c, line) => {
    expect(usageLine(c, (ms) => `T${ms}`)).toBe(line);
  });

  it.each([
    ["past", 900, false],
    ["future", 1100, true],
    ["none", undefined, false],
  ])("the circuit badge, tripped until the %s", (_title, until, shown) => {
    expect(circuitTripped(config({ circuitTrippedUntil: until }), 1000)).toBe(shown);
  });

  it.each([
    ["crm", "CRM"],
    ["analytics", "analytics"],
  ])("category %s", (category, label) => {
    expect(deepCategoryLabel(category)).toBe(label);
  });
});

describe("Composio slugs", () => {
  it.each([
    ["  Post Hog ", "post_hog"],
    ["GMAIL", "gmail"],
    ["   ", ""],
  ])("%j → %j", (typed, slug) => {
    expect(slugOf(typed)).toBe(slug);
  });

  it("custom toolkits are the enabled slugs that are not quick picks, in order", () => {
    expect(customToolkits(["post_hog", "gmail", "ahrefs"])).toEqual(["post_hog", "ahrefs"]);
  });
});
