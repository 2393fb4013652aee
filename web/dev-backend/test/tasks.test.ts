// @vitest-environment node
import { describe, expect, it } from "vitest";
import { hashPassword } from "../src/auth";
import { SEED_PASSWORD } from "../src/seed";
import { a, m, q, useDevBackend } from "./client";

const { client, signIn, nextValue, control } = useDevBackend();

interface TaskRow {
  _id: string;
  title: string;
  status: string;
  [field: string]: unknown;
}

async function seeded(table: string): Promise<Array<Record<string, unknown>>> {
  return (await (await control(`rows?table=${table}`)).json()) as Array<Record<string, unknown>>;
}

/** A person of a second organisation, signed in on a fresh client. */
async function outsider() {
  const res = await control("seed", { table: "organizations", docs: [{ name: "Elsewhere Inc", slug: "elsewhere" }] });
  const [orgId] = ((await res.json()) as { ids: string[] }).ids;
  await control("seed", {
    table: "users",
    docs: [{ name: "Otto", email: "otto@elsewhere.test", role: "owner", organizationId: orgId, passwordHash: hashPassword(SEED_PASSWORD) }],
  });
  const c = client();
  await signIn(c, "otto@elsewhere.test");
  return c;
}

describe("tasks: the board's functions", () => {
  it("updateStatus stores the state, the actor and the time, and the list is pushed again", async () => {
    const c = client();
    await signIn(c);
    const list = await nextValue<TaskRow[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const done = list.find((t) => t.status === "done")!;
    const moved = nextValue<TaskRow[]>(c, "tasks:list", {}, (v) => v.find((t) => t._id === done._id)?.status === "todo");
    const before = Date.now();
    await c.mutation(m("tasks:updateStatus"), { id: done._id, status: "todo", agentId: "vudezu" });
    const row = (await moved).find((t) => t._id === done._id)!;
    expect(row).toMatchObject({ status: "todo", statusChangedBy: "vudezu" });
    expect(row.updatedAt).toBeGreaterThanOrEqual(before);
  });

  it("create stores every argument it is given, with its times; get answers the whole record", async () => {
    const c = client();
    await signIn(c);
    const projects = await nextValue<Array<{ _id: string; slug: string }>>(c, "projects:list", { activeOnly: true }, (v) => v.length > 0);
    const [a, b] = projects.map((p) => p._id);
    const args = {
      title: "Ship dark mode",
      description: "For the dashboard",
      priority: "high",
      taskType: "mission",
      createdBy: "human",
      tags: ["ui"],
      assignedTo: "kavi",
      targetDeviceId: "cloud",
      projectId: b,
      projectIds: [b, a],
      llmProvider: "openai",
      llmModel: "gpt-4o",
      llmBackend: "codex",
      schedule: { type: "recurring", intervalMinutes: 120, nextRunAt: 5, runCount: 0, maxRuns: 3, enabled: true },
      scheduledAt: Date.now() + 3_600_000,
      persistent: true,
      autoIterate: true,
      autoIterateMax: 3,
      superpowersEnabled: true,
      gstackEnabled: true,
      interactiveMode: true,
      runMode: "plan",
      iterativePlan: true,
    };
    const id = (await c.mutation(m("tasks:create"), args)) as string;
    const got = (await c.query(q("tasks:get"), { id })) as TaskRow;
    const { llmProvider, llmModel, llmBackend, ...stored } = args;
    expect(got).toMatchObject({ ...stored, _id: id, status: "backlog", llmConfig: { provider: llmProvider, model: llmModel, executionBackend: llmBackend } });
    expect(got).not.toHaveProperty("llmProvider");
    expect(typeof got.createdAt).toBe("number");
    expect(got.updatedAt).toBe(got.createdAt);
  });

  it("breakdownAndExecute makes a parent task running child tasks", async () => {
    const c = client();
    await signIn(c);
    const parentId = (await c.mutation(m("tasks:breakdownAndExecute"), {
      prompt: "Build a marketing site\nwith a blog",
      planMode: true,
      runMode: "agentic",
    })) as string;
    const rows = (await seeded("tasks")) as TaskRow[];
    const parent = rows.find((t) => t._id === parentId)!;
    expect(parent).toMatchObject({
      title: "Build a marketing site",
      status: "in_progress",
      executionMode: "collaborative",
      planMode: true,
      runMode: "agentic",
    });
    expect(rows.filter((t) => t.parentTaskId === parentId).map((t) => t.title)).toEqual([
      "Plan: Build a marketing site",
      "Build: Build a marketing site",
      "Verify: Build a marketing site",
    ]);
  });

  it("another organisation sees none of the tasks, cannot read one and cannot move one", async () => {
    const owner = client();
    await signIn(owner);
    const [task] = await nextValue<TaskRow[]>(owner, "tasks:list", {}, (v) => v.length > 0);
    const other = await outsider();
    expect(await other.query(q("tasks:list"), {})).toEqual([]);
    expect(await other.query(q("tasks:get"), { id: task!._id })).toBeNull();
    await expect(other.mutation(m("tasks:updateStatus"), { id: task!._id, status: "done", agentId: "vudezu" })).rejects.toThrow(/not found in tasks/);
    expect(await other.query(q("projects:list"), { activeOnly: true })).toEqual([]);
  });

  it.each([
    ["an unknown run mode", "tasks:create", { title: "x", runMode: "turbo" }, /Path: \.runMode/],
    ["a schedule without its fields", "tasks:create", { title: "x", schedule: { type: "recurring" } }, /missing the required field `intervalMinutes`/],
    ["an extra field", "tasks:create", { title: "x", colour: "red" }, /extra field `colour`/],
    ["an id that is no task id", "tasks:updateStatus", { id: "nope", status: "done" }, /Validator: v.id\("tasks"\)/],
    ["a blank description", "tasks:breakdownAndExecute", { prompt: "  " }, /A project description is required/],
  ])("refuses %s", async (_title, fn, args, message) => {
    const c = client();
    await signIn(c);
    await expect(c.mutation(m(fn), args)).rejects.toThrow(message);
  });

  it("the seed-tasks control route adds tasks that the list pushes, and refuses a bad count", async () => {
    const c = client();
    await signIn(c);
    const before = (await nextValue<TaskRow[]>(c, "tasks:list", {}, (v) => v.length > 0)).length;
    const grown = nextValue<TaskRow[]>(c, "tasks:list", {}, (v) => v.length === before + 50);
    expect((await control("seed-tasks", { count: 50 })).status).toBe(200);
    expect((await grown).filter((t) => t.title.startsWith("Volume task"))).toHaveLength(50);
    expect((await control("seed-tasks", { count: 0 })).status).toBe(400);
  });
});

describe("projects:list", () => {
  it.each([
    ["active only leaves the archived project out", { activeOnly: true }, ["storefront", "billing-service", "docs-site"]],
    ["without the flag every project is listed", {}, ["storefront", "billing-service", "docs-site", "legacy-admin"]],
  ])("%s", async (_title, args, slugs) => {
    const c = client();
    await signIn(c);
    const list = await nextValue<Array<{ slug: string; projectType?: string }>>(c, "projects:list", args, (v) => v.length > 0);
    expect(list.map((p) => p.slug)).toEqual(slugs);
    expect(list.every((p) => typeof p.projectType === "string")).toBe(true);
  });
});

// The task drawer, its chat and its property editors.
describe("tasks: the drawer's functions", () => {
  async function pricingTask(c: ReturnType<typeof client>) {
    const list = await nextValue<TaskRow[]>(c, "tasks:list", {}, (v) => v.length > 0);
    return list.find((t) => t.title === "[Web] Redesign the pricing page")!;
  }

  it("update writes the fields given and removes those sent as null; the model settings live in llmConfig", async () => {
    const c = client();
    await signIn(c);
    const task = await pricingTask(c);
    await c.mutation(m("tasks:update"), {
      id: task._id,
      assignedTo: null,
      llmProvider: null,
      llmBackend: "claude-code",
      tags: ["a"],
      projectId: null,
      projectIds: null,
    });
    const row = await nextValue<TaskRow>(c, "tasks:get", { id: task._id }, (v) => v.assignedTo === undefined);
    expect(row).not.toHaveProperty("projectId");
    expect(row).not.toHaveProperty("projectIds");
    expect(row.llmConfig).toEqual({ model: "claude-sonnet-5", executionBackend: "claude-code" });
    expect(row.tags).toEqual(["a"]);
    await expect(c.mutation(m("tasks:update"), { id: task._id, title: "  " })).rejects.toThrow(/needs a title/);
  });

  it("forceExecute answers the assignee; the chat answer posts the agent's message, or a scripted error", async () => {
    const c = client();
    await signIn(c);
    const task = await pricingTask(c);
    expect(await c.mutation(m("tasks:forceExecute"), { taskId: task._id })).toEqual({ assignedTo: "kavi" });
    const me = await nextValue<{ organization: { _id: string } }>(c, "users:me", {}, (v) => v !== null);
    const before = await nextValue<unknown[]>(c, "messages:listByTask", { taskId: task._id }, (v) => v.length > 0);
    const grown = nextValue<Array<{ fromAgentId: string }>>(c, "messages:listByTask", { taskId: task._id }, (v) => v.length === before.length + 1);
    expect(await c.action(a("actions/agentChat:respond"), { taskId: task._id, organizationId: me.organization._id })).toEqual({});
    expect((await grown).at(-1)).toMatchObject({ fromAgentId: "kavi" });
    await control("seed", { table: "standInAgentChatAnswers", docs: [{ error: "Model unavailable" }] });
    expect(await c.action(a("actions/agentChat:respond"), { taskId: task._id, organizationId: me.organization._id })).toEqual({ error: "Model unavailable" });
  });

  it("undoLastAction restores the previous status once, then refuses", async () => {
    const c = client();
    await signIn(c);
    const task = await pricingTask(c);
    await c.mutation(m("tasks:undoLastAction"), { taskId: task._id });
    const row = await nextValue<TaskRow>(c, "tasks:get", { id: task._id }, (v) => v.lastAction === undefined);
    expect(row.status).toBe("in_progress");
    await expect(c.mutation(m("tasks:undoLastAction"), { taskId: task._id })).rejects.toThrow(/Nothing to undo/);
  });

  it("tracks start and complete by assignee; the last completion moves the task to merging", async () => {
    const c = client();
    await signIn(c);
    const list = await nextValue<TaskRow[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const task = list.find((t) => t.title === "Rebuild the search index")!;
    await expect(c.mutation(m("parallelSwarm:reportTrackComplete"), { taskId: task._id, agentId: "rhea" })).rejects.toThrow(/No in progress track for @rhea/);
    await c.mutation(m("parallelSwarm:startTrack"), { taskId: task._id, agentId: "rhea" });
    await c.mutation(m("parallelSwarm:reportTrackComplete"), { taskId: task._id, agentId: "rhea" });
    const row = await nextValue<TaskRow>(c, "tasks:get", { id: task._id }, (v) => v.parallelStatus === "merging");
    expect(row.tracks).toEqual([{ status: "completed" }, { status: "completed" }, { status: "completed" }]);
  });

  it("another organisation reads no messages, iterations or tracks and cannot delete the task", async () => {
    const c = client();
    await signIn(c);
    const task = await pricingTask(c);
    const other = await outsider();
    expect(await other.query(q("messages:listByTask"), { taskId: task._id })).toEqual([]);
    expect(await other.query(q("tasks:listIterations"), { taskId: task._id })).toEqual([]);
    await expect(other.mutation(m("tasks:deleteTask"), { id: task._id })).rejects.toThrow(/not found in tasks/);
  });
});
