// @vitest-environment node
import { describe, expect, it } from "vitest";
import { a, m, useDevBackend } from "./client";

// The knowledge, website-source, competitor, proposal and unified-search
// modules through the real client.

const t = useDevBackend();
const { client, signIn, nextValue, control } = t;
const dev = {
  get backend() {
    return t.dev.backend;
  },
};

type Row = { _id: string; [k: string]: unknown };
const rows = async (table: string) => (await (await control(`rows?table=${table}`)).json()) as Row[];
const errorOf = (p: Promise<unknown>) =>
  p.then(
    () => {
      throw new Error("expected a failure");
    },
    (e: unknown) => (e as Error).message,
  );

describe("knowledge", () => {
  it("a created entry is pushed to the list and found by the search; removal pushes it out", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    const before = await nextValue<Row[]>(c, "knowledge:list", { limit: 50 }, () => true);
    const pushed = nextValue<Row[]>(c, "knowledge:list", { limit: 50 }, (v) => v.some((e) => e.title === "Queue design"));
    const id = await c.mutation(m("knowledge:create"), {
      type: "architecture",
      title: "Queue design",
      content: "One queue for events.",
      tags: ["queue"],
      createdBy: "human",
    });
    const list = await pushed;
    expect(list[0]).toMatchObject({ _id: id, title: "Queue design", tags: ["queue"], createdBy: "human" });
    expect(list.length).toBe(Math.min(50, before.length + 1));
    expect(Object.keys(list[0]!)).not.toContain("summary");

    const found = await nextValue<Row[]>(c, "knowledge:search", { query: "queue des", limit: 10 }, () => true);
    expect(found.map((e) => e.title)).toEqual(["Queue design"]);

    const gone = nextValue<Row[]>(c, "knowledge:list", { limit: 50 }, (v) => !v.some((e) => e._id === id));
    await c.mutation(m("knowledge:remove"), { id });
    await gone;
  });

  it.each([
    ["a type filter", { type: "decision", limit: 50 }, (v: Row[]) => v.length > 0 && v.every((e) => e.type === "decision")],
    ["a limit", { limit: 3 }, (v: Row[]) => v.length === 3],
  ])("lists with %s", async (_title, args, test) => {
    const c = client();
    await signIn(c);
    expect(test(await nextValue<Row[]>(c, "knowledge:list", args, () => true))).toBe(true);
  });

  it("searches title, summary, tags and content, best match first, within the limit", async () => {
    const c = client();
    await signIn(c);
    const hits = await nextValue<Row[]>(c, "knowledge:search", { query: "release", limit: 10 }, () => true);
    expect(hits[0]?.title).toBe("Release checklist");
    expect(hits.length).toBeGreaterThan(1);
    expect(await nextValue<Row[]>(c, "knowledge:search", { query: "release", limit: 1 }, () => true)).toHaveLength(1);
    expect(await nextValue<Row[]>(c, "knowledge:search", { query: "zzzz-nothing", limit: 10 }, () => true)).toEqual([]);
  });

  it("seeds the defaults once", async () => {
    const c = client();
    await signIn(c);
    await c.mutation(m("knowledge:seed"), {});
    const once = (await rows("knowledgeEntries")).length;
    await c.mutation(m("knowledge:seed"), {});
    expect((await rows("knowledgeEntries")).length).toBe(once);
    expect((await rows("knowledgeEntries")).some((e) => e.title === "Code review guidelines")).toBe(true);
  });

  it.each([
    ["missing tags", "knowledge:create", { type: "doc", title: "t", content: "c", createdBy: "human" }, "Object is missing the required field `tags`"],
    ["tags not a list", "knowledge:create", { type: "doc", title: "t", content: "c", tags: "a", createdBy: "human" }, "Path: .tags"],
    ["an extra field", "knowledge:create", { type: "doc", title: "t", content: "c", tags: [], createdBy: "human", secret: 1 }, "extra field `secret`"],
    ["a foreign id", "knowledge:remove", { id: "nope" }, 'Validator: v.id("knowledgeEntries")'],
  ])("refuses %s with the validation text", async (_title, fn, args, text) => {
    const c = client();
    await signIn(c);
    expect(await errorOf(c.mutation(m(fn), args))).toContain(text);
  });

  it("a signed-out caller sees nothing and cannot write", async () => {
    const c = client();
    expect(await nextValue<Row[]>(c, "knowledge:list", {}, () => true)).toEqual([]);
    expect(await errorOf(c.mutation(m("knowledge:seed"), {}))).toContain("Not authenticated");
  });
});

