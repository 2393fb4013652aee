import { describe, expect, it } from "vitest";
import type { ObsidianNote } from "../../../frame/desktop";
import { addCounts, knowledgeEntryOf, obsidianBatches, resultLine, sendObsidianNotes } from "./obsidianSync";

const note = (i: number, over: Partial<ObsidianNote> = {}): ObsidianNote => ({
  externalId: `Notes/n${i}.md`,
  title: `Note ${i}`,
  content: `# Note ${i}\nbody`,
  sourceUrl: `obsidian://open?vault=Work&file=Notes%2Fn${i}`,
  tags: ["t"],
  ...over,
});
const notes = (n: number) => Array.from({ length: n }, (_, i) => note(i));

describe("the batch plan", () => {
  it.each([
    ["120 notes", 120, [50, 50, 20], ["Syncing 50 / 120…", "Syncing 100 / 120…", "Syncing 120 / 120…"]],
    ["exactly 50", 50, [50], ["Syncing 50 / 50…"]],
    ["51", 51, [50, 1], ["Syncing 50 / 51…", "Syncing 51 / 51…"]],
    ["none", 0, [], []],
  ])("%s", async (_title, count, sizes, lines) => {
    expect(obsidianBatches(notes(count)).map((b) => b.entries.length)).toEqual(sizes);
    const sent: string[][] = [];
    const progress: string[] = [];
    await sendObsidianNotes(
      notes(count),
      async (entries) => {
        sent.push(entries.map((e) => e.externalId));
        return { created: entries.length };
      },
      (line) => progress.push(line),
    );
    expect(progress).toEqual(lines);
    expect(sent.flat()).toEqual(notes(count).map((n) => n.externalId));
  });

  it("sends one batch at a time, the next only once the last has answered", async () => {
    let open = 0;
    let most = 0;
    await sendObsidianNotes(
      notes(120),
      async () => {
        open += 1;
        most = Math.max(most, open);
        await new Promise((r) => setTimeout(r, 1));
        open -= 1;
        return {};
      },
      () => {},
    );
    expect(most).toBe(1);
  });

  it("a failing batch rejects and sends nothing after it", async () => {
    const sent: number[] = [];
    const run = sendObsidianNotes(
      notes(120),
      async (entries) => {
        sent.push(entries.length);
        if (sent.length === 2) throw new Error("Quota reached");
        return {};
      },
      () => {},
    );
    await expect(run).rejects.toThrow("Quota reached");
    expect(sent).toEqual([50, 50]);
  });
});

describe("entries and totals", () => {
  it.each([
    ["a note with tags", note(1), ["t"]],
    ["a note without tags", note(2, { tags: undefined }), []],
  ])("%s", (_title, n, tags) => {
    expect(knowledgeEntryOf(n)).toEqual({ externalId: n.externalId, title: n.title, content: n.content, sourceUrl: n.sourceUrl, tags });
  });

  it.each([
    ["both counts", { created: 3, updated: 2 }, { created: 4, updated: 3 }],
    ["no counts", {}, { created: 1, updated: 1 }],
    ["a null answer", null, { created: 1, updated: 1 }],
    ["a count that is no number", { created: "7" }, { created: 1, updated: 1 }],
  ])("adding %s", (_title, answer, totals) => {
    expect(addCounts({ created: 1, updated: 1 }, answer as never)).toEqual(totals);
  });

  it("the result line", () => {
    expect(resultLine(120, { created: 70, updated: 50 })).toBe('Synced 120 notes — 70 new, 50 updated. Now Ask-AI-able + under "Obsidian" in search.');
  });
});
