// @vitest-environment node
import { describe, expect, it } from "vitest";
import { SEEDED_ROOM_TITLE } from "../src/seed/workrooms";
import { m, q, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

// The functions behind the workrooms page and its live document, through the
// real client.

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = Record<string, unknown> & { _id: string };

async function room(email?: string) {
  const c = client();
  await signIn(c, email);
  const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.length > 0);
  const found = tasks.find((x) => x.title === SEEDED_ROOM_TITLE)!;
  return { c, taskId: found._id, tasks };
}

describe("workroom drafts", () => {
  it("accepts a save only on the stored version and answers the next one", async () => {
    const { c, taskId } = await room();
    expect(await c.query(q("workrooms:getDraft"), { taskId })).toMatchObject({ version: 3, updatedByName: "Adam Admin" });
    expect(await c.mutation(m("workrooms:upsertDraft"), { taskId, content: "mine", expectedVersion: 3 })).toEqual({ version: 4 });
    await expect(c.mutation(m("workrooms:upsertDraft"), { taskId, content: "stale", expectedVersion: 3 })).rejects.toThrow(
      "Draft conflict: version 4 was saved by Olivia Owner",
    );
    await expect(c.mutation(m("workrooms:upsertDraft"), { taskId, content: "blind" })).rejects.toThrow("this edit was made on no version");
    expect(await c.query(q("workrooms:getDraft"), { taskId })).toEqual({ content: "mine", version: 4, updatedByName: "Olivia Owner" });
  });

  it("a room without a draft takes a first save without a version", async () => {
    const { c, tasks } = await room();
    const other = tasks.find((x) => x.title !== SEEDED_ROOM_TITLE)!._id;
    expect(await c.query(q("workrooms:getDraft"), { taskId: other })).toBeNull();
    expect(await c.mutation(m("workrooms:upsertDraft"), { taskId: other, content: "first" })).toEqual({ version: 1 });
    await expect(c.mutation(m("workrooms:upsertDraft"), { taskId: other, content: "x", expectedVersion: "1" })).rejects.toThrow("Path: .expectedVersion");
  });
});

describe("presence, roster and goal", () => {
  it("a heartbeat puts the caller in the room with their editing state; leave takes them out", async () => {
    const { c, taskId } = await room("mia@northwind.test");
    expect(await c.query(q("workrooms:listPresent"), { taskId })).toEqual([]);
    await c.mutation(m("workrooms:heartbeat"), { taskId, isEditing: true });
    await c.mutation(m("workrooms:heartbeat"), { taskId });
    expect(await c.query(q("workrooms:listPresent"), { taskId })).toEqual([
      { userId: expect.any(String), displayName: "Mia Member", email: "mia@northwind.test", isEditing: true },
    ]);
    const roster = (await c.query(q("workrooms:listTeamRoster"), {})) as Row[];
    expect(roster.map((r) => [r.name, r.present, r.inRoomTaskId])).toEqual([
      ["Olivia Owner", false, undefined],
      ["Adam Admin", false, undefined],
      ["Mia Member", true, taskId],
      ["Victor Viewer", false, undefined],
    ]);
    await c.mutation(m("workrooms:leave"), { taskId });
    expect(await c.query(q("workrooms:listPresent"), { taskId })).toEqual([]);
  });

  it("setGoal stores the room's goal and re-pushes the task list", async () => {
    const { c, taskId } = await room();
    await c.mutation(m("workrooms:setGoal"), { taskId, goal: "Ship it" });
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.some((x) => x._id === taskId && x.workroomGoal === "Ship it"));
    expect(tasks.find((x) => x._id === taskId)!.workroomGoal).toBe("Ship it");
  });
});

describe("room activity, documents and the task", () => {
  it("lists the room's activity with its children's, newest last, cut to the limit", async () => {
    const { c, taskId } = await room();
    const own = (await c.query(q("workroomFeed:listActivity"), { taskId, limit: 30 })) as Row[];
    expect(own.map((a) => a.type)).toEqual(["comment", "approval"]);
    const all = (await c.query(q("workroomFeed:listActivity"), { taskId, limit: 3, includeChildren: true })) as Row[];
    expect(all.map((a) => [a.type, a.authorKind, a.authorId])).toEqual([
      ["error", "agent", "kavi"],
      ["approval", "agent", "vudezu"],
      ["update", "agent", "kavi"],
    ]);
  });

  it("lists one task's documents or all of them, and tasks.get carries the project", async () => {
    const { c, taskId } = await room();
    expect(((await c.query(q("documents:list"), { taskId })) as Row[]).map((d) => d.title)).toEqual(["Mission plan"]);
    expect(((await c.query(q("documents:list"), {})) as Row[]).map((d) => d.title)).toEqual(["Mission plan", "Tier research", "Ledger schema"]);
    expect(await c.query(q("tasks:get"), { id: taskId })).toMatchObject({ project: { name: "Billing Service" } });
  });

  it("another organisation sees none of it and cannot write to it", async () => {
    const { taskId } = await room();
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await other.query(q("workrooms:getDraft"), { taskId })).toBeNull();
    expect(await other.query(q("workroomFeed:listActivity"), { taskId, includeChildren: true })).toEqual([]);
    expect(await other.query(q("documents:list"), {})).toEqual([]);
    await expect(other.mutation(m("workrooms:upsertDraft"), { taskId, content: "x", expectedVersion: 3 })).rejects.toThrow("not found in tasks");
    await expect(other.mutation(m("workrooms:heartbeat"), { taskId })).rejects.toThrow("not found in tasks");
  });
});