describe("another organisation", () => {
  it("sees none of these records and cannot change them", async () => {
    const db = dev.backend.db;
    const entry = db.all("knowledgeEntries")[0]!;
    const source = db.all("knowledgeSources")[0]!;
    const rival = db.all("competitors")[0]!;
    const proposal = db.all("agentProposals").find((p) => p.status === "pending")!;
    const elsewhere = db.insert("organizations", { name: "Elsewhere", slug: "elsewhere" });
    const mia = db.find("users", (u) => u.email === "mia@northwind.test")!;
    db.patch("users", mia._id, { organizationId: elsewhere });

    const c = client();
    await signIn(c, "mia@northwind.test");
    for (const [name, args] of [
      ["knowledge:list", {}],
      ["knowledge:search", { query: "release" }],
      ["knowledgeSources:list", {}],
      ["competitors:list", {}],
      ["agentProposals:listPending", {}],
    ] as const) {
      expect(await nextValue<Row[]>(c, name, args, () => true)).toEqual([]);
    }
    for (const [fn, args] of [
      ["knowledge:remove", { id: entry._id }],
      ["knowledgeSources:triggerRecrawl", { id: source._id }],
      ["competitors:triggerCrawl", { id: rival._id }],
      ["agentProposals:accept", { id: proposal._id }],
    ] as const) {
      expect(await errorOf(c.mutation(m(fn), args))).toContain("not found");
    }
    expect(await errorOf(c.action(a("actions/crawlKnowledge:crawlSource"), { sourceId: source._id }))).toContain("not found");
    const answer = (await c.action(a("actions/unifiedSearch:search"), { query: "release", limit: 5, sources: ["knowledge", "memory"] })) as { hits: Row[] };
    expect(answer.hits).toEqual([]);
    expect(db.get("knowledgeEntries", entry._id)).not.toBeNull();
  });
});

describe("website sources and the crawl stand-in", () => {
  it("a created source is pending, then passes through crawling to completed", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    const id = (await c.mutation(m("knowledgeSources:create"), {
      url: "https://docs.acme.test",
      name: "Acme Docs",
      sourceType: "docs",
      maxPages: 20,
      autoRefresh: false,
    })) as string;
    const mine = (v: Row[]) => v.find((s) => s._id === id);
    expect(mine(await nextValue<Row[]>(c, "knowledgeSources:list", {}, (v) => mine(v) !== undefined))).toMatchObject({ status: "pending", maxPages: 20 });
    const crawling = nextValue<Row[]>(c, "knowledgeSources:list", {}, (v) => mine(v)?.status === "crawling");
    const completed = nextValue<Row[]>(c, "knowledgeSources:list", {}, (v) => mine(v)?.status === "completed");
    const done = c.action(a("actions/crawlKnowledge:crawlSource"), { sourceId: id });
    await crawling;
    await done;
    const row = mine(await completed)!;
    expect(row.pagesIndexed).toBe(20);
    expect(typeof row.lastCrawledAt).toBe("number");
    expect(Object.keys(row)).not.toContain("refreshIntervalDays");
  });

  it("re-crawl sets the source back to pending; removal drops it", async () => {
    const c = client();
    await signIn(c);
    const source = (await rows("knowledgeSources")).find((s) => s.status === "completed")!;
    const pending = nextValue<Row[]>(c, "knowledgeSources:list", {}, (v) => v.find((s) => s._id === source._id)?.status === "pending");
    await c.mutation(m("knowledgeSources:triggerRecrawl"), { id: source._id });
    await pending;
    await c.mutation(m("knowledgeSources:remove"), { id: source._id });
    expect((await rows("knowledgeSources")).some((s) => s._id === source._id)).toBe(false);
  });

  it("refuses a page limit given as text", async () => {
    const c = client();
    await signIn(c);
    const message = await errorOf(c.mutation(m("knowledgeSources:create"), { url: "u", name: "n", sourceType: "website", maxPages: "50", autoRefresh: false }));
    expect(message).toContain("Path: .maxPages");
  });
});

