// @vitest-environment node
import { describe, expect, it } from "vitest";
import { nextRunOf } from "../src/functions/automations";
import { m, useDevBackend, failure } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = {
  _id: string;
  name: string;
  enabled: boolean;
  runCount?: number;
  lastRunAt?: number;
  nextRunAt?: number;
  lastRunStatus?: string;
  trigger: { type: string };
  action?: { type: string };
};

describe("automations", () => {
  it("keeps the usage page's seed and seeds every trigger kind, a non-preset schedule and a failed run", async () => {
    const c = client();
    await signIn(c);
    const rows = await nextValue<Row[]>(c, "automations:list", {}, (v) => v.length > 0);
    expect(rows.slice(0, 4).map((r) => r.name)).toEqual(["Nightly dependency audit", "Weekly digest", "Triage new issues", "Deploy hook"]);
    expect(new Set(rows.map((r) => r.trigger.type))).toEqual(new Set(["schedule", "event", "webhook"]));
    expect(rows.some((r) => r.lastRunStatus === "error")).toBe(true);
  });

  it("creates, updates, switches, runs and removes, every change pushed", async () => {
    const c = client();
    await signIn(c);
    const args = { name: "Standup", enabled: true, trigger: { type: "schedule", schedule: "hourly" }, action: { type: "create_task", taskTitle: "Sum up" } };
    await c.mutation(m("automations:create"), args);
    const created = (await nextValue<Row[]>(c, "automations:list", {}, (v) => v.some((r) => r.name === "Standup"))).find((r) => r.name === "Standup")!;
    expect(created).toMatchObject({ ...args, runCount: 0 });

    await c.mutation(m("automations:update"), { id: created._id, ...args, name: "Standup 2", trigger: { type: "webhook" } });
    await c.mutation(m("automations:toggle"), { id: created._id, enabled: false });
    const before = Date.now();
    await c.mutation(m("automations:runNow"), { id: created._id });
    const ran = (await nextValue<Row[]>(c, "automations:list", {}, (v) => v.some((r) => r.runCount === 1 && r.name === "Standup 2"))).find(
      (r) => r._id === created._id,
    )!;
    expect(ran).toMatchObject({ enabled: false, trigger: { type: "webhook" }, lastRunStatus: "success" });
    expect(ran.lastRunAt).toBeGreaterThanOrEqual(before);
    expect(ran.nextRunAt).toBeUndefined();

    await c.mutation(m("automations:remove"), { id: created._id });
    await nextValue<Row[]>(c, "automations:list", {}, (v) => !v.some((r) => r._id === created._id));
  });

  it("gives a scheduled run its next time", async () => {
    const c = client();
    await signIn(c);
    const rows = await nextValue<Row[]>(c, "automations:list", {}, (v) => v.length > 0);
    const standup = rows.find((r) => r.name === "Daily standup summary")!;
    await c.mutation(m("automations:runNow"), { id: standup._id });
    const after = (await nextValue<Row[]>(c, "automations:list", {}, (v) => v.some((r) => r._id === standup._id && r.runCount === 31))).find(
      (r) => r._id === standup._id,
    )!;
    expect(after.nextRunAt).toBe(nextRunOf("daily:09:00", after.lastRunAt!));
    expect(after.nextRunAt! - after.lastRunAt!).toBeLessThanOrEqual(24 * 3_600_000);
  });

  it.each([
    ["hourly", "hourly", Date.UTC(2026, 0, 5, 10, 30), Date.UTC(2026, 0, 5, 11, 0)],
    ["daily later today", "daily:17:00", Date.UTC(2026, 0, 5, 10, 0), Date.UTC(2026, 0, 5, 17, 0)],
    ["daily tomorrow", "daily:09:00", Date.UTC(2026, 0, 5, 10, 0), Date.UTC(2026, 0, 6, 9, 0)],
    ["weekly on the weekday", "weekly:friday:17:00", Date.UTC(2026, 0, 5, 10, 0), Date.UTC(2026, 0, 9, 17, 0)],
    ["a cron text is not read", "0 2 * * *", 0, undefined],
    ["an unknown weekday", "weekly:funday:09:00", 0, undefined],
  ])("next run: %s", (_t, schedule, from, want) => expect(nextRunOf(schedule, from)).toBe(want));

  it("refuses a blank name, an unknown trigger type and another organisation's automation", async () => {
    const c = client();
    await signIn(c);
    const base = { enabled: true, trigger: { type: "webhook" }, action: { type: "create_task" } };
    expect(await failure(c.mutation(m("automations:create"), { ...base, name: "  " }))).toContain("Name is required");
    expect(await failure(c.mutation(m("automations:create"), { ...base, name: "x", trigger: { type: "cron" } }))).toContain("Path: .trigger.type");
    const [row] = await nextValue<Row[]>(c, "automations:list", {}, (v) => v.length > 0);
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Row[]>(other, "automations:list", {}, () => true)).toEqual([]);
    expect(await failure(other.mutation(m("automations:runNow"), { id: row!._id }))).toContain(`Document ${row!._id} not found in automations`);
  });
});
