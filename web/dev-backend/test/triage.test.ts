// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

describe("triage", () => {
  it("answers the seeded settings and statistics in a fixed order; a recompute stamps the time and re-pushes", async () => {
    const c = client();
    await signIn(c);
    const config = await nextValue<{ lastComputedAt: number } | null>(c, "triage:getConfig", {}, (v) => v !== null);
    expect(config).toMatchObject({ enabled: true, bias: 0.5, overrides: [{ taskType: "code_review", model: "claude-opus-4-8", locked: true }] });
    const rows = await nextValue<Array<{ taskType: string; model: string }>>(c, "triage:getRecommendations", {}, (v) => v.length > 0);
    expect(rows.map((r) => `${r.taskType}/${r.model}`)).toEqual([
      "bugfix/claude-sonnet-5",
      "bugfix/gpt-5.6-terra",
      "code_review/claude-opus-4-8",
      "docs/gpt-5.6-luna",
      "feature/claude-opus-4-8",
      "log_review/MiniMax-Text-01",
    ]);
    const before = config!.lastComputedAt;
    await c.action(a("actions/computeTriageStats:triggerRecompute"), {});
    expect(await nextValue<{ lastComputedAt: number }>(c, "triage:getConfig", {}, (v) => v.lastComputedAt > before)).toBeTruthy();
  });

  it("another organisation sees no settings and no statistics", async () => {
    const c = client();
    await signIn(c, addOtherOrganization(t.dev));
    expect(await nextValue(c, "triage:getConfig", {}, () => true)).toBeNull();
    expect(await nextValue(c, "triage:getRecommendations", {}, () => true)).toEqual([]);
  });
});
