// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, q, useDevBackend, failure } from "./client";

const backend = useDevBackend();
const { client, signIn, nextValue, control } = backend;

interface Summary {
  _id: string;
  title: string;
  updatedAt: number;
}

const turns = (...contents: string[]) => contents.map((content, i) => ({ role: i % 2 === 0 ? "user" : "assistant", content }));

describe("conversations, the Ask-AI chat's stored threads", () => {
  it("creates without an id, updates with one, lists the user's own newest first, and removes", async () => {
    const c = client();
    await signIn(c);
    const first = (await c.mutation(m("conversations:save"), { title: "Refunds", messages: turns("Refund policy?") })) as string;
    const second = (await c.mutation(m("conversations:save"), { title: "Pricing", messages: turns("Pricing tiers?") })) as string;
    const listed = (await c.query(q("conversations:list"), {})) as Summary[];
    expect(listed.map((r) => r.title)).toEqual(["Pricing", "Refunds"]);
    expect(Object.keys(listed[0]!).sort()).toEqual(["_id", "title", "updatedAt"]);

    // Saving the older one again moves it to the top, with the same id and a later updatedAt.
    const before = listed[1]!.updatedAt;
    expect(await c.mutation(m("conversations:save"), { id: first, title: "Refunds", messages: turns("Refund policy?", "30 days.") })).toBe(first);
    const pushed = await nextValue<Summary[]>(c, "conversations:list", {}, (v) => v[0]?._id === first);
    expect(pushed[0]!.updatedAt).toBeGreaterThan(before);
    expect(await c.query(q("conversations:get"), { id: first })).toMatchObject({ _id: first, messages: turns("Refund policy?", "30 days.") });

    await c.mutation(m("conversations:remove"), { id: second });
    expect(((await c.query(q("conversations:list"), {})) as Summary[]).map((r) => r._id)).toEqual([first]);
    expect(await c.query(q("conversations:get"), { id: second })).toBeNull();
  });

  it("keeps one user's conversations from another, and checks its arguments", async () => {
    const owner = client();
    await signIn(owner);
    const id = (await owner.mutation(m("conversations:save"), { title: "Mine", messages: turns("Hello") })) as string;
    const other = client();
    await signIn(other, "mia@northwind.test");
    expect(await other.query(q("conversations:list"), {})).toEqual([]);
    expect(await other.query(q("conversations:get"), { id })).toBeNull();
    expect(await failure(other.mutation(m("conversations:save"), { id, title: "Taken", messages: [] }))).toContain("not found");
    expect(await failure(other.mutation(m("conversations:remove"), { id }))).toContain("not found");
    expect(await failure(owner.mutation(m("conversations:save"), { title: "x", messages: [{ role: "system", content: "x" }] }))).toContain("role");
    expect(await failure(owner.query(q("conversations:get"), { id: "not-an-id" }))).toContain('v.id("conversations")');
    expect(await failure(client().mutation(m("conversations:save"), { title: "x", messages: [] }))).toContain("Not authenticated");
  });
});

interface Answer {
  answer: string;
  sources: Array<{ title: string; type: string; connectorSource?: string; sourceUrl?: string }>;
  action?: { type: string; result: string; frameId?: string };
}

describe("actions/ragChat:ask answering from the workspace", () => {
  const ask = async (message: string, targetDeviceId?: string) => {
    const c = client();
    await signIn(c);
    return (await c.action(a("actions/ragChat:ask"), { message, history: [], ...(targetDeviceId ? { targetDeviceId } : {}) })) as Answer;
  };

  it("answers a question in Markdown with sources of several kinds, one untitled, some linked", async () => {
    const r = await ask("What is our refund policy?");
    expect(r.answer).toContain("**Refund policy**");
    expect(r.action).toBeUndefined();
    expect(r.sources.map((s) => s.connectorSource ?? s.type)).toEqual(expect.arrayContaining(["doc", "gdrive", "notion", "slack", "dropbox", "gmail"]));
    expect(r.sources.some((s) => s.title === "")).toBe(true);
    expect(r.sources.filter((s) => s.sourceUrl).length).toBeGreaterThan(1);
  });

  it.each([
    ["a dashboard", "Create a dashboard about Q1 product feedback", "dashboard", "Q1 product feedback dashboard"],
    ["a memo", "Draft a memo on the pricing change", "memo", "The pricing change memo"],
  ])("creates a brief for %s and answers create_brief with its id", async (_title, message, type, title) => {
    const r = await ask(message);
    expect(r.action).toMatchObject({ type: "create_brief" });
    const frame = backend.dev.backend.db.get("frames", r.action!.frameId!);
    expect(frame).toMatchObject({ type, title });
    expect((frame!.blocks as Array<{ type: string }>).map((b) => b.type)).toEqual(["heading", "text", "metric", "chart", "table", "callout", "quote"]);
  });

  it("creates a task on the computer asked for, and schedules an automation", async () => {
    const r = await ask("Have Spark draft a product launch memo", "cloud");
    expect(r.action).toEqual({ type: "create_task", result: "Created task “Draft a product launch memo”" });
    expect(backend.dev.backend.db.find("tasks", (t) => t.title === "Draft a product launch memo")).toMatchObject({ targetDeviceId: "cloud", status: "todo" });
    expect((await ask("Schedule a weekly churn report")).action).toMatchObject({
      type: "schedule_automation",
      result: expect.stringContaining("a weekly churn report"),
    });
  });
});

describe("control routes scripting a function", () => {
  it("answers the scripted value once, and holds a call until it is released", async () => {
    const c = client();
    await signIn(c);
    const path = "actions/ragChat:ask";
    await control("answer-next", { path, value: { answer: "scripted", sources: [] } });
    expect(await c.action(a(path), { message: "hi", history: [] })).toEqual({ answer: "scripted", sources: [] });
    expect(((await c.action(a(path), { message: "hi", history: [] })) as Answer).answer).not.toBe("scripted");

    await control("hold-next", { path });
    let settled = false;
    const held = c.action(a(path), { message: "Schedule the digest", history: [] }).then((v) => {
      settled = true;
      return v as Answer;
    });
    await new Promise((r) => setTimeout(r, 100));
    expect(settled).toBe(false);
    expect(await (await control("release", { path })).json()).toEqual({ released: 1 });
    expect((await held).action?.type).toBe("schedule_automation");
    expect((await control("answer-next", { path })).status).toBe(400);
  });
});
