import { describe, expect, it } from "vitest";
import { calloutData, frameAccent, imageData, inlineParts, metricItems, textLines } from "./frameBlocks";

describe("the editor's readings of brief blocks", () => {
  it.each([
    ["a six-digit colour", "#10b981", "#10b981"],
    ["a short colour, widened", "#0f0", "#00ff00"],
    ["eight digits (alpha already)", "#10b98180", "#6366f1"],
    ["a colour name", "rebeccapurple", "#6366f1"],
    ["CSS smuggled in", "#fff;background:url(x)", "#6366f1"],
    ["none", undefined, "#6366f1"],
    ["a number", 0x10b981, "#6366f1"],
  ])("the accent from %s", (_title, value, accent) => {
    expect(frameAccent(value)).toBe(accent);
  });

  it.each([
    ["an object with a value", '{"label":"MRR","value":"$12k"}', 1],
    ["an object without a value", '{"label":"MRR"}', 0],
    ["a list, values or not", '[{"label":"a"},{"value":"2"}]', 2],
    ["not JSON", "Revenue up", 0],
    ["a number", "42", 0],
  ])("metric cards of %s", (_title, content, cards) => {
    expect(metricItems(content, { requireValue: true })).toHaveLength(cards);
  });

  it.each([
    ["plain text", "Ship on Friday", { kind: "info", body: "Ship on Friday" }],
    ["a warning with a title", '{"type":"warning","title":"Careful","body":"Rates"}', { kind: "warning", title: "Careful", body: "Rates" }],
    ["an unknown kind", '{"type":"party","body":"x"}', { kind: "info", body: "x" }],
    ["an object without a body", '{"type":"error","title":"T"}', { kind: "error", title: "T", body: '{"type":"error","title":"T"}' }],
    ["a JSON list", "[1,2]", { kind: "info", body: "[1,2]" }],
  ])("a callout of %s", (_title, content, parts) => {
    expect(calloutData(content)).toEqual(parts);
  });

  it.each([
    ["an address", "https://example.com/a.png", { src: "https://example.com/a.png" }],
    ["src and caption", '{"src":"https://example.com/b.png","caption":"Team"}', { src: "https://example.com/b.png", caption: "Team" }],
    ["a script address", "javascript:alert(1)", { src: undefined }],
    ["a script src", '{"src":"javascript:alert(1)","caption":"x"}', { src: undefined, caption: "x" }],
    ["nothing", "", { src: undefined }],
  ])("an image of %s", (_title, content, parts) => {
    expect(imageData(content)).toEqual(parts);
  });

  it("reads a text block's lines: headings, bullet runs as one list, gaps and paragraphs", () => {
    const lines = textLines("# Title\n## Sub **not bold**\n### Minor\n- one\n* two\nPlain\n\n- three");
    expect(lines).toEqual([
      { kind: "heading", level: 1, text: "Title" },
      { kind: "heading", level: 2, text: "Sub **not bold**" },
      { kind: "heading", level: 3, text: "Minor" },
      { kind: "list", items: [[{ kind: "text", text: "one" }], [{ kind: "text", text: "two" }]] },
      { kind: "paragraph", parts: [{ kind: "text", text: "Plain" }] },
      { kind: "gap" },
      { kind: "list", items: [[{ kind: "text", text: "three" }]] },
    ]);
    expect(textLines("#NoSpace\n-dash")).toEqual([
      { kind: "paragraph", parts: [{ kind: "text", text: "#NoSpace" }] },
      { kind: "paragraph", parts: [{ kind: "text", text: "-dash" }] },
    ]);
  });

  it.each([
    [
      "bold in a line",
      "Revenue **rose** fast",
      [
        { kind: "text", text: "Revenue " },
        { kind: "bold", text: "rose" },
        { kind: "text", text: " fast" },
      ],
    ],
    [
      "a link in its place",
      "See [the deck](https://example.com/deck) today",
      [
        { kind: "text", text: "See " },
        { kind: "link", text: "the deck", href: "https://example.com/deck" },
        { kind: "text", text: " today" },
      ],
    ],
    ["a javascript: link stays plain text", "Click [me](javascript:alert(1))", [{ kind: "text", text: "Click [me](javascript:alert(1))" }]],
    ["a relative link stays plain text", "[home](/x)", [{ kind: "text", text: "[home](/x)" }]],
    ["unclosed markers", "a ** b [c](", [{ kind: "text", text: "a ** b [c](" }]],
    ["a bracket not followed by an address", "[note] (later)", [{ kind: "text", text: "[note] (later)" }]],
  ])("inline markup: %s", (_title, line, parts) => {
    expect(inlineParts(line)).toEqual(parts);
  });
});
