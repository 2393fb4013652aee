// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

// The functions behind the devices page, its remote-control chat and the
// approvals inbox, through the real client.

const t = useDevBackend();
const { client, signIn, nextValue } = t;

type Row = Record<string, unknown> & { _id: string };

async function signedIn() {
  const c = client();
  await signIn(c);
  return c;
}

describe("devices", () => {
  it("seeds both sides of the version floor, a legacy entry and waiting work; forget re-pushes the list; wake reaches no phone", async () => {
    const c = await signedIn();
    const devices = await nextValue<Row[]>(c, "devices:listConnected", {}, (v) => v.length > 0);
    expect(devices.map((d) => [d.clientId, d.version])).toEqual([
      ["dev-laptop-olivia", "0.7.43"],
      ["build-box", "0.7.42"],
      ["ci-runner", "dev"],
      ["mia-desktop", "0.7.43"],
      ["druvo-desktop", undefined],
    ]);
    expect(devices.find((d) => d.clientId === "ci-runner")).toMatchObject({ busy: true, currentTaskTitle: "Load-test the sync endpoint", waitingCount: 2 });
    expect(await c.action(a("devices:wakeDevice"), { clientId: "build-box" })).toEqual({ sent: 0 });
    await c.mutation(m("devices:forgetDevice"), { clientId: "druvo-desktop" });
    const after = await nextValue<Row[]>(c, "devices:listConnected", {}, (v) => !v.some((d) => d.clientId === "druvo-desktop"));
    expect(after).toHaveLength(4);
    await expect(c.mutation(m("devices:forgetDevice"), { clientId: "druvo-desktop" })).rejects.toThrow('No computer "druvo-desktop"');
    await expect(c.action(a("devices:wakeDevice"), { clientId: 7 })).rejects.toThrow("Path: .clientId");
  });

  it("another organisation can neither see nor forget these computers", async () => {
    const other = client();
    await signIn(other, addOtherOrganization(t.dev));
    expect(await nextValue<Row[]>(other, "devices:listConnected", {}, () => true)).toEqual([]);
    await expect(other.mutation(m("devices:forgetDevice"), { clientId: "build-box" })).rejects.toThrow("No computer");
  });
});

describe("team templates and continuous tasks", () => {
  it("a launch creates a parent mission and one child per role on the given computer", async () => {
    const c = await signedIn();
    const templates = await nextValue<Row[]>(c, "teamTemplates:list", {}, (v) => v.length > 0);
    expect(templates.map((x) => x.id)).toEqual(["feature-squad", "bug-hunt"]);
    const answer = (await c.mutation(m("teamTemplates:launch"), {
      templateId: "feature-squad",
      title: "Feature squad: 12/16/2026",
      targetDeviceId: "ci-runner",
    })) as { templateName: string; parentId: string };
    expect(answer.templateName).toBe("Feature squad");
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.some((x) => x._id === answer.parentId));
    expect(tasks.find((x) => x._id === answer.parentId)).toMatchObject({
      taskType: "mission",
      targetDeviceId: "ci-runner",
      title: "Feature squad: 12/16/2026",
    });
    expect(
      tasks
        .filter((x) => x.parentTaskId === answer.parentId)
        .sort((x, y) => Number(x._creationTime) - Number(y._creationTime))
        .map((x) => [x.title, x.assignedTo]),
    ).toEqual([
      ["Research: Feature squad: 12/16/2026", "rhea"],
      ["Implement: Feature squad: 12/16/2026", "kavi"],
      ["Review: Feature squad: 12/16/2026", "sol"],
    ]);
    await expect(c.mutation(m("teamTemplates:launch"), { templateId: "nope", title: "x" })).rejects.toThrow('No team template "nope"');
  });

  it("stops a continuous task and refuses any other", async () => {
    const c = await signedIn();
    const tasks = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.length > 0);
    const continuous = tasks.find((x) => x.taskType === "continuous")!;
    await c.mutation(m("tasks:cancelContinuous"), { taskId: continuous._id });
    const after = await nextValue<Row[]>(c, "tasks:list", {}, (v) => v.some((x) => x._id === continuous._id && x.continuousModeCancelled === true));
    expect(after.find((x) => x._id === continuous._id)!.status).toBe(continuous.status);
    const feature = tasks.find((x) => x.taskType === "feature")!;
    await expect(c.mutation(m("tasks:cancelContinuous"), { taskId: feature._id })).rejects.toThrow("Only a continuous task can be stopped");
  });
});

describe("the chat command router", () => {
  it("posts the command as human-web and an answer naming the next task; the feed comes newest first", async () => {
    const c = await signedIn();
    await c.action(a("actions/chatCommand:sendFromWeb"), { text: "  what tasks are running? " });
    const feed = await nextValue<Row[]>(c, "notifications:getChatFeed", { limit: 50 }, (v) => v.some((x) => x.content === "what tasks are running?"));
    expect(feed[1]).toMatchObject({ fromAgentId: "human-web", content: "what tasks are running?" });
    expect(feed[0]).toMatchObject({ fromAgentId: "vudezu" });
    expect(String(feed[0]!.content)).toMatch(/^\*\*\d+ tasks in flight\.\*\*\n\nNext up: \*Add CSV export to the reports page\*$/);
    expect(typeof feed[0]!.taskId).toBe("string");
    await c.action(a("actions/chatCommand:sendFromWeb"), { text: "dance" });
    const more = await nextValue<Row[]>(c, "notifications:getChatFeed", { limit: 2 }, (v) => v[1]?.content === "dance");
    expect(more[0]!.content).toBe("I didn't catch that. Type **help** to see what I can do.");
    await expect(c.action(a("actions/chatCommand:sendFromWeb"), { text: "   " })).rejects.toThrow("A command cannot be empty");
  });
});

describe("approvals inbox", () => {
  it("lists up to the limit, newest first; edit-and-approve stores the edited content; a second answer is already handled", async () => {
    const c = await signedIn();
    const all = await nextValue<Row[]>(c, "approvals:list", { limit: 50 }, (v) => v.length > 0);
    expect(new Set(all.map((x) => x.status))).toEqual(new Set(["pending", "approved", "rejected", "changes_requested", "expired"]));
    expect([...new Set(all.map((x) => x.type))]).toEqual(expect.arrayContaining(["plan", "pr", "deploy", "expense", "access", "decision", "other"]));
    const times = all.map((x) => Number(x.createdAt ?? x._creationTime));
    expect(times).toEqual([...times].sort((x, y) => y - x));
    expect(await nextValue<Row[]>(c, "approvals:list", { limit: 3 }, () => true)).toHaveLength(3);

    const deploy = all.find((x) => x.title === "Deploy storefront 2026.12.16")!;
    await expect(c.mutation(m("approvals:editAndApprove"), { id: deploy._id, editedContent: "  ", responseNote: "x" })).rejects.toThrow(
      "The edited content is empty",
    );
    await c.mutation(m("approvals:editAndApprove"), { id: deploy._id, editedContent: " replicas: 2 ", responseNote: "Approved with edits" });
    const after = await nextValue<Row[]>(c, "approvals:list", { limit: 50 }, (v) => v.some((x) => x._id === deploy._id && x.status === "approved"));
    expect(after.find((x) => x._id === deploy._id)).toMatchObject({ content: "replicas: 2", responseNote: "Approved with edits", respondedBy: "human" });
    expect(await c.mutation(m("approvals:respond"), { id: deploy._id, status: "rejected" })).toEqual({ alreadyHandled: true });
  });
});
