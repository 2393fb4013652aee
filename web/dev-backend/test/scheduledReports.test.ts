// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend, failure } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

interface Report {
  _id: string;
  name: string;
  schedule: string;
  deliveryChannel: string;
  enabled: boolean;
  lastRunStatus?: string;
  lastResult?: string;
  lastRunError?: string;
  lastRunAt?: number;
}
const fields = { name: "Daily Support Stats", prompt: "Summarize today's tickets.", schedule: "daily:18:00", deliveryChannel: "slack" };

async function signedIn() {
  const c = client();
  await signIn(c);
  const seeded = await nextValue<Report[]>(c, "scheduledReports:list", {}, (v) => v.length > 0);
  return { c, seeded, byName: (name: string) => seeded.find((r) => r.name === name)! };
}

describe("scheduledReports", () => {
  it("seeds a report on each channel: one with a result, one failed, one paused; never the stand-in's own fields", async () => {
    const { seeded } = await signedIn();
    expect(seeded.map((r) => [r.deliveryChannel, r.enabled, r.lastRunStatus ?? null])).toEqual([
      ["slack", true, "success"],
      ["telegram", true, "error"],
      ["email", false, null],
    ]);
    expect(JSON.stringify(seeded)).not.toContain("standInFailure");
  });

  it("create, update, toggle and remove re-push the list", async () => {
    const { c } = await signedIn();
    const id = (await c.mutation(m("scheduledReports:create"), fields)) as string;
    expect((await nextValue<Report[]>(c, "scheduledReports:list", {}, (v) => v.length === 4))[3]).toMatchObject({ _id: id, ...fields, enabled: true });
    await c.mutation(m("scheduledReports:update"), { id, ...fields, schedule: "weekly:friday:15:00", deliveryChannel: "telegram" });
    await nextValue<Report[]>(c, "scheduledReports:list", {}, (v) => v[3]?.schedule === "weekly:friday:15:00" && v[3].deliveryChannel === "telegram");
    await c.mutation(m("scheduledReports:toggle"), { id });
    await nextValue<Report[]>(c, "scheduledReports:list", {}, (v) => v[3]?.enabled === false);
    await c.mutation(m("scheduledReports:remove"), { id });
    await nextValue<Report[]>(c, "scheduledReports:list", {}, (v) => v.length === 3);
  });

  it.each([
    ["a schedule of another form", { ...fields, schedule: "monthly:1" }, 'Invalid schedule "monthly:1"'],
    ["an unknown channel", { ...fields, deliveryChannel: "fax" }, "Path: .deliveryChannel"],
    ["a blank name", { ...fields, name: "  " }, "needs a name and a prompt"],
  ])("create refuses %s", async (_title, args, words) => {
    const { c } = await signedIn();
    expect(await failure(c.mutation(m("scheduledReports:create"), args))).toContain(words);
  });

  it("Run now writes a result, or for the failing report its error, and fails with it", async () => {
    const { c, byName } = await signedIn();
    const paused = byName("Hourly Queue Watch");
    await c.action(a("actions/runScheduledReports:runReportNow"), { reportId: paused._id });
    const ran = (await nextValue<Report[]>(c, "scheduledReports:list", {}, (v) => v[2]?.lastRunStatus === "success"))[2]!;
    expect(ran.lastResult).toContain("How many support tickets");
    expect(typeof ran.lastRunAt).toBe("number");
    expect(ran).not.toHaveProperty("lastRunError");

    const failing = byName("Ops Incident Recap");
    expect(await failure(c.action(a("actions/runScheduledReports:runReportNow"), { reportId: failing._id }))).toContain("Telegram chat not found");
  });

  it("another organisation sees none of them and cannot change one", async () => {
    const { seeded } = await signedIn();
    const email = addOtherOrganization(t.dev);
    const other = client();
    await signIn(other, email);
    expect(await nextValue<Report[]>(other, "scheduledReports:list", {}, () => true)).toEqual([]);
    expect(await failure(other.mutation(m("scheduledReports:toggle"), { id: seeded[0]!._id }))).toContain("not found");
    expect(await failure(other.action(a("actions/runScheduledReports:runReportNow"), { reportId: seeded[0]!._id }))).toContain("not found");
  });
});
