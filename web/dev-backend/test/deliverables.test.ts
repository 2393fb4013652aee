// @vitest-environment node
import { describe, expect, it } from "vitest";
import { LANDING_README_PATH, LANDING_TITLE } from "../src/seed/deliverables";
import { a, m, q, useDevBackend } from "./client";
import { addOtherOrganization } from "./otherOrg";

const t = useDevBackend();
const { client, signIn, nextValue, control } = t;

type Row = Record<string, unknown> & { _id: string };

async function rows(table: string): Promise<Row[]> {
  return (await (await control(`rows?table=${table}`)).json()) as Row[];
}

async function landing(): Promise<string> {
  return (await rows("tasks")).find((t) => t.title === LANDING_TITLE)!._id;
}

async function signedIn(email?: string) {
  const c = client();
  await signIn(c, email);
  return c;
}

describe("agent logs for deliverables", () => {
  it("answers a document by its path, null for an unknown one and for another organisation", async () => {
    const c = await signedIn();
    expect(await c.query(q("agentLogs:getFileByPath"), { filePath: LANDING_README_PATH })).toMatchObject({
      filename: "README.md",
      path: LANDING_README_PATH,
      content: expect.stringContaining("# Landing page"),
    });
    expect(await c.query(q("agentLogs:getFileByPath"), { filePath: "nowhere/x.ts" })).toBeNull();
    const other = await signedIn(addOtherOrganization(t.dev));
    expect(await other.query(q("agentLogs:getFileByPath"), { filePath: LANDING_README_PATH })).toBeNull();
  });

  it("saves a log's content, pushing the task's logs again; a message id is refused", async () => {
    const c = await signedIn();
    const taskId = await landing();
    const log = (await rows("agentLogs")).find((l) => l.taskId === taskId && l.type === "completion")!;
    const pushed = nextValue<Row[]>(c, "agentLogs:getByTask", { taskId, limit: 100 }, (v) => v.some((l) => l.content === "edited"));
    await c.mutation(m("agentLogs:updateContent"), { logId: log._id, content: "edited" });
    expect((await pushed).find((l) => l._id === log._id)!.content).toBe("edited");

    const message = (await rows("taskMessages"))[0]!;
    await expect(c.mutation(m("agentLogs:updateContent"), { logId: message._id, content: "x" })).rejects.toThrow(
      /Value does not match validator[\s\S]*v\.id\("agentLogs"\)/,
    );
    const other = await signedIn(addOtherOrganization(t.dev));
    await expect(other.mutation(m("agentLogs:updateContent"), { logId: log._id, content: "x" })).rejects.toThrow(/not found/);
  });

  it("attaches a completion to a task; blank text and another type are refused", async () => {
    const c = await signedIn();
    const taskId = await landing();
    await c.mutation(m("agentLogs:add"), { agentId: "human", taskId, type: "completion", content: "by hand" });
    expect((await rows("agentLogs")).filter((l) => l.taskId === taskId && l.content === "by hand")).toMatchObject([{ type: "completion", agentId: "human" }]);
    await expect(c.mutation(m("agentLogs:add"), { agentId: "human", taskId, type: "completion", content: "  " })).rejects.toThrow("Output is empty");
    await expect(c.mutation(m("agentLogs:add"), { agentId: "human", taskId, type: "status", content: "x" })).rejects.toThrow(/v\.literal\("completion"\)/);
  });

  it("answers the task's change set, null for a task without one", async () => {
    const c = await signedIn();
    const changes = (await c.query(q("agentLogs:getGitChanges"), { taskId: await landing() })) as { metadata: { files: Array<{ status: string }> } };
    expect(changes.metadata.files.map((f) => f.status)).toEqual(["M", "A", "D", "R"]);
    const other = (await rows("tasks")).find((t) => t.title === "Design the product logo")!;
    expect(await c.query(q("agentLogs:getGitChanges"), { taskId: other._id })).toBeNull();
  });
});

describe("review comments", () => {
  it("adds a comment by the signed-in person and resolves it, pushing the list each time", async () => {
    const c = await signedIn("adam@northwind.test");
    const taskId = await landing();
    const list = (test: (v: Row[]) => boolean) => nextValue<Row[]>(c, "reviewComments:listByTask", { taskId }, test);
    expect((await list(() => true)).length).toBe(3);
    const added = list((v) => v.length === 4);
    const id = (await c.mutation(m("reviewComments:add"), { taskId, filePath: "site/index.html", lineNumber: 2, content: " tidy this " })) as string;
    expect((await added).at(-1)).toMatchObject({ _id: id, author: "Adam Admin", content: "tidy this", lineNumber: 2, resolved: false });
    const resolved = list((v) => v.find((r) => r._id === id)?.resolved === true);
    await c.mutation(m("reviewComments:resolve"), { id });
    expect((await resolved).length).toBe(4);
  });

  it.each<[string, Record<string, unknown>, RegExp]>([
    ["a blank comment", { lineNumber: 1, content: "  " }, /Comment is empty/],
    ["line 0", { lineNumber: 0, content: "x" }, /whole number from 1/],
    ["a fractional line", { lineNumber: 1.5, content: "x" }, /whole number from 1/],
  ])("refuses %s", async (_t, fields, error) => {
    const c = await signedIn();
    await expect(c.mutation(m("reviewComments:add"), { taskId: await landing(), filePath: "a.ts", ...fields })).rejects.toThrow(error);
  });

  it("shows another organisation nothing and lets it resolve nothing", async () => {
    const taskId = await landing();
    const other = await signedIn(addOtherOrganization(t.dev));
    expect(await other.query(q("reviewComments:listByTask"), { taskId })).toEqual([]);
    const id = (await rows("reviewComments"))[0]!._id;
    await expect(other.mutation(m("reviewComments:resolve"), { id })).rejects.toThrow(/not found/);
  });
});

describe("the Google Docs stand-in", () => {
  it("keeps the document and answers a loopback address while Drive is connected", async () => {
    const c = await signedIn();
    const me = (await c.query(q("users:me"), {})) as { organizationId: string };
    const result = (await c.action(a("actions/googleDocs:sendToGoogleDocs"), { organizationId: me.organizationId, title: "Q3", markdownContent: "# Q3" })) as {
      success: boolean;
      url: string;
    };
    expect(result.success).toBe(true);
    expect(result.url).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/__standin\/docs\//);
    expect(await rows("standInGoogleDocs")).toMatchObject([{ title: "Q3", markdownContent: "# Q3" }]);

    const gdrive = (await rows("integrations")).find((i) => i.name === "gdrive")!;
    await control("patch", { table: "integrations", id: gdrive._id, fields: { status: "disconnected" } });
    expect(await c.action(a("actions/googleDocs:sendToGoogleDocs"), { organizationId: me.organizationId, title: "Q3", markdownContent: "x" })).toEqual({
      success: false,
      error: "Google Drive is not connected",
    });
    await expect(
      c.action(a("actions/googleDocs:sendToGoogleDocs"), { organizationId: "organizations|other", title: "Q3", markdownContent: "x" }),
    ).rejects.toThrow("Not authorized for this organization");
  });
});
