// @vitest-environment node
import { describe, expect, it } from "vitest";
import { m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = Record<string, unknown> & { _id: string };

describe("agent panel and run functions", () => {
  it("getByTask answers the newest `limit` entries oldest first; getByAgent filters by agent", async () => {
    const c = client();
    await signIn(c);
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const plan = tasks.find((x) => x.title === "Track usage for billing")!;
    const all = await nextValue<Row[]>(c, "agentLogs:getByTask", { taskId: plan._id, limit: 120 }, (v) => v.length > 0);
    const times = all.map((l) => l.timestamp as number);
    expect(times).toEqual([...times].sort((a, b) => a - b));
    const last2 = await nextValue<Row[]>(c, "agentLogs:getByTask", { taskId: plan._id, limit: 2 }, () => true);
    expect(last2.map((l) => l._id)).toEqual(all.slice(-2).map((l) => l._id));
    const rhea = await nextValue<Row[]>(c, "agentLogs:getByAgent", { agentId: "rhea", limit: 200 }, () => true);
    expect(rhea.length).toBeGreaterThan(0);
    expect(rhea.every((l) => l.agentId === "rhea")).toBe(true);
  });

  it("listPending honours agentId; approve re-pushes the list and a decided approval refuses a second decision", async () => {
    const c = client();
    await signIn(c);
    const kavis = await nextValue<Row[]>(c, "approvals:listPending", { agentId: "kavi" }, (v) => v.length > 0);
    expect(kavis.every((a) => a.agentId === "kavi")).toBe(true);
    const target = kavis[0]!;
    const gone = nextValue<Row[]>(c, "approvals:listPending", { agentId: "kavi" }, (v) => !v.some((a) => a._id === target._id));
    await c.mutation(m("approvals:approve"), { id: target._id, approvedBy: "human" });
    await gone;
    await expect(c.mutation(m("approvals:reject"), { id: target._id, rejectedBy: "human", reason: "Rejected by user" })).rejects.toThrow(/already decided/);
  });

  it("respond with an edited plan stores it as the plan; listByTask pushes the decision", async () => {
    const c = client();
    await signIn(c);
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const plan = tasks.find((x) => x.title === "Track usage for billing")!;
    const list = await nextValue<Row[]>(c, "approvals:listByTask", { taskId: plan._id }, (v) => v.length > 0);
    const pending = list.find((a) => a.status === "pending")!;
    const decided = nextValue<Row[]>(c, "approvals:listByTask", { taskId: plan._id }, (v) => v.find((a) => a._id === pending._id)?.status === "approved");
    await c.mutation(m("approvals:respond"), { id: pending._id, status: "approved", responseNote: "1. Only this" });
    expect((await decided).find((a) => a._id === pending._id)).toMatchObject({ content: "1. Only this", responseNote: "1. Only this" });
  });

  it("updateStatus, assign, update and clearPendingQuestion change what the lists push", async () => {
    const c = client();
    await signIn(c);
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const question = tasks.find((x) => x.title === "Choose the export format")!;
    const device = tasks.find((x) => x.title === "Rebuild the Windows installer")!;
    expect(device.targetDeviceId).toBe("mia-desktop");
    await c.mutation(m("agents:updateStatus"), { agentId: "kavi", status: "offline" });
    await c.mutation(m("tasks:assign"), { id: question._id, assignedTo: "sol", assignedBy: "human" });
    await c.mutation(m("tasks:update"), { id: device._id, targetDeviceId: "any" });
    await c.mutation(m("messages:send"), { taskId: question._id, fromAgentId: "human", content: "CSV" });
    await c.mutation(m("tasks:clearPendingQuestion"), { taskId: question._id });
    const after = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.find((x) => x._id === device._id)?.targetDeviceId === "any");
    const q = after.find((x) => x._id === question._id)!;
    expect([q.assignedTo, q.hasPendingQuestion, q.pendingQuestion]).toEqual(["sol", false, undefined]);
    const agents = await nextValue<Row[]>(c, "agents:list", {}, () => true);
    expect(agents.find((a) => a.agentId === "kavi")?.status).toBe("offline");
  });

  it.each([
    ["an unknown status", "agents:updateStatus", { agentId: "kavi", status: "asleep" }, /Validator: v.union/],
    ["an unknown agent", "agents:updateStatus", { agentId: "nobody", status: "online" }, /Agent nobody not found/],
    ["a blank message", "messages:send", { taskId: "PLAN", fromAgentId: "human", content: "  " }, /needs content/],
    ["a bad task id", "tasks:clearPendingQuestion", { taskId: "nope" }, /v.id\("tasks"\)/],
  ])("refuses %s", async (_title, fn, args, error) => {
    const c = client();
    await signIn(c);
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const withTask = Object.fromEntries(Object.entries(args).map(([k, v]) => [k, v === "PLAN" ? tasks[0]!._id : v]));
    await expect(c.mutation(m(fn), withTask)).rejects.toThrow(error);
  });

  it("another organisation sees none of it and cannot touch it", async () => {
    const own = client();
    await signIn(own);
    const tasks = await nextValue<Row[]>(own, "tasks:list", {}, (v) => v.length > 0);
    const plan = tasks.find((x) => x.title === "Track usage for billing")!;
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Row[]>(other, "agentLogs:getByTask", { taskId: plan._id }, () => true)).toEqual([]);
    expect(await nextValue<Row[]>(other, "approvals:listPending", {}, () => true)).toEqual([]);
    await expect(other.mutation(m("tasks:update"), { id: plan._id, targetDeviceId: "any" })).rejects.toThrow(/not found/);
    await expect(other.mutation(m("agents:updateStatus"), { agentId: "kavi", status: "offline" })).rejects.toThrow(/not found/);
  });
});
