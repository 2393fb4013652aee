// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Campaign = { _id: string; name: string; status: string };
type Action = { _id: string; kind: string; status: string; findings?: unknown[] };
type Account = { accountId: string; karma?: number; accountAgeDays?: number; status: string };
const message = async (p: Promise<unknown>) => ((await p.catch((e: unknown) => e)) as Error).message;
const payload = {
  name: "Launch",
  objective: "Reach founders",
  platforms: ["reddit"],
  targets: ["r/SaaS"],
  accountIds: [],
  guardrails: { budgetUsd: 50, requireApproval: true },
};

describe("growth campaigns", () => {
  it("seeds every status, and creates a draft only after the terms are acknowledged", async () => {
    const c = client();
    await signIn(c);
    const seeded = await nextValue<Campaign[]>(c, "growthCampaigns:listCampaigns", {}, (v) => v.length > 0);
    expect(seeded.map((s) => s.status).sort()).toEqual(["active", "draft", "paused", "stopped"]);
    expect(await message(c.mutation(m("growthCampaigns:createCampaign"), payload))).toContain("Acknowledge the platforms' terms");
    await c.mutation(m("growthCampaigns:acknowledgeGrowthTos"), {});
    await nextValue<{ acknowledged: boolean }>(c, "growthCampaigns:getGrowthTos", {}, (v) => v.acknowledged);
    await c.mutation(m("growthCampaigns:createCampaign"), payload);
    const made = await nextValue<Campaign[]>(c, "growthCampaigns:listCampaigns", {}, (v) => v.some((x) => x.name === "Launch"));
    expect(made.find((x) => x.name === "Launch")!.status).toBe("draft");
  });

  it("finishes queued research with findings a moment later, and takes an approval once", async () => {
    const c = client();
    await signIn(c);
    const [first] = await nextValue<Campaign[]>(c, "growthCampaigns:listCampaigns", {}, (v) => v.length > 0);
    await c.mutation(m("growthCampaigns:queueResearch"), { campaignId: first!._id });
    const queued = await nextValue<Action[]>(c, "growthCampaigns:listActions", { campaignId: first!._id, limit: 40 }, (v) => v[0]?.status === "queued");
    expect(queued[0]!.kind).toBe("research");
    const done = await nextValue<Action[]>(c, "growthCampaigns:listActions", { campaignId: first!._id, limit: 40 }, (v) => v[0]?.status === "done");
    expect(done[0]!.findings).toHaveLength(2);

    const waiting = done.find((a) => a.status === "awaiting_approval")!;
    await c.mutation(m("growthCampaigns:decideAction"), { actionId: waiting._id, approve: true });
    expect(await message(c.mutation(m("growthCampaigns:decideAction"), { actionId: waiting._id, approve: true }))).toContain("not waiting for approval");
    const limited = await nextValue<Action[]>(c, "growthCampaigns:listActions", { campaignId: first!._id, limit: 2 }, () => true);
    expect(limited).toHaveLength(2);
  });

  it("keeps the kill switch and records warm-up fields, leaving out what is not sent", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("growthGuardrails:setKillSwitch"), { on: true });
    await nextValue<{ on: boolean }>(c, "growthGuardrails:getKillSwitch", {}, (v) => v.on);
    const [flagged] = await nextValue<Account[]>(c, "growthGuardrails:listAccountHealth", {}, (v) => v.length > 0);
    await c.mutation(m("growthGuardrails:setAccountWarmup"), { accountId: flagged!.accountId, accountAgeDays: 40 });
    await c.mutation(m("growthGuardrails:clearAccountFlag"), { accountId: flagged!.accountId });
    const after = await nextValue<Account[]>(c, "growthGuardrails:listAccountHealth", {}, (v) => v[0]?.status === "healthy");
    expect(after[0]).toMatchObject({ karma: 120, accountAgeDays: 40 });
    expect(await message(c.mutation(m("growthGuardrails:setAccountWarmup"), { accountId: flagged!.accountId, karma: -1 }))).toContain(
      "karma must be a whole number",
    );
  });

  it("shows another organisation nothing", async () => {
    const c = client();
    await signIn(c);
    const [first] = await nextValue<Campaign[]>(c, "growthCampaigns:listCampaigns", {}, (v) => v.length > 0);
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Campaign[]>(other, "growthCampaigns:listCampaigns", {}, () => true)).toEqual([]);
    expect(await message(other.mutation(m("growthCampaigns:removeCampaign"), { id: first!._id }))).toContain("not found in growthCampaigns");
  });
});
