// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { ConvexClient } from "convex/browser";
import { a, m, q, useDevBackend, failure } from "./client";

const { client, signIn, nextValue, control } = useDevBackend();

interface Row {
  _id: string;
  title: string;
  type?: string;
  blocks: Array<{ id: string; type: string; content: string; style?: string }>;
  blockCount: number;
  published?: boolean;
  shareToken?: string;
  updatedAt: number;
  organizationId: string;
}

async function orgOf(c: ConvexClient): Promise<string> {
  const me = (await c.query(q("users:me"), {})) as { organizationId: string };
  return me.organizationId;
}

describe("frames, the briefs of an organisation", () => {
  it("lists a brief of every type with its block count, for the caller's organisation only", async () => {
    const c = client();
    await signIn(c);
    const organizationId = await orgOf(c);
    const rows = await nextValue<Row[]>(c, "frames:list", { organizationId }, (v) => v.length > 0);
    expect(new Set(rows.map((r) => r.type))).toEqual(new Set(["report", "dashboard", "presentation", "memo", "battlecard"]));
    for (const r of rows) expect(r.blockCount).toBe(r.blocks.length);
    expect(rows.every((r) => !("views" in r))).toBe(true);

    // A row of another organisation is not listed, and asking for another organisation gives none.
    const seeded = (await (await control("seed", { table: "organizations", docs: [{ name: "Elsewhere" }] })).json()) as { ids: string[] };
    await control("seed", { table: "frames", docs: [{ organizationId: seeded.ids[0], title: "Theirs", blocks: [] }] });
    expect(((await c.query(q("frames:list"), { organizationId })) as Row[]).map((r) => r.title)).not.toContain("Theirs");
    expect(await c.query(q("frames:list"), { organizationId: seeded.ids[0] })).toEqual([]);
  });

  it("creates, publishes (one token on every call), updates (a newer updatedAt) and removes, each pushed to the list", async () => {
    const c = client();
    await signIn(c);
    const organizationId = await orgOf(c);
    const args = { organizationId };
    const id = (await c.mutation(m("frames:create"), {
      title: "  Launch memo ",
      type: "memo",
      createdBy: "Olivia Owner",
      organizationId,
      blocks: [],
    })) as string;
    const created = (await nextValue<Row[]>(c, "frames:list", args, (v) => v.some((r) => r._id === id))).find((r) => r._id === id)!;
    expect(created).toMatchObject({ title: "Launch memo", type: "memo", published: false, blockCount: 0 });

    const token = await c.mutation(m("frames:publish"), { id });
    expect(typeof token).toBe("string");
    expect(await c.mutation(m("frames:publish"), { id })).toBe(token);
    expect(await c.query(q("frames:getByShareToken"), { shareToken: token })).toMatchObject({ _id: id, published: true });

    const blocks = [
      { id: "x1", type: "metric", content: '[{"label":"Metric","value":"0"}]' },
      { id: "x2", type: "image", content: "https://example.com/a.png", style: "cover" },
    ];
    await c.mutation(m("frames:update"), { id, blocks });
    const updated = (await nextValue<Row[]>(c, "frames:list", args, (v) => v.some((r) => r._id === id && r.blockCount === 2))).find((r) => r._id === id)!;
    expect(updated.blocks).toEqual(blocks);
    expect(updated.updatedAt).toBeGreaterThan(created.updatedAt);

    await c.mutation(m("frames:remove"), { id });
    expect((await nextValue<Row[]>(c, "frames:list", args, (v) => !v.some((r) => r._id === id))).length).toBeGreaterThan(0);
  });

  it("refuses another organisation's brief, a blank title and bad arguments with the service's texts", async () => {
    const c = client();
    await signIn(c);
    const organizationId = await orgOf(c);
    const seeded = (await (await control("seed", { table: "organizations", docs: [{ name: "Elsewhere" }] })).json()) as { ids: string[] };
    const theirs = (await (await control("seed", { table: "frames", docs: [{ organizationId: seeded.ids[0], title: "Theirs", blocks: [] }] })).json()) as {
      ids: string[];
    };
    for (const fn of ["frames:publish", "frames:remove"]) {
      expect(await failure(c.mutation(m(fn), { id: theirs.ids[0] }))).toContain(`Document ${theirs.ids[0]} not found in frames`);
    }
    expect(await failure(c.mutation(m("frames:update"), { id: theirs.ids[0], blocks: [] }))).toContain("not found in frames");
    expect(await failure(c.mutation(m("frames:create"), { title: "x", type: "memo", createdBy: "O", organizationId: seeded.ids[0], blocks: [] }))).toContain(
      "Not authorized for this organization",
    );
    expect(await failure(c.mutation(m("frames:create"), { title: "  ", type: "memo", createdBy: "O", organizationId, blocks: [] }))).toContain(
      "Title is required",
    );
    expect(await failure(c.mutation(m("frames:create"), { title: "x", type: "slides", createdBy: "O", organizationId, blocks: [] }))).toContain(
      'Path: .type\nValue: "slides"',
    );
    expect(await failure(c.mutation(m("frames:update"), { id: theirs.ids[0], blocks: [{ id: "a", type: "text" }] }))).toContain(
      "Object is missing the required field `content`",
    );
  });
});

describe("actions/ragChat:ask, the assistant's stand-in", () => {
  it("answers the scripted texts in order, then from the workspace with no block list; a signed-out caller is refused", async () => {
    const c = client();
    await signIn(c);
    await control("seed", { table: "standInRagChatAnswers", docs: [{ answer: "first" }, { answer: "second" }] });
    const ask = () => c.action(a("actions/ragChat:ask"), { message: "hi", history: [] }) as Promise<{ answer: string }>;
    expect((await ask()).answer).toBe("first");
    expect((await ask()).answer).toBe("second");
    const fixed = (await ask()).answer;
    expect(fixed).not.toMatch(/\[/);
    expect(await failure(client().action(a("actions/ragChat:ask"), { message: "hi", history: [] }))).toContain("Not authenticated");
  });
});
