import { describe, expect, it } from "vitest";
import { refractor } from "refractor/core";
import { highlight } from "./highlight";
import { prismLanguage } from "./languages";
import { decodeLine, plainLines, tokenLines, type TreeNode } from "./tokenLines";

const el = (className: string, ...children: TreeNode[]): TreeNode => ({ type: "element", properties: { className: className.split(" ") }, children });
const txt = (value: string): TreeNode => ({ type: "text", value });

describe("cutting a highlighted text into lines", () => {
  it.each([
    ["plain text", [txt("a\nb")], [["a"], ["b"]]],
    ["a trailing line break is one more, empty, line", [txt("a\n")], [["a"], []]],
    ["Windows line breaks", [txt("a\r\nb")], [["a"], ["b"]]],
    [
      "a token spanning lines is reopened on each",
      [el("token comment", txt("/* a\nb */")), txt(" x")],
      [[{ c: "token comment", k: ["/* a"] }], [{ c: "token comment", k: ["b */"] }, " x"]],
    ],
    [
      "nested tokens keep their nesting across the break",
      [el("token string", txt("`a"), el("token interpolation", txt("${x}\n")), txt("b`"))],
      [[{ c: "token string", k: ["`a", { c: "token interpolation", k: ["${x}"] }] }], [{ c: "token string", k: ["b`"] }]],
    ],
    [
      "siblings share one span only when the same node",
      [el("token a", txt("x")), el("token a", txt("y"))],
      [
        [
          { c: "token a", k: ["x"] },
          { c: "token a", k: ["y"] },
        ],
      ],
    ],
    ["a token that ends at a line break leaves no empty span", [el("token a", txt("x\n")), txt("y")], [[{ c: "token a", k: ["x"] }], ["y"]]],
    ["control characters in the text survive", [el("token a", txt("\u0001\u0000\u0003"))], [[{ c: "token a", k: ["\u0001\u0000\u0003"] }]]],
  ])("%s", (_, children, lines) => expect(tokenLines({ type: "root", children }).map(decodeLine)).toEqual(lines));

  it("plain lines match the highlighted cut line for line", () => {
    expect(plainLines("a\n\nb\u0002\n").map(decodeLine)).toEqual([["a"], [], ["b\u0002"], []]);
  });
});

describe("highlighting", () => {
  it.each([
    ["typescriptreact", "tsx"],
    ["shell", "bash"],
    ["js", "javascript"],
    ["xml", "markup"],
    ["plaintext", "text"],
    ["no-such-language", "text"],
    ["rust", "rust"],
  ])("the grammar of %s is %s", (id, prism) => expect(prismLanguage(id)).toBe(prism));

  it("colours a block comment on every line it spans, loading only the grammar asked for", async () => {
    expect(refractor.registered("python")).toBe(false);
    const lines = await highlight("/* one\ntwo */\nconst a = 1;", "typescript");
    expect(lines).toHaveLength(3);
    expect(decodeLine(lines[1]!)).toEqual([{ c: "token comment", k: ["two */"] }]);
    expect(decodeLine(lines[2]!)[0]).toEqual({ c: "token keyword", k: ["const"] });
    expect(refractor.registered("typescript")).toBe(true);
    expect(refractor.registered("python")).toBe(false);
  });

  it("leaves a language it does not know as plain text", async () => {
    expect((await highlight("<b>\nx", "no-such-language")).map(decodeLine)).toEqual([["<b>"], ["x"]]);
  });
});