describe("competitors", () => {
  it("create, crawl (a battle card with a table), switch off and remove", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    const id = (await c.mutation(m("competitors:create"), { name: "Cartwheel", domain: "cartwheel.test", enabled: true })) as string;
    const mine = (v: Row[]) => v.find((x) => x._id === id);
    const crawled = nextValue<Row[]>(c, "competitors:list", {}, (v) => typeof mine(v)?.battleCard === "string");
    await c.mutation(m("competitors:triggerCrawl"), { id });
    const row = mine(await crawled)!;
    expect(row.battleCard).toContain("| Area | Them | Us |");
    expect(row).toMatchObject({ lastChanges: "First crawl: pricing and tracked pages captured" });
    expect(row.battleCardUpdatedAt).toBe(row.lastCrawledAt);

    const off = nextValue<Row[]>(c, "competitors:list", {}, (v) => mine(v)?.enabled === false);
    await c.mutation(m("competitors:update"), { id, enabled: false });
    await off;
    await c.mutation(m("competitors:remove"), { id });
    expect((await rows("competitors")).some((x) => x._id === id)).toBe(false);
  });
});

describe("agent proposals", () => {
  it("lists pending ones newest first; accept appends to the persona, reject keeps the note", async () => {
    const c = client();
    await signIn(c);
    const pending = await nextValue<Row[]>(c, "agentProposals:listPending", {}, () => true);
    expect(pending.map((p) => p.kind).sort()).toEqual(["persona", "persona", "skill", "skill", "skill"]);
    expect(pending.some((p) => p.status !== "pending")).toBe(false);
    expect(pending.map((p) => p.createdAt)).toEqual([...pending.map((p) => p.createdAt)].sort((x, y) => Number(y) - Number(x)));

    const skill = pending.find((p) => p.agentId === "kavi")!;
    const persona = pending.find((p) => p.agentId === "rhea")!;
    const count = nextValue<number>(c, "agentProposals:countPending", {}, (n) => n === pending.length - 2);
    await c.mutation(m("agentProposals:accept"), { id: skill._id });
    await c.mutation(m("agentProposals:reject"), { id: persona._id, note: "Already in the template" });
    await count;
    const kavi = (await rows("agents")).find((x) => x.agentId === "kavi")!;
    expect(String(kavi.persona)).toContain(String(skill.body));
    expect((await rows("agentProposals")).find((p) => p._id === persona._id)).toMatchObject({ status: "rejected", note: "Already in the template" });
    expect(await errorOf(c.mutation(m("agentProposals:accept"), { id: skill._id }))).toContain("This proposal has already been decided");
  });

  it("a reject without a note stores none", async () => {
    const c = client();
    await signIn(c);
    const [first] = await nextValue<Row[]>(c, "agentProposals:listPending", {}, () => true);
    await c.mutation(m("agentProposals:reject"), { id: first!._id });
    expect(Object.keys((await rows("agentProposals")).find((p) => p._id === first!._id)!)).not.toContain("note");
  });
});

