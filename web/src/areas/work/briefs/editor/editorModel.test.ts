import { describe, expect, it } from "vitest";
import type { FrameBlock } from "../../../../frame/backend";
import { INVALID_JSON, formPlaceholder, formRows, insertAfter, moveBlock, newBlock, newBlockId, saveBlockForm } from "./blocks";
import { buildRefinePrompt, parseRefinedBlocks } from "./refine";
import { sliceSlides, slideLayout, slideNumber } from "./slides";

const b = (id: string, type = "text", content = ""): FrameBlock => ({ id, type, content });
const ids = (blocks: FrameBlock[]) => blocks.map((x) => x.id);

describe("editing the block list", () => {
  it("inserts after a position (at the start with none), moves by swapping and stops at the ends", () => {
    const list = [b("a"), b("b"), b("c")];
    expect(ids(insertAfter(list, 0, b("n")))).toEqual(["a", "n", "b", "c"]);
    expect(ids(insertAfter([], -1, b("n")))).toEqual(["n"]);
    expect(ids(insertAfter(list, 2, b("n")))).toEqual(["a", "b", "c", "n"]);
    expect(ids(moveBlock(list, 1, -1))).toEqual(["b", "a", "c"]);
    expect(ids(moveBlock(list, 1, 1))).toEqual(["a", "c", "b"]);
    expect(ids(moveBlock(list, 0, -1))).toEqual(["a", "b", "c"]);
    expect(ids(moveBlock(list, 2, 1))).toEqual(["a", "b", "c"]);
  });

  it("makes new blocks: 8 base-36 characters, a starter metric, other types empty", () => {
    expect(newBlockId()).toMatch(/^[0-9a-z]{8}$/);
    expect(newBlockId(() => 0.999999)).toBe("zzzzzzzz");
    expect(newBlock("metric", "m1")).toEqual({ id: "m1", type: "metric", content: '[{"label":"Metric","value":"0"}]' });
    expect(newBlock("quote", "q1")).toEqual({ id: "q1", type: "quote", content: "" });
  });

  it.each([
    ["text changed to metric with non-JSON: accepted", "text", "metric", "Revenue up", true],
    ["callout with plain text", "callout", "callout", "Heads up", true],
    ["chart with invalid JSON: refused", "chart", "chart", "{labels:", false],
    ["metric changed to callout with plain text", "metric", "callout", "plain", true],
    ["table changed to text, still checked as it opened", "table", "text", "plain", false],
    ["metric with JSON", "metric", "metric", '[{"value":"1"}]', true],
  ])("the block form's JSON check: %s", (_title, opened, chosen, content, ok) => {
    const out = saveBlockForm({ id: "x", type: opened, content: "", style: "s" }, { type: chosen, content });
    if (ok) expect(out).toEqual({ ok: true, block: { id: "x", type: chosen, content, style: "s" } });
    else expect(out).toEqual({ ok: false, error: INVALID_JSON });
  });

  it.each([
    ["text", "text", 4, "Enter content..."],
    ["metric", "metric", 8, 'JSON: e.g. [{"label":"Revenue","value":"$1.2M","change":"+12%","trend":"up"}]'],
    ["chart", "chart", 8, "JSON: e.g. {}"],
    ["metric chosen as table", "table", 8, "JSON: e.g. {}"],
  ])("the form's field for %s", (opened, chosen, rows, placeholder) => {
    const openedType = opened.split(" ")[0]!;
    expect(formRows(openedType)).toBe(rows);
    expect(formPlaceholder(openedType, chosen)).toBe(placeholder);
  });
});

describe("slides", () => {
  it.each([
    ["no heading: one slide", ["text", "metric"], [["text", "metric"]]],
    [
      "a first heading starts slide one",
      ["heading", "text", "heading", "quote"],
      [
        ["heading", "text"],
        ["heading", "quote"],
      ],
    ],
    ["blocks before the first heading are slide one", ["text", "heading", "text"], [["text"], ["heading", "text"]]],
    ["two headings in a row: a heading-only slide", ["heading", "heading", "text"], [["heading"], ["heading", "text"]]],
    ["nothing: no slide", [], []],
  ])("%s", (_title, types, slides) => {
    const blocks = types.map((t, i) => b(`b${i}`, t));
    expect(sliceSlides(blocks).map((s) => s.blocks.map((x) => x.type))).toEqual(slides);
  });

  it.each([
    ["the last slide of one quote, viewing", ["heading", "quote"], true, false, "closing"],
    ["the last slide of one callout, viewing", ["callout"], true, false, "closing"],
    ["the last slide of one quote, editing", ["heading", "quote"], true, true, "plain"],
    ["a quote slide that is not last", ["heading", "quote", "divider"], false, false, "quote"],
    ["one metric among headings", ["heading", "metric"], false, false, "metric"],
    ["a callout not last", ["callout"], false, false, "plain"],
    ["two body blocks", ["heading", "quote", "text"], true, false, "plain"],
  ])("layout of %s", (_title, types, last, editing, layout) => {
    const slide = { blocks: types.map((t, i) => b(`b${i}`, t)) };
    expect(slideLayout(slide, last ? 2 : 0, 3, editing)).toBe(layout);
  });

  it("numbers slides with two digits", () => {
    expect([slideNumber(0, 3), slideNumber(9, 12)]).toEqual(["01 / 03", "10 / 12"]);
  });
});

describe("the AI refine", () => {
  it("builds the prompt line by line", () => {
    const blocks = [{ id: "a", type: "heading", content: "Hi" }];
    expect(buildRefinePrompt("Q3", blocks, "Add a table").split("\n")).toEqual([
      'You are editing a Druvo Frame document titled "Q3".',
      "",
      "Here are the current blocks (JSON):",
      "[",
      "  {",
      '    "id": "a",',
      '    "type": "heading",',
      '    "content": "Hi"',
      "  }",
      "]",
      "",
      'The user wants: "Add a table"',
      "",
      "Return the complete updated blocks array as valid JSON. Keep all existing blocks and modify/add/remove as requested.",
      "Output ONLY the JSON array, no explanation, no markdown fences.",
    ]);
  });

  it.each([
    ["a fenced json block", '```JSON\n[{"id":"a","type":"quote","content":"Q"}]\n```', [{ id: "a", type: "quote", content: "Q" }]],
    ["prose around the array", 'Sure! Here: [{"id":"a","type":"text","content":"T"}] Hope that helps.', [{ id: "a", type: "text", content: "T" }]],
    [
      "a block without content, and one without an id",
      '[{"type":"divider"},{"type":"text","content":"x","style":"s"}]',
      [
        { id: "block-1000-0", type: "divider", content: '""' },
        { id: "block-1000-1", type: "text", content: "x", style: "s" },
      ],
    ],
    [
      "an object content",
      '[{"id":"m","type":"metric","content":[{"label":"A","value":"1"}]}]',
      [{ id: "m", type: "metric", content: '[{"label":"A","value":"1"}]' }],
    ],
    [
      "unknown types dropped, positions among the kept",
      '[{"type":"video"},{"type":"quote","content":"q"},"x",null]',
      [{ id: "block-1000-0", type: "quote", content: "q" }],
    ],
    ["an empty list", "[]", null],
    ["only unknown types", '[{"type":"video","content":"v"}]', null],
    ["no array", "I cannot do that.", null],
    ["brackets in the wrong order", "] then [", null],
    ["not JSON between brackets", "[oops]", null],
    ["an empty answer", "", null],
  ])("reads %s", (_title, answer, blocks) => {
    expect(parseRefinedBlocks(answer, 1000)).toEqual(blocks);
  });
});