describe("unified search", () => {
  const ALL = ["knowledge", "obsidian", "memory", "notion", "hubspot", "linear", "gmail", "drive"];
  type Answer = { hits: Row[]; reports: Row[] };

  it("searches entries, vault notes and memories, and reports the outside services as not configured", async () => {
    const c = client();
    await signIn(c);
    const answer = (await c.action(a("actions/unifiedSearch:search"), { query: "release", limit: 5, sources: ALL })) as Answer;
    expect(answer.reports.map((r) => r.source)).toEqual(ALL);
    expect(answer.reports.filter((r) => r.skipped).map((r) => r.source)).toEqual(["notion", "hubspot", "linear", "gmail", "drive"]);
    const sources = new Set(answer.hits.map((h) => h.source));
    expect([...sources].sort()).toEqual(["knowledge", "memory", "obsidian"]);
    expect(answer.hits.find((h) => h.source === "obsidian")?.url).toMatch(/^obsidian:/);
    const scores = answer.hits.map((h) => Number(h.score));
    expect(scores).toEqual([...scores].sort((x, y) => y - x));
    for (const r of answer.reports.filter((x) => !x.skipped)) {
      expect(r.hits).toBe(answer.hits.filter((h) => h.source === r.source).length);
    }
  });

  it("keeps to the limit per source and to the sources asked for", async () => {
    const c = client();
    await signIn(c);
    const answer = (await c.action(a("actions/unifiedSearch:search"), { query: "e", limit: 2, sources: ["knowledge"] })) as Answer;
    expect(answer.hits).toHaveLength(2);
    expect(answer.reports).toEqual([expect.objectContaining({ source: "knowledge", hits: 2, skipped: false })]);
  });

  it("a source a test makes fail reports its error without failing the search", async () => {
    await control("seed", { table: "standInSearchFailures", docs: [{ source: "memory", message: "Memory index is rebuilding" }] });
    const c = client();
    await signIn(c);
    const answer = (await c.action(a("actions/unifiedSearch:search"), { query: "pricing", limit: 5, sources: ["memory", "knowledge", "jira"] })) as Answer;
    expect(answer.reports.map((r) => [r.source, r.error ?? null])).toEqual([
      ["memory", "Memory index is rebuilding"],
      ["knowledge", null],
      ["jira", 'Unknown source "jira"'],
    ]);
    expect(answer.hits.every((h) => h.source === "knowledge")).toBe(true);
  });

  it("refuses sources that are not a list", async () => {
    const c = client();
    await signIn(c);
    expect(await errorOf(c.action(a("actions/unifiedSearch:search"), { query: "x", limit: 5, sources: "knowledge" }))).toContain("Path: .sources");
  });
});

// The settings page's Obsidian sync
describe("knowledge:syncObsidianBatch", () => {
  const entry = (i: number, over: Record<string, unknown> = {}) => ({
    externalId: `Notes/n${i}.md`,
    title: `Note ${i}`,
    content: `body ${i}`,
    sourceUrl: `obsidian://open?vault=Work&file=Notes%2Fn${i}`,
    tags: [],
    ...over,
  });

  it("creates, then updates in place by path per user; another person's notes are theirs alone", async () => {
    const c = client();
    await signIn(c, "mia@northwind.test");
    expect(await c.mutation(m("knowledge:syncObsidianBatch"), { entries: [entry(1), entry(2)] })).toEqual({ created: 2, updated: 0 });
    expect(await c.mutation(m("knowledge:syncObsidianBatch"), { entries: [entry(1, { title: "Renamed" }), entry(3)] })).toEqual({ created: 1, updated: 1 });
    const mine = (await rows("knowledgeEntries")).filter((e) => e.source === "obsidian");
    expect(mine.map((e) => [e.externalId, e.title]).sort()).toEqual([
      ["Notes/n1.md", "Renamed"],
      ["Notes/n2.md", "Note 2"],
      ["Notes/n3.md", "Note 3"],
    ]);
    const seenByMia = await nextValue<Row[]>(c, "knowledge:search", { query: "Renamed", limit: 10 }, () => true);
    expect(seenByMia.map((e) => e.title)).toEqual(["Renamed"]);

    const other = client();
    await signIn(other, "adam@northwind.test");
    expect(await nextValue<Row[]>(other, "knowledge:search", { query: "Renamed", limit: 10 }, () => true)).toEqual([]);
    expect(await other.mutation(m("knowledge:syncObsidianBatch"), { entries: [entry(1)] })).toEqual({ created: 1, updated: 0 });
  });

  it.each([
    ["more than 50 entries", { entries: Array.from({ length: 51 }, (_, i) => entry(i)) }, "At most 50 notes per batch"],
    ["an entry without tags", { entries: [{ ...entry(1), tags: undefined }] }, "missing the required field `tags`"],
  ])("refuses %s", async (_title, args, text) => {
    const c = client();
    await signIn(c);
    expect(await errorOf(c.mutation(m("knowledge:syncObsidianBatch"), args))).toContain(text);
  });
});
